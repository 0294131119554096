#!/usr/bin/env bash
# The program started at login, as an autostart entry starts it: the moment
# the panel's tray host first answers, while the desktop is still starting,
# with every processor busy beside it. Its icon comes to the panel, and the
# window it shows at start hides, with no frame left, and stays hidden.
# With "settled" the program starts once the desktop is up instead, as the
# user starts it from a menu while the machine is busy.
# Usage: login_test.sh DESKTOP PATH_TO_VIKHRELIST [settled] (DESKTOP: see desktops.sh)
# VIKHRELIST_LOGIN_LOAD: how many processes load the processors (default:
# one per processor; 0 for none).
support="$(dirname "$0")/../../support"
source "$support/desktopsession.sh"
source "$support/desktops.sh"
desktop=$1
program=$2
moment=${3:-login}

has_commands stress-ng
load=${VIKHRELIST_LOGIN_LOAD:-$(nproc)}
if ((load > 0)); then
  # Bounded by itself too, should the test's own end never come.
  spawn load.log stress-ng --cpu "$load" --timeout 300
fi

write_marker_menu
if [[ $moment == login ]]; then
  at_tray_host() { start_program "$program" "${program_env[@]}"; }
  start_desktop "$desktop"
  [[ -n ${app-} ]] || fail "the desktop started the program at no tray host"
else
  start_desktop "$desktop"
  start_program "$program" "${program_env[@]}"
fi

if [[ -n ${DISPLAY-} ]]; then
  source "$support/xdesktop.sh"
  # Every window of the program is hidden, and so is any frame a window
  # manager made for it; the icon an X tray embeds is the one exception.
  shown_windows() {
    local id icon=0
    [[ $tray != xembed ]] || icon=$(($(x_icon_id || echo 0)))
    for id in $(xdotool search --pid "$app" 2>/dev/null); do
      ((id == icon)) || hidden_without_frame "$id" || echo "$id"
    done
    true
  }
  no_window_shown() { [[ -z $(shown_windows) ]]; }
  describe_shown() {
    local id
    import -window root "$work/shown.png" 2>/dev/null || true
    for id in $(shown_windows); do
      echo "$id $(xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed 's/.*= //') at $(rect "$(frame "$id")")"
    done
  }
else
  source "$support/waylanddesktop.sh"
  no_window_shown() { window_hidden; }
  describe_shown() { window_place; }
fi

if [[ $tray == xembed ]]; then
  wait_for 60 x_icon_embedded || fail "the icon is not embedded in the panel"
else
  wait_for 60 sni registered "$app" || fail "the icon does not register with the panel"
fi
echo "ok: the icon came to the panel"

wait_for 20 no_window_shown || fail "the window does not hide after start: $(describe_shown | paste -sd ';')"
# Late answers of a busy window manager must not bring it back.
sleep 2
no_window_shown || fail "the window came back after start: $(describe_shown | paste -sd ';')"
# Qt says so when the window's state was changed while it was still being
# mapped, which is how a frame was left on the screen.
! grep -F 'called on mapped window' "$work/vikhrelist.log" >&2 ||
  fail "Qt warns of a window state set on a mapped window"
echo "ok: the window hides after start, with no frame left"
