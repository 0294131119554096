#pragma once

#include <QString>

// What the session bus tells of the status-notifier tray (the
// org.kde.StatusNotifierWatcher service and the hosts registered with it).

// Whether a status-notifier host serves the session's tray: the same test Qt
// makes when it chooses to serve the icon over D-Bus.
bool StatusNotifierHostServesTray();

// The name of the program that serves the session's StatusNotifierWatcher,
// empty when there is none or it cannot be found out.
QString StatusNotifierWatcherProgram();
