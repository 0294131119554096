#!/usr/bin/env bash
# The error box under a real window manager, with the window hidden in the
# tray and with it shown: no taskbar entry of its own either way (a taskbar
# lists a window unless it asks to be skipped or is transient for a window
# the taskbar lists); with the window shown, it is transient for the window
# and centred on it; the first key pressed on it, the first box of the run,
# works. With late-map, the window manager is held up while the program
# starts (as a busy one at login), so that the window shown at the start is
# mapped, and hidden, only once the first box is up; that box must keep the
# first key all the same.
# Usage: error_box_test.sh PATH_TO_VIKHRELIST WINDOW_MANAGER [late-map]
# (openbox, xfwm4 or gnome-shell; late-map with gnome-shell); 77 when the
# manager is missing.

# The shell's own top bar covers the top edge.
[[ $2 != gnome-shell ]] || tray_edge=bottom
source "$(dirname "$0")/../../support/xsession.sh"
program=$1
wm=$2
late_map=${3:+yes}
start_window_manager "$wm"

cat >"$work/app/lunki.ini" <<INI
[Сломано]
comand=$work/app/no-such-program
item=-1
INI
[[ -z $late_map ]] || hold_window_manager
start_program "$program"
wait_for 10 icon_embedded || fail "the icon is not embedded in the tray"
[[ -n $late_map ]] || wait_until_hidden_after_start
find_window() { window=$(main_window); }

box_shown() { box=$(error_box_id); }
listed() { xprop -root _NET_CLIENT_LIST | grep -qiw "$(printf '0x%x' "$1")"; }
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR | awk '/window id/ { print $NF }'; }
# Whether a taskbar shows the window as an entry of its own. GNOME has no
# taskbar, and its shell decides for itself which dialogs its switcher skips
# (it keeps no request to skip the taskbar on a box), so there is none to ask.
own_taskbar_entry() {
  [[ $wm != gnome-shell ]] || return 1
  local owner
  xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && return 1
  owner=$(transient_for "$1")
  [[ -z $owner ]] && return 0
  ! { viewable "$owner" && listed "$owner"; }
}
box_hints() { xprop -id "$box" WM_TRANSIENT_FOR _NET_WM_STATE | paste -sd ' '; }
open_broken_entry() {
  click_icon_for_menu 1 || fail "a left click maps no launcher menu"
  xdotool key Down Return
  if [[ -n $late_map ]]; then
    late_map=
    let_window_manager_on
    wait_for 10 start_window_withdrawn || fail "the window shown at the start does not hide"
  fi
  wait_for 10 box_shown || fail "no error box for a command that cannot be opened"
}
# The first key on the box is its default button's: the box goes.
first_key_closes() {
  xdotool key Return
  wait_for 5 no_error_box || fail "$1: the first key pressed on the error box is lost"
}

# --- the window hidden in the tray --------------------------------------------
open_broken_entry
! own_taskbar_entry "$box" ||
  fail "with the window hidden the box has a taskbar entry of its own: $(box_hints)"
first_key_closes "hidden"
echo "ok: with the window hidden, no taskbar entry, the first key works"

# --- the window shown, away from the screen's centre -------------------------
click_icon_for_menu 3 || fail "a right click maps no service menu"
xdotool key Down Down Return
wait_for 10 find_window || fail "no main window"
shown() { viewable "$window"; }
wait_for 5 shown || fail "«Настройка» does not show the window"
xdotool windowmove "$window" 560 330
moved() { read -r x y _ <<<"$(rect "$window")" && ((x > 500 && y > 300)); }
wait_for 5 moved || fail "the window manager does not move the window"
open_broken_entry
[[ $(($(transient_for "$box"))) == $((window)) ]] ||
  fail "the box is transient for $(transient_for "$box"), not the window $window"
centre() { read -r x y w h <<<"$(rect "$1")" && echo $((x + w / 2)) $((y + h / 2)); }
read -r wx wy <<<"$(centre "$window")"
read -r bx by <<<"$(centre "$box")"
((bx - wx <= 20 && wx - bx <= 20 && by - wy <= 40 && wy - by <= 40)) ||
  fail "the box is centred at $bx,$by, the window at $wx,$wy"
! own_taskbar_entry "$box" ||
  fail "with the window shown the box has a taskbar entry of its own: $(box_hints)"
first_key_closes "shown"
# The box's window goes from the X server's lists a moment after it closes.
only_the_window() { [[ $(program_windows no) == "$window" ]]; }
wait_for 5 only_the_window ||
  fail "windows stay after the box: $(program_windows no | paste -sd " "), the window is $window"
echo "ok: with the window shown, the box is its own, centred on it, the first key works"
