#pragma once

#include <xcb/xcb.h>

#include <QGuiApplication>

// Whether Qt runs the program's windows on X11 (its xcb platform).
inline bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Qt's connection to the X server; null when the windows are not on X (the
// offscreen platform, say, answers for X11 without a connection).
inline xcb_connection_t* X11Connection() {
  if (!qGuiApp || !OnX11()) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}
