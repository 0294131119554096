#pragma once

#include <QString>

#include "app/traymode.h"
#include "launcher/imagelist.h"
#include "launcher/menuitem.h"

class QSystemTrayIcon;

// Gives the icon the menu its panel draws, as a child of the icon that goes
// when the icon goes:
// - ServiceMenuExported: the service entries;
// - OneMenuExported and PanelMenu: the launcher's entries, a separator and
//   "Сервис" with the service entries;
// - Clicks: none.
// In the PanelMenu mode the icon's own clicks no longer pop anything up, so no
// menu lands at a cursor the program cannot see.
void ApplyTrayMode(TrayMode mode, QSystemTrayIcon& tray, TPopupMenu& launcher, TPopupMenu& service,
                   const TImageList& images);
