#pragma once

// The program writes no file but lunki.ini. Qt's own dialogs keep a file of
// their own otherwise: the file dialog writes its history, folder and view to
// ~/.config/QtProject.conf as it closes. Their settings are sent to a folder
// that cannot exist, so Qt neither reads nor writes one (and makes no folder,
// no lock or temporary file on the way); the browse dialog opens with the
// name last chosen through it, which the window keeps while it runs. Called
// before the file dialog opens, not at start: Qt's code for its settings lies
// in 64 kB of QtCore that nothing else at start reads, mapped whole at a touch.
void KeepQtSettingsOffDisk();
