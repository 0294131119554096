#!/usr/bin/env bash
# A notification area that comes after the program, on a private X server:
# until it comes the window stays on the screen (nothing could bring it back
# from the tray), then the icon is embedded in it and the window hides.
# Usage: tray_late_host_test.sh PATH_TO_VIKHRELIST [scale2]
# With scale2 the program runs at QT_SCALE_FACTOR=2, and the icon must still
# take a slot of the area's own size, 22 pixels.
# Skipped (77) when trayer or the X tools are missing.
program=$1
scale=()
if [[ ${2-} == scale2 ]]; then
  scale=(QT_SCALE_FACTOR=2)
  form_scale=2
fi
source "$(dirname "${BASH_SOURCE[0]}")/../../support/desktopsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xwindows.sh"
has_commands trayer Xvfb xdpyinfo xdotool xwininfo
start_xvfb 1024 768

write_marker_menu
start_program "$program" "${scale[@]}"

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
  panel=$(xwininfo -root -tree | awk '/"panel"/ && !found { print $1; found = 1 }')
  [[ -n $panel ]] && xwininfo -id "$panel" -tree | grep -q '("vikhrelist" "vikhrelist")'
}
wait_for 10 icon_embedded || fail "the icon is not embedded in the notification area that came"
wait_for 10 window_hidden || fail "the window stays once the notification area came"
echo "ok: the notification area that came shows the icon, and the window hides"
if ((${#scale[@]} > 0)); then
  # The icon's window, inside the panel's.
  embedded_size=$(xwininfo -root -tree | awk '/"panel"/ { inside = 1 }
    inside && /\("vikhrelist" "vikhrelist"\)/ { match($0, / [0-9]+x[0-9]+\+/); print substr($0, RSTART + 1, RLENGTH - 2); exit }')
  [[ $embedded_size == 22x22 ]] || fail "at scale 2 the icon takes a slot of $embedded_size, not 22x22"
  echo "ok: at scale 2 the icon takes a slot of the area's size"
fi
