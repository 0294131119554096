#!/usr/bin/env bash
# Drives the built program on a private X server with a real tray host, as a
# user would: start, icon, launcher menu, a chosen item, About, Exit.
# Usage: desktop_test.sh PATH_TO_VIKHRELIST
set -euo pipefail

program=$1
work=$(mktemp -d)
started=()

finish() {
  local status=$?
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if ((status == 0)); then
    rm -rf "$work"
  else
    echo "kept for a look: $work" >&2
  fi
}
trap finish EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_for SECONDS COMMAND...: polls until COMMAND succeeds; the time is only an upper bound.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# --- a private display, with a notification area -----------------------------
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
if ! wait_for 10 test -s "$work/display"; then
  echo "Xvfb could not start; skipping" >&2
  exit 77
fi
export DISPLAY=":$(tr -d '\n' <"$work/display")"
display_ready() { xdpyinfo >/dev/null 2>&1; }
wait_for 10 display_ready || { echo "Xvfb does not answer; skipping" >&2; exit 77; }
# The tray must be the X one, whatever session the test runs in.
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

trayer --edge top --align right --widthtype pixel --width 120 --height 24 >"$work/trayer.log" 2>&1 &
started+=($!)
panel_id() { xwininfo -root -tree | awk '/"panel"/ { print $1; exit }'; }
has_panel() { [[ -n $(panel_id) ]]; }
wait_for 10 has_panel || fail "trayer shows no panel"
panel=$(panel_id)

# Map and unmap notifications of every top-level window, to see the brief show.
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
started+=($!)

# --- the program beside its configuration file --------------------------------
mkdir "$work/app"
cp "$program" "$work/app/vikhrelist"
cat >"$work/app/mark" <<MARK
#!/bin/sh
touch "$work/marked"
MARK
chmod +x "$work/app/mark"
cat >"$work/app/lunki.ini" <<INI
[mainlist]
p0=Tools
[Mark]
comand=$work/app/mark
icon=39
item=0
INI

"$work/app/vikhrelist" >"$work/vikhrelist.log" 2>&1 &
app=$!
started+=("$app")

ended() { [[ ! -e /proc/$app ]] || grep -q '^State:.*Z' "/proc/$app/status"; }

# The main window: the program's window of the form's size.
main_window() {
  local id
  for id in $(xdotool search --pid "$app" 2>/dev/null); do
    if xwininfo -id "$id" | grep -q 'Width: 407' && xwininfo -id "$id" | grep -q 'Height: 316'; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
map_state() { xwininfo -id "$1" | awk '/Map State:/ { print $3 }'; }
unmapped() { [[ $(map_state "$1") == IsUnMapped ]]; }
viewable() { [[ $(map_state "$1") == IsViewable ]]; }
icon_id() { xwininfo -id "$panel" -tree | awk '/\("vikhrelist" "vikhrelist"\)/ { print $1; exit }'; }
icon_embedded() { [[ -n $(icon_id) ]]; }
# A pop-up menu: a visible override-redirect window of the program other than
# the tray icon (which is one too).
popup_shown() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    ((id != icon)) || continue
    xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
no_popup() { ! popup_shown; }
click_icon() {
  local geometry x y w h
  geometry=$(xwininfo -id "$(icon_id)")
  x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$geometry")
  y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$geometry")
  w=$(awk '/Width:/ { print $2 }' <<<"$geometry")
  h=$(awk '/Height:/ { print $2 }' <<<"$geometry")
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click "$1"
}
# A click that comes while the X server still holds the grab of a menu just
# closed is lost, as it would be for a user that quick: click again, a few times.
click_icon_for_menu() {
  local attempt
  for attempt in 1 2 3 4 5; do
    click_icon "$1"
    wait_for 1 popup_shown && return 0
  done
  return 1
}

# --- start: shown, then hidden; the icon in the tray --------------------------
wait_for 10 main_window >/dev/null || fail "no main window"
window=$(main_window)
window_hex=$(printf '0x%x' "$window")
wait_for 5 unmapped "$window" || fail "the window does not hide after start"
grep -A1 '^MapNotify' "$work/events" | grep -q "window $window_hex," || fail "the window was never shown"
wait_for 10 icon_embedded || fail "the icon is not embedded in the tray"
icon=$(($(icon_id)))
no_popup || fail "a menu is up before any click"
echo "ok: shown, hidden, icon embedded"

# --- left click: the launcher menu; choosing its item runs the marker --------
click_icon_for_menu 1 || fail "a left click maps no launcher menu"
import -window root "$work/launcher-menu.png"
xdotool key Down Right Return
wait_for 5 test -e "$work/marked" || fail "choosing the item did not run its command"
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
