# Sourced by the desktop tests that read the program's Russian texts over
# D-Bus. gdbus prints text in the locale's character set: in the POSIX locale
# of a fresh system (no LANG) Russian comes out as "?". It runs in C.UTF-8,
# which every Debian system has; the program keeps the locale the run was
# given, so its texts are checked in that one.
gdbus() { LC_ALL=C.UTF-8 command gdbus "$@"; }
