# Sourced by the tests that drive the built program on a private X server
# with openbox as the window manager and trayer as the tray host.
# Sets: work (a temporary folder), DISPLAY, panel (trayer's window).
# The tray stands at the top right, or at the edge tray_edge names when the
# test sets it before sourcing this.
# start_program PROGRAM [ENV=VALUE...] copies the program beside $work/app/lunki.ini
# (write that file first, e.g. with write_marker_menu) and sets app (its PID).
support="$(dirname "${BASH_SOURCE[0]}")"
source "$support/desktopsession.sh"
source "$support/xdesktop.sh"

has_commands trayer openbox
start_xvfb 1024 768
spawn trayer.log trayer --edge "${tray_edge:-top}" --align right --widthtype pixel --width 120 --height 24
panel_id() { xwininfo -root -tree | awk '/"panel"/ && !found { print $1; found = 1 }'; }
has_panel() { [[ -n $(panel_id) ]]; }
wait_for 10 has_panel || desktop_down "trayer shows no panel"
panel=$(panel_id)
mkdir -p "$work/app"

# The icon is one of trayer's children: looked for there only.
x_icon_id() { xwininfo -id "$panel" -tree | awk '/\("vikhrelist" "vikhrelist"\)/ && !found { print $1; found = 1 }'; }
x_icon_embedded() { [[ -n $(x_icon_id) ]]; }
icon_id() { x_icon_id; }
icon_embedded() { x_icon_embedded; }
click_icon() { x_click_icon "$1"; }
click_icon_for_menu() { press_until "$1" 1 popup_shown click_icon; }
# The window shows for a moment at start; a menu opened before the window
# manager has seen it hidden again would lose the focus to it.
program_window_shown() { [[ -n $(program_windows no) ]]; }
wait_until_hidden_after_start() {
  sleep 0.3
  wait_for 10 eval '! program_window_shown' || fail "the window does not hide after start"
}

# start_window_manager NAME: the window manager NAME (openbox, xfwm4, kwin_x11
# or gnome-shell), the last three with buses of their own that the program
# does not see, so its tray stays trayer's; waits until it manages the screen. Ends the test with 77
# when NAME is not installed. A test that starts none gets openbox with its
# program.
wm_started=false
before_program() { $wm_started || start_window_manager openbox; }
start_window_manager() {
  local name=$1
  wm_started=true
  has_commands "$name"
  if [[ $name == openbox ]]; then
    spawn wm.log openbox
    wm_pid=$spawned
    wait_for_window_manager openbox
    return 0
  fi
  start_system_bus
  start_session_bus window-manager-bus
  wm_env=(DBUS_SYSTEM_BUS_ADDRESS="$DBUS_SYSTEM_BUS_ADDRESS" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"
    LIBGL_ALWAYS_SOFTWARE=1)
  unset DBUS_SYSTEM_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
  case $name in
    gnome-shell)
      env "${wm_env[@]}" gsettings set org.gnome.shell welcome-dialog-last-shown-version '999'
      spawn wm.log env "${wm_env[@]}" XDG_SESSION_TYPE=x11 XDG_CURRENT_DESKTOP=GNOME gnome-shell --x11 --replace
      ;;
    # Its compositor would start at a moment of its own and turn the screen
    # black between two pictures of it.
    kwin_x11) spawn wm.log env "${wm_env[@]}" QT_QPA_PLATFORM=xcb KWIN_COMPOSE=N kwin_x11 --replace ;;
    *) spawn wm.log env "${wm_env[@]}" "$name" ;;
  esac
  wm_pid=$spawned
  wait_for_window_manager "$name"
  if [[ $name == gnome-shell ]]; then leave_gnome_overview "${wm_env[@]}"; fi
}

# A window manager busy at login, held up from before the program starts
# (hold_window_manager) until the user has opened a menu (let_window_manager_on):
# it maps the start window only then. gnome-shell only: the others take the
# click on the tray for their own and would hold it too.
hold_window_manager() { kill -STOP "$wm_pid"; }
let_window_manager_on() { kill -CONT "$wm_pid"; }
# The start window has come and gone: the manager took it on (WM_STATE) and
# gave it up again (Withdrawn, as gnome-shell marks it).
start_window_withdrawn() {
  local id
  id=$(main_window) && xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state: Withdrawn'
}
