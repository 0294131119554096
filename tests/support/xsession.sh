# Sourced by the tests that drive the built program on a private X server
# with a real tray host. Sets: work (a temporary folder), DISPLAY, panel.
# The tray stands at the top right, or at the edge tray_edge names when the
# test sets it before sourcing this.
# start_program PROGRAM [ENV=VALUE...] copies the program beside $work/app/lunki.ini
# (write that file first, e.g. with write_marker_menu) and sets app (its PID).
set -euo pipefail

work=$(mktemp -d)
started=()

finish() {
  local status=$?
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [[ -n ${VIKHRELIST_TEST_RUN:-} ]]; then
    for pid in $(marked_processes); do kill "$pid" 2>/dev/null || true; done
  fi
  if ((status == 0)); then
    rm -rf "$work"
  else
    echo "kept for a look: $work" >&2
  fi
}
trap finish EXIT

source "$(dirname "${BASH_SOURCE[0]}")/testshell.sh"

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
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP

trayer --edge "${tray_edge:-top}" --align right --widthtype pixel --width 120 --height 24 >"$work/trayer.log" 2>&1 &
started+=($!)
panel_id() { xwininfo -root -tree | awk '/"panel"/ { print $1; exit }'; }
has_panel() { [[ -n $(panel_id) ]]; }
wait_for 10 has_panel || fail "trayer shows no panel"
panel=$(panel_id)
mkdir "$work/app"

# A menu file with one main menu "Tools" holding "Mark", whose command creates
# $work/mark.ran when it runs.
write_marker_menu() {
  cat >"$work/app/mark" <<MARK
#!/bin/sh
touch "$work/mark.ran"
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
}

start_program() {
  cp "$1" "$work/app/vikhrelist"
  shift
  env "$@" "$work/app/vikhrelist" >"$work/vikhrelist.log" 2>&1 &
  app=$!
  started+=("$app")
}

ended() { [[ ! -e /proc/$app ]] || grep -q '^State:.*Z' "/proc/$app/status"; }

icon_id() { xwininfo -id "$panel" -tree | awk '/\("vikhrelist" "vikhrelist"\)/ { print $1; exit }'; }
icon_embedded() { [[ -n $(icon_id) ]]; }
# A pop-up menu: a visible override-redirect window of the program other than
# the tray icon (which is one too).
popup_shown() {
  local id icon
  icon=$(($(icon_id)))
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

# start_window_manager NAME: runs the window manager NAME (openbox, xfwm4,
# kwin_x11 or gnome-shell) on the display, with a private home and buses of its
# own, and waits until it manages the screen. Ends the test with 77 when NAME is
# not installed. Whatever the buses start carries the mark of this run, so
# finish can end it by process id.
start_window_manager() {
  local name=$1
  command -v "$name" >/dev/null || { echo "$name is not installed; skipping" >&2; exit 77; }
  mkdir -p "$work/home/.config" "$work/runtime"
  chmod 700 "$work/runtime"
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
  export VIKHRELIST_TEST_RUN=$work
  cat >"$work/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/runtime/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  local bus
  for bus in system session; do
    local option=--session
    [[ $bus == session ]] || option=--config-file=$work/system-bus.conf
    dbus-daemon "$option" --fork --print-address=3 --print-pid=4 3>"$work/$bus.address" 4>"$work/$bus.pid"
    started+=("$(cat "$work/$bus.pid")")
  done
  local -a wm_env=(DBUS_SYSTEM_BUS_ADDRESS="$(cat "$work/system.address")"
    DBUS_SESSION_BUS_ADDRESS="$(cat "$work/session.address")" LIBGL_ALWAYS_SOFTWARE=1)
  case $name in
    gnome-shell)
      env "${wm_env[@]}" gsettings set org.gnome.shell welcome-dialog-last-shown-version '999'
      env "${wm_env[@]}" XDG_SESSION_TYPE=x11 XDG_CURRENT_DESKTOP=GNOME gnome-shell --x11 --replace \
        >"$work/wm.log" 2>&1 &
      ;;
    kwin_x11) env "${wm_env[@]}" QT_QPA_PLATFORM=xcb kwin_x11 --replace >"$work/wm.log" 2>&1 & ;;
    *) env "${wm_env[@]}" "$name" >"$work/wm.log" 2>&1 & ;;
  esac
  started+=($!)
  wm_manages() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for 30 wm_manages || fail "$name does not manage the screen"
  if [[ $name == gnome-shell ]]; then
    # The shell starts in its overview, which takes every click for itself.
    overview() {
      env "${wm_env[@]}" gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties."$@" 2>/dev/null
    }
    overview_is() { overview Get org.gnome.Shell OverviewActive | grep -q "$1"; }
    wait_for 20 overview_is true || true
    overview Set org.gnome.Shell OverviewActive '<false>' >/dev/null || true
    wait_for 10 overview_is false || fail "the shell stays in its overview"
  fi
}

# Processes the buses of this run started, which are no children of the test.
marked_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    grep -qzx "VIKHRELIST_TEST_RUN=$work" "$environ" 2>/dev/null && echo "$pid"
  done
  return 0
}
