#!/usr/bin/env bash
# The one-menu mode on a real X server and tray host: a session that calls
# itself Wayland gets the panel-drawn menu, which holds the launcher's entries
# and "Сервис" with the service entries; a left click still pops up the
# launcher menu.
# Usage: panel_menu_test.sh PATH_TO_VIKHRELIST
source "$(dirname "$0")/../../support/xsession.sh"

write_marker_menu
start_program "$1" XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=xcb
wait_for 10 icon_embedded || fail "the icon is not embedded in the tray"
wait_until_hidden_after_start

# The icon's own menu opens on the right button; the left one still reaches
# the program, which pops up its launcher menu.
click_icon 1
wait_for 5 popup_shown || fail "a left click pops up no launcher menu"
xdotool key Escape
wait_for 5 no_popup || fail "the launcher menu does not close on Escape"
click_icon_for_menu 3 || fail "a right click maps no menu"
xdotool key Down Right Return
wait_for 5 test -e "$work/mark.ran" || fail "the launcher entry in the one menu did not run its command"
echo "ok: the one menu holds the launcher entries"

# "Сервис" stands last, "Выход" last within it.
click_icon_for_menu 3 || fail "a right click maps no menu the second time"
xdotool key Up Right Up Return
wait_for 5 ended || fail "\"Сервис\" / \"Выход\" does not end the program"
wait "$app" || fail "the program ended with status $?"
! icon_embedded || fail "the icon stays in the tray"
echo "ok: the one menu holds the service entries"
