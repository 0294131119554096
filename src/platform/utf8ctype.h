#pragma once

// Qt reads and writes the system's 8-bit text (file names, the environment)
// as UTF-8 whatever the locale says. Where the locale's character set is
// another, as in the POSIX locale of a system with no LANG, the C library and
// Xlib read the same bytes in that set: the window's title would reach the
// window manager's older property, which tools and taskbars read, as
// mojibake. Switches LC_CTYPE alone to C.UTF-8 then; the environment, which
// every program the launcher starts inherits, stays as it is. Called after
// the application object has set the locale from the environment, before any
// window is made. Returns whether the character set is UTF-8 now.
bool UseUtf8CharacterSet();
