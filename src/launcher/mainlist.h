#pragma once

#include <QStringList>

class TIniFile;

// The main menus' captions as the main list holds them: one main menu per key
// line, menu k taking the value of the first key that reads "p"k ignoring
// case; a menu without one stays empty. The launcher builds its main menus
// from this, and the editor's rows mirror it.
QStringList ReadMainMenuCaptions(TIniFile& ini);
