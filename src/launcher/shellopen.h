#pragma once

#include <QString>

// Opens a launcher command the way the desktop's "open" does: never through a
// shell, the whole text being the one thing to open. Reports nothing.
void OpenCommand(const QString& command);
