#pragma once

#include <QString>
#include <QStringList>

#include "launcher/menuitem.h"
#include "launcher/mymenu.h"

// Builds the launcher menu (empty before) from the configuration file at
// configPath, and appends each main menu's caption, in order, to mainmenuRows.
// No content of the file makes the build fail.
void BuildLauncherMenu(const QString& configPath, TPopupMenu& menu, CommandOpener& shell,
                       QStringList& mainmenuRows);
