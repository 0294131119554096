# Sourced after desktopsession.sh by the tests that look at the program on an
# X server: its icon, pop-up menus and main window, and what a screenshot shows.

source "$(dirname "${BASH_SOURCE[0]}")/xwindows.sh"

# The icon a classic notification area embeds: a small shown window of the
# program's class (the main window has the class too, at the form's size).
x_icon_id() {
  local id
  for id in $(xwininfo -root -tree | awk '/\("vikhrelist" "vikhrelist"\)/ && $0 ~ / [1-6]?[0-9]x[1-6]?[0-9]\+/ { print $1 }'); do
    viewable "$id" && echo "$id" && return 0
  done
  return 1
}
x_icon_embedded() { x_icon_id >/dev/null; }

# x_click X Y BUTTON: presses and releases BUTTON there, as a user does.
x_click() { xdotool mousemove "$1" "$2" click "$3"; }
x_click_icon() {
  local x y w h
  read -r x y w h <<<"$(rect "$(x_icon_id)")"
  x_click $((x + w / 2)) $((y + h / 2)) "$1"
}

# A pop-up menu of the program: a shown override-redirect window of its
# process other than an embedded icon (which is one too).
popup_id() {
  local id icon
  icon=$(($(x_icon_id || echo 0)))
  for id in $(program_windows yes); do
    ((id != icon)) && echo "$id" && return 0
  done
  return 1
}
popup_shown() { popup_id >/dev/null; }
no_popup() { ! popup_shown; }

# frame ID: the window manager's frame around the window (its ancestor just
# below the root), or the window itself when it has none.
frame() {
  local id=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  while parent=$(xwininfo -tree -id "$id" 2>/dev/null | awk '/Parent window id:/ { print $4 }') &&
    [[ -n $parent && $((parent)) != $((root)) ]]; do
    id=$parent
  done
  echo "$id"
}
# Hidden: neither the window nor a frame around it is on the screen. (A window
# mapped again at once after its minimise comes back as a black frame.)
hidden_without_frame() { ! viewable "$1" && ! viewable "$(frame "$1")"; }

# colours X Y W H: how many colours that rectangle of the screen shows.
colours() {
  import -window root -crop "${3}x${4}+${1}+${2}" +repage "$work/crop.png" 2>/dev/null
  convert "$work/crop.png" -unique-colors txt:- | tail -n +2 | wc -l
}
# Drawn: a window just mapped but not yet drawn is one flat colour (black).
drawn() {
  local x y w h
  read -r x y w h <<<"$(rect "$1")"
  (($(colours "$x" "$y" "$w" "$h") > 16))
}

# --- what the desktop test asks of any session, here on X ----------------------
# Compressed little: at the default, the compressing takes most of a
# screenshot's time, seconds for a large screen on a loaded machine.
shoot() { import -window root -quality 10 "$work/$1.png"; }
press_icon() { x_click $((icon_x + icon_w / 2)) $((icon_y + icon_h / 2)) "$1"; }
press_keys() { xdotool key "$@"; }
# The program's main window: found once it has shown, and kept (a search that
# meets the window going away finds nothing).
find_window() {
  window_found() { window=$(main_window); }
  wait_for 10 window_found || fail "no main window"
}
window_shown() { viewable "$window"; }
window_hidden() { hidden_without_frame "$window"; }
window_place() { rect "$window"; }
window_drawn() { drawn "$window"; }
minimise_window() { xdotool windowminimize "$window"; }
window_actions() { allowed_actions "$window"; }
# Menus up: the shown override-redirect windows, the program's or the panel's,
# but for tooltips: Plasma's over the icon comes and goes with the pointer and
# a click, and is no menu.
menus() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
    viewable "$id" && xwininfo -id "$id" | grep -q 'Override Redirect State: yes' &&
      ! xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP && echo "$id"
  done
  true
}

# --- what a failing test leaves for its reader ----------------------------------
# window_state ID: one window as the window manager and a taskbar see it.
window_state() {
  local time_window
  echo "window $1 (frame $(frame "$1")): $(map_state "$1"), $(rect "$1")," \
    "override-redirect $(xwininfo -id "$1" 2>/dev/null | awk '/Override Redirect/ { print $NF }')"
  xprop -id "$1" WM_NAME WM_STATE _NET_WM_STATE WM_TRANSIENT_FOR _NET_WM_USER_TIME \
    _NET_WM_USER_TIME_WINDOW WM_HINTS 2>/dev/null | sed 's/^/  /'
  time_window=$(xprop -id "$1" _NET_WM_USER_TIME_WINDOW 2>/dev/null | awk '/window id/ { print $NF }')
  [[ -z $time_window ]] || xprop -id "$time_window" _NET_WM_USER_TIME 2>/dev/null | sed 's/^/  user time window: /'
}
# The X state at the moment of a failure: which window is active and has the
# keyboard, each window of the program, and a screenshot (failure.png).
x_state() {
  local focus id
  echo "--- X state at $(date +%T.%N)"
  xprop -root _NET_ACTIVE_WINDOW _NET_CLIENT_LIST_STACKING 2>/dev/null
  focus=$(xdotool getwindowfocus 2>/dev/null) || focus=none
  echo "keyboard focus: $focus"
  [[ $focus == none ]] || window_state "$focus"
  for id in $(xdotool search --pid "${app:-0}" 2>/dev/null); do window_state "$id"; done
  import -window root "$work/failure.png" 2>/dev/null && echo "screenshot: $work/failure.png"
}
on_failure() { [[ -z ${DISPLAY:-} ]] || x_state; }
