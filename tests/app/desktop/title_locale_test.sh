#!/usr/bin/env bash
# The window's title reaches the X server readable in every locale the
# program may start in: no LANG at all (a fresh system, su -), the C
# library's own C.UTF-8, and Russian where it is installed. Taskbars and
# tools that read the older WM_NAME (xdotool's search among them) see the same
# title as those reading _NET_WM_NAME.
# Usage: title_locale_test.sh PATH_TO_VIKHRELIST
source "$(dirname "$0")/../../support/xsession.sh"
program=$1
title='Вихрелист V 1.0'

write_marker_menu
for locale in POSIX C.UTF-8 ru_RU.UTF-8; do
  if [[ $(LC_ALL=$locale locale charmap 2>/dev/null) != UTF-8 && $locale != POSIX ]]; then
    echo "ok: ($locale is not installed)"
    continue
  fi
  # A copy just killed may still run from the file the next start copies to;
  # a file put in its place can be written, one still running cannot.
  rm -f "$work/app/vikhrelist"
  start_program "$program" -u LANGUAGE -u LC_ALL LANG="$locale"
  find_window() { window=$(main_window); }
  wait_for 10 find_window || fail "$locale: no main window"
  net_name=$(LC_ALL=C.UTF-8 xprop -id "$window" -notype _NET_WM_NAME)
  [[ $net_name == "_NET_WM_NAME = \"$title\"" ]] || fail "$locale: _NET_WM_NAME is $net_name"
  # Decoded by Xlib in a UTF-8 locale, as a taskbar does.
  name=$(LC_ALL=C.UTF-8 xprop -id "$window" -notype WM_NAME)
  [[ $name == "WM_NAME = \"$title\"" ]] || fail "$locale: $name"
  # Reaped before the next start copies the program over its file.
  kill "$app"
  wait_for 5 ended || fail "$locale: the program does not end"
  echo "ok: $locale: the title reads «$title»"
done
