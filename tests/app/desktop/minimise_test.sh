#!/usr/bin/env bash
# Minimise under a real window manager: the window and its taskbar entry go,
# no frame stays on the screen, and «О программе» brings the window back drawn
# where it was.
# Usage: minimise_test.sh PATH_TO_VIKHRELIST WINDOW_MANAGER
# (openbox, xfwm4, kwin_x11 or gnome-shell); 77 when the manager is missing.

# The shell's own top bar covers the top edge.
[[ $2 != gnome-shell ]] || tray_edge=bottom
source "$(dirname "$0")/../../support/xsession.sh"
program=$1
start_window_manager "$2"
# A background of one colour that no part of the window has.
xsetroot -solid '#3070b0' || fail "cannot set the background"

write_marker_menu
start_program "$program"

# The program's window (main_window: its client window under the frame).
unmapped() { [[ $(map_state "$window") == IsUnMapped ]]; }
shown() { viewable "$window"; }
position() { rect "$window" | awk '{ print $1 "," $2 }'; }
# The windows the window manager lists, as a taskbar does.
listed() { xprop -root _NET_CLIENT_LIST | grep -qiw "$(printf '0x%x' "$window")"; }
not_listed() { ! listed; }
# shot NAME [WxH+X+Y]: what the screen shows there, by default in the part
# where the window stands after the move below, frame included.
shot() {
  import -window root -crop "${2:-600x480+100+180}" +repage "$work/$1.png" ||
    fail "cannot take a screenshot"
}
colours() { convert "$work/$1.png" -unique-colors txt:- | grep -c '^[0-9]'; }
changed_pixels() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
about() {
  click_icon_for_menu 3 || fail "a right click maps no service menu"
  xdotool key Down Return
}

# Found once: a search that meets a window going away finds nothing.
find_main_window() { window=$(main_window); }
wait_for 10 find_main_window || fail "no main window"
# Every map of the window, from here on.
stdbuf -oL xev -id "$window" -event structure >"$work/events" 2>/dev/null &
started+=($!)
maps() { grep -c '^MapNotify' "$work/events" || true; }
wait_for 10 icon_embedded || fail "the icon is not embedded in the tray"
wait_for 5 unmapped || fail "the window does not hide after start"
# What the place shows with nothing there, once the window manager has drawn
# it anew: a fixed pause was too short under load, and gnome-shell still
# showed the window hidden a moment before.
place_clear() {
  shot nothing-there
  (($(colours nothing-there) <= 8))
}
wait_for 10 place_clear || fail "the window's place still shows it after its hiding at start"

# --- shown by «О программе», moved away from the corner by the user ----------
about
wait_for 5 shown || fail "«О программе» does not show the window"
# A manager may place the window itself first (GNOME below its top bar): the
# move counts once the window stands still somewhere else than it was put.
settled() {
  local now
  now=$(position)
  sleep 0.2
  [[ $(position) == "$now" ]]
}
wait_for 5 settled || fail "the window manager keeps moving the shown window"
placed=$(position)
xdotool windowmove "$window" 200 200
moved() { [[ $(position) != "$placed" ]] && settled; }
wait_for 5 moved || fail "the window manager does not move the window"
at=$(position)
wait_for 5 listed || fail "the shown window has no taskbar entry"
echo "ok: shown at $at"

# --- minimise: nothing of the window left on the screen, nor on the taskbar ---
xdotool windowminimize "$window"
wait_for 5 unmapped || fail "minimise leaves the window mapped"
wait_for 5 not_listed || fail "the minimised window keeps its taskbar entry"
# A window that comes back does so within the window manager's round trip.
sleep 1
unmapped || fail "the minimised window is mapped again"
not_listed || fail "the minimised window is listed again"
shot minimised
[[ $(changed_pixels nothing-there minimised) == 0 ]] ||
  fail "a frame stays where the window was: see $work/minimised.png"
echo "ok: minimise hides the window and its taskbar entry"

# --- «О программе» brings it back drawn, where it was -------------------------
about
wait_for 5 shown || fail "«О программе» does not bring the minimised window back"
wait_for 5 listed || fail "the window comes back without its taskbar entry"
# Drawn: the controls' many colours, not the one of an undrawn frame.
drawn() {
  shot back "407x316+${at%,*}+${at#*,}"
  (($(colours back) > 8))
}
wait_for 5 drawn || fail "the window comes back undrawn ($(colours back) colours)"
[[ $(position) == "$at" ]] || fail "the window comes back at $(position), not at $at"
echo "ok: «О программе» brings it back drawn at $at"

# --- «Выход» while minimised ends the program without showing the window -----
xdotool windowminimize "$window"
wait_for 5 unmapped || fail "the second minimise leaves the window mapped"
maps_before=$(maps)
click_icon_for_menu 3 || fail "a right click maps no service menu the last time"
xdotool key Down Down Down Return
wait_for 5 ended || fail "«Выход» does not end the program"
wait "$app" || fail "the program ended with status $?"
(($(maps) == maps_before)) || fail "«Выход» shows the minimised window first"
echo "ok: «Выход» while minimised ends the program unseen"
