# Sourced by the tests that drive the built program on a private X server
# with openbox as the window manager and trayer as the tray host.
# Sets: work (a temporary folder), DISPLAY, panel (trayer's window).
# start_program PROGRAM [ENV=VALUE...] copies the program beside $work/app/lunki.ini
# (write that file first, e.g. with write_marker_menu) and sets app (its PID).
support="$(dirname "${BASH_SOURCE[0]}")"
source "$support/desktopsession.sh"
source "$support/xdesktop.sh"

has_commands trayer openbox
start_xvfb 1024 768
start_window_manager openbox
spawn trayer.log trayer --edge top --align right --widthtype pixel --width 120 --height 24
panel_id() { xwininfo -root -tree | awk '/"panel"/ && !found { print $1; found = 1 }'; }
has_panel() { [[ -n $(panel_id) ]]; }
wait_for 10 has_panel || fail "trayer shows no panel"
panel=$(panel_id)
mkdir -p "$work/app"

icon_id() { x_icon_id; }
icon_embedded() { x_icon_embedded; }
click_icon() { x_click_icon "$1"; }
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
