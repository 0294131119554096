#!/usr/bin/env bash
# A notification area that comes after the program, on a private X server:
# until it comes the window stays on the screen (nothing could bring it back
# from the tray), then the icon is embedded in it and the window hides.
# Usage: tray_late_host_test.sh PATH_TO_VIKHRELIST
# Skipped (77) when trayer or the X tools are missing.
set -euo pipefail

program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../support/testshell.sh"
for tool in trayer Xvfb xdpyinfo xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "no $tool; skipping" >&2; exit 77; }
done

work=$(mktemp -d)
started=()
finish() {
  local status=$? pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if ((status == 0)); then rm -rf "$work"; else echo "kept for a look: $work" >&2; fi
}
trap finish EXIT
trap exit INT TERM

unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
wait_for 10 test -s "$work/display" || { echo "Xvfb could not start; skipping" >&2; exit 77; }
export DISPLAY=":$(tr -d '\n' <"$work/display")"
display_ready() { xdpyinfo >/dev/null 2>&1; }
wait_for 10 display_ready || { echo "Xvfb does not answer; skipping" >&2; exit 77; }

mkdir "$work/app"
printf '[mainlist]\np0=Tools\n[Mark]\ncomand=/bin/true\nitem=0\n' >"$work/app/lunki.ini"
cp "$program" "$work/app/vikhrelist"
"$work/app/vikhrelist" >"$work/vikhrelist.log" 2>&1 &
app=$!
started+=("$app")

# The main window: the program's shown window of the form's width.
window_shown() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    xwininfo -id "$id" | grep -q 'Width: 407' && return 0
  done
  return 1
}
window_hidden() { ! window_shown; }
wait_for 10 window_shown || fail "the window does not show at start"
# Well past the start-up's hiding, which a missing tray holds back.
sleep 0.5
window_shown || fail "the window hid with no tray to bring it back from"
echo "ok: with no notification area yet the window stays"

trayer --edge top --align right --widthtype pixel --width 120 --height 24 >"$work/trayer.log" 2>&1 &
started+=($!)
icon_embedded() {
  local panel
  panel=$(xwininfo -root -tree | awk '/"panel"/ { print $1; exit }')
  [[ -n $panel ]] && xwininfo -id "$panel" -tree | grep -q '("vikhrelist" "vikhrelist")'
}
wait_for 10 icon_embedded || fail "the icon is not embedded in the notification area that came"
wait_for 10 window_hidden || fail "the window stays once the notification area came"
echo "ok: the notification area that came shows the icon, and the window hides"
