#!/usr/bin/env bash
# Drives the built program on a private X server with a real tray host, as a
# user would: start, icon, launcher menu, a chosen item, About, Exit.
# Usage: clicks_test.sh PATH_TO_VIKHRELIST
source "$(dirname "$0")/../../support/xsession.sh"
program=$1

# Map and reparent notices of every top-level window, to see the brief show:
# listening before the program starts.
record_maps

# --- the program beside its configuration file --------------------------------
write_marker_menu
start_program "$program"

unmapped() { [[ $(map_state "$1") == IsUnMapped ]]; }

# --- start: shown, then hidden; the icon in the tray --------------------------
find_window
# The window manager shows a window it manages by mapping the frame it put it
# in; until it has, the window is not mapped yet rather than hidden.
frame_shown() {
  local frame_id
  frame_id=$(awk -v id="$window" '$2 == "reparent" && $3 == id { print $4; exit }' "$work/maps.log")
  [[ -n $frame_id ]] && was_mapped "$frame_id"
}
wait_for 5 frame_shown || fail "the window was never shown"
wait_for 5 unmapped "$window" || fail "the window does not hide after start"
wait_for 10 icon_embedded || fail "the icon is not embedded in the tray"
no_popup || fail "a menu is up before any click"
echo "ok: shown, hidden, icon embedded"

# --- left click: the launcher menu; choosing its item runs the marker --------
click_icon_for_menu 1 || fail "a left click maps no launcher menu"
import -window root "$work/launcher-menu.png"
xdotool key Down Right Return
wait_for 5 test -e "$work/mark.ran" || fail "choosing the item did not run its command"
wait_for 5 no_popup || fail "the launcher menu stays open after the choice"
echo "ok: launcher menu, item opened"

# --- right click: the service menu; "О программе" shows the window ------------
click_icon_for_menu 3 || fail "a right click maps no service menu"
xdotool key Down Return
wait_for 5 viewable "$window" || fail "\"О программе\" does not show the window"
echo "ok: service menu, About shows the window"

# --- "Выход" ends the program and takes the icon away --------------------------
click_icon_for_menu 3 || fail "a right click maps no service menu the second time"
xdotool key Down Down Down Return
wait_for 5 ended || fail "\"Выход\" does not end the program"
wait "$app" || fail "the program ended with status $?"
! icon_embedded || fail "the icon stays in the tray"
echo "ok: Exit ends the program and removes the icon"
