#pragma once

#include <QString>

// Starts the application that the .desktop file at path describes, as the
// desktops do: its Exec with field codes expanded, in its Path, in a terminal
// when Terminal says so. GIO does that; it is loaded on the first call only,
// so that a program that never opens one does not carry it. GIO looks up
// programs, the terminal among them, and the application runs, with a PATH
// holding only SearchPath's folders. Returns why it did not start, or an empty
// text when it did.
QString StartDesktopEntry(const QString& path);
