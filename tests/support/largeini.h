#pragma once

#include <QByteArray>

// A file read in pieces from 4 kB on (ScopedReadInPiecesFrom): items whose
// names fill the section list exactly, then further items, "[Far]" among
// them, then over 256 KiB more, "[Last]" at the end without a line ending.
// Its beginning and its last sections are kept, the rest between copied
// through.
QByteArray IniPastItsMenu();
