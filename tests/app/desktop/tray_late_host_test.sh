#!/usr/bin/env bash
# A notification area that comes after the program, on a private X server:
# until it comes the window stays on the screen (nothing could bring it back
# from the tray), then the icon is embedded in it and the window hides.
# Usage: tray_late_host_test.sh PATH_TO_VIKHRELIST
# Skipped (77) when trayer or the X tools are missing.
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../support/desktopsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xwindows.sh"
has_commands trayer Xvfb xdpyinfo xdotool xwininfo
start_xvfb 1024 768

write_marker_menu
start_program "$program"

window_shown() {
  local window
  window=$(main_window) && viewable "$window"
}
window_hidden() { ! window_shown; }
wait_for 10 window_shown || fail "the window does not show at start"
# Well past the start-up's hiding, which a missing tray holds back.
sleep 0.5
window_shown || fail "the window hid with no tray to bring it back from"
echo "ok: with no notification area yet the window stays"

spawn trayer.log trayer --edge top --align right --widthtype pixel --width 120 --height 24
icon_embedded() {
  local panel
  panel=$(xwininfo -root -tree | awk '/"panel"/ { print $1; exit }')
  [[ -n $panel ]] && xwininfo -id "$panel" -tree | grep -q '("vikhrelist" "vikhrelist")'
}
wait_for 10 icon_embedded || fail "the icon is not embedded in the notification area that came"
wait_for 10 window_hidden || fail "the window stays once the notification area came"
echo "ok: the notification area that came shows the icon, and the window hides"
