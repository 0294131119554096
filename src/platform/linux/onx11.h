#pragma once

#include <QGuiApplication>

// Whether Qt runs the program's windows on X11 (its xcb platform).
inline bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
