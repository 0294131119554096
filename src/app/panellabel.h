#pragma once

#include <QString>

// A status-notifier panel reads an entry's label by the dbusmenu rule: "_"
// marks the mnemonic and "__" is one "_". Qt's export turns only the first "&"
// of a menu text into "_" and sends the rest as it stands, so "my_notes" would
// show as "mynotes". This gives the text to hand Qt for an exported entry so
// that the panel shows the characters the program's own menu shows for
// menuText, with its mnemonic; a plain "&" that comes before the mnemonic
// takes the mark itself, as the only way for the panel to show it.
QString TextForPanelExport(const QString& menuText);
