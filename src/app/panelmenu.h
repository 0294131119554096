#pragma once

#include "app/traymode.h"
#include "launcher/imagelist.h"
#include "launcher/menuitem.h"

class QSystemTrayIcon;

// Whether a status-notifier host serves the session's tray: the same test Qt
// makes when it chooses to serve the icon over D-Bus.
bool StatusNotifierHostServesTray();

// In the panel-menu mode the icon's one menu holds the launcher's entries, a
// separator and "Сервис" with the service entries; the icon's own clicks no
// longer pop anything up, so no menu lands at a cursor the program cannot see.
// The menu lives as long as the icon. In the clicks mode nothing changes.
void ApplyTrayMode(TrayMode mode, QSystemTrayIcon& tray, TPopupMenu& launcher, TPopupMenu& service,
                   const TImageList& images);
