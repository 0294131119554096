#pragma once

// Installs Qt's own Russian texts (the file dialog, the message box buttons,
// the line edits' context menu) into the application, once; true when they
// are in use, false when Qt's translations folder lacks them and Qt keeps its
// English. Called before any of those texts can first show rather than at
// start: while the window waits in the tray none can, and the loaded file
// would stay resident all that time.
bool UseQtRussian();
