# Sourced after desktopsession.sh: start_desktop NAME starts that desktop
# headless, with its panel up and ready for the icon, and sets
#   session      x11 or wayland
#   tray         xembed (the panel embeds an X window of the program's) or
#                sni (the panel hosts status-notifier items over D-Bus)
#   program_env  what the desktop's own session tells its programs
#   screen       "WIDTH HEIGHT"
#   panel_opaque false where the panel shows the screen's background through
# Skips (77) when the desktop is not installed, and ends with desktop_down
# when it does not come up. A test that defines at_tray_host has it run while
# the desktop starts, the moment its tray's host answers.
screen="1280 800"
panel_opaque=true

sni_tool="$(dirname "${BASH_SOURCE[0]}")/statusnotifier.py"
sni() { /usr/bin/python3 "$sni_tool" "$@"; }
sni_host_up() { sni host 2>/dev/null; }
sni_watcher_answers() {
  gdbus introspect --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    >/dev/null 2>&1
}
x_tray_owned() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/trayselection.py" 2>/dev/null; }

# wait_for_tray_host SECONDS WHAT: waits until the panel's tray hosts icons.
# A test that defines at_tray_host has it run the moment the tray's host
# first answers (an autostart entry starts then, while the desktop still
# starts): on D-Bus the watcher, on X the tray selection's owner.
wait_for_tray_host() {
  if declare -F at_tray_host >/dev/null; then
    local answers=sni_watcher_answers
    [[ $tray == sni ]] || answers=x_tray_owned
    wait_for "$1" "$answers" || desktop_down "$2"
    at_tray_host
  fi
  if [[ $tray == sni ]]; then wait_for "$1" sni_host_up || desktop_down "$2"; fi
}

# An X session of the desktop's kind: a private X server, a session bus that
# knows the display, and what the desktop tells its programs.
start_x_session() {
  start_xvfb $screen
  start_session_bus
  session=x11
  program_env=(XDG_SESSION_TYPE=x11 "XDG_CURRENT_DESKTOP=$1")
}

start_trayer() {
  has_commands trayer openbox
  start_x_session ""
  tray=xembed
  panel_opaque=false
  start_window_manager openbox
  spawn trayer.log trayer --edge top --align right --widthtype pixel --width 120 --height 24
  # grep reads the whole tree: one that stops at the match (-q) leaves xwininfo
  # writing into a closed pipe, and under pipefail a tree longer than a pipe's
  # write then reads as no panel.
  trayer_panel() { xwininfo -root -tree | grep '"panel"' >/dev/null; }
  wait_for_tray_host 10 "trayer takes no tray selection"
  wait_for 10 trayer_panel || desktop_down "trayer shows no panel"
}

start_tint2() {
  has_commands tint2 openbox
  start_x_session ""
  tray=xembed
  start_window_manager openbox
  spawn tint2.log tint2 -c /etc/xdg/tint2/tint2rc
  # Its tray is up once it owns the notification area's selection.
  tint2_tray() { xprop -root 2>/dev/null | grep . >/dev/null && xdotool search --class tint2 >/dev/null 2>&1; }
  wait_for_tray_host 30 "tint2 takes no tray selection"
  wait_for 30 tint2_tray || desktop_down "tint2 shows no panel"
}

start_xfce() {
  has_commands xfce4-panel xfwm4
  start_x_session XFCE
  tray=sni
  mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
  cp /etc/xdg/xfce4/panel/default.xml "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml"
  start_window_manager xfwm4 --compositor=off
  spawn panel.log env XDG_CURRENT_DESKTOP=XFCE xfce4-panel
  wait_for_tray_host 30 "the XFCE panel hosts no status-notifier items"
}

start_lxqt() {
  has_commands lxqt-panel openbox
  start_x_session LXQt
  tray=sni
  mkdir -p "$XDG_CONFIG_HOME/lxqt"
  cp /usr/share/lxqt/panel.conf "$XDG_CONFIG_HOME/lxqt/panel.conf"
  start_window_manager openbox
  spawn panel.log env XDG_CURRENT_DESKTOP=LXQt lxqt-panel
  wait_for_tray_host 30 "the LXQt panel hosts no status-notifier items"
}

plasma_env=(KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 LIBGL_ALWAYS_SOFTWARE=1)

start_plasma_x11() {
  has_commands plasmashell kded5 kwin_x11
  start_x_session KDE
  tray=sni
  program_env+=("${plasma_env[@]}")
  start_window_manager env "${program_env[@]}" QT_QPA_PLATFORM=xcb kwin_x11
  spawn kded.log env "${program_env[@]}" QT_QPA_PLATFORM=xcb kded5
  spawn plasmashell.log env "${program_env[@]}" QT_QPA_PLATFORM=xcb plasmashell
  wait_for_tray_host 60 "Plasma hosts no status-notifier items"
}

start_gnome_xorg() {
  has_commands gnome-shell
  start_system_bus
  start_x_session GNOME
  tray=sni
  gnome_settings
  start_window_manager env "${program_env[@]}" LIBGL_ALWAYS_SOFTWARE=1 gnome-shell --x11 --replace
  stands "$spawned" gnome-shell
  wait_for_tray_host 60 "GNOME's shell hosts no status-notifier items"
  leave_gnome_overview
}

# The AppIndicator extension on, and no welcome tour over the screen.
gnome_settings() {
  gsettings set org.gnome.shell enabled-extensions "['ubuntu-appindicators@ubuntu.com']"
  gsettings set org.gnome.shell welcome-dialog-last-shown-version '999'
  gsettings set org.gnome.desktop.notifications show-banners false
}

# A Wayland session of the desktop's kind; the compositor's socket is named
# after the run.
start_wayland_session() {
  session=wayland
  export WAYLAND_DISPLAY="wayland-$mark"
  program_env=(XDG_SESSION_TYPE=wayland "XDG_CURRENT_DESKTOP=$1")
}
wayland_socket() { [[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]]; }

start_plasma_wayland() {
  has_commands plasmashell kded5 kwin_wayland
  start_wayland_session KDE
  tray=sni
  # Qt programs on Wayland, as Plasma's Wayland session starts them.
  program_env+=("${plasma_env[@]}" QT_QPA_PLATFORM=wayland)
  # The installed compositor carries a file capability this sandbox refuses to
  # run; a plain copy runs, and must keep its name to find its plugins.
  mkdir -p "$work/kwin"
  cp /usr/bin/kwin_wayland "$work/kwin/kwin_wayland"
  # The session bus must know the display before the activity manager starts,
  # and the services it starts must take it: without the activity manager
  # the shell draws nothing.
  QT_QPA_PLATFORM=wayland start_session_bus
  # Its screenshots are for KDE's own tools unless it is told otherwise.
  spawn kwin.log env "${program_env[@]}" QT_LOGGING_RULES=kwin_scripting.debug=true KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    "$work/kwin/kwin_wayland" --virtual --width ${screen% *} \
    --height ${screen#* } --scale "${kwin_scale:-1}" --socket "$WAYLAND_DISPLAY" --no-lockscreen
  wait_for 30 wayland_socket || desktop_down "kwin_wayland makes no socket"
  spawn kded.log env "${program_env[@]}" kded5
  spawn plasmashell.log env "${program_env[@]}" plasmashell
  wait_for_tray_host 60 "Plasma hosts no status-notifier items"
}

# start_gnome_wayland [no-x11]: GNOME's shell on Wayland, with XWayland for X
# programs as a user's session has it, or without.
start_gnome_wayland() {
  has_commands gnome-shell
  start_system_bus
  start_wayland_session GNOME
  tray=sni
  start_session_bus
  gnome_settings
  local x11=()
  if [[ ${1-} == no-x11 ]]; then x11=(--no-x11); else has_commands Xwayland; fi
  spawn shell.log env "${program_env[@]}" gnome-shell --headless --virtual-monitor "${screen/ /x}" \
    --wayland "${x11[@]}" --wayland-display="$WAYLAND_DISPLAY"
  stands "$spawned" gnome-shell
  # An autostarted program gets the X display with the session's first programs.
  if ((${#x11[@]} == 0)); then
    # The shell names the display it gives X programs, and the key to it.
    xwayland_display() {
      DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/shell.log" | head -n 1)
      XAUTHORITY=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -n 1)
      [[ -n $DISPLAY && -n $XAUTHORITY ]] && DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY xdpyinfo >/dev/null 2>&1
    }
    wait_for 30 xwayland_display || desktop_down "GNOME's shell starts no XWayland"
    export DISPLAY XAUTHORITY
    program_env+=("DISPLAY=$DISPLAY" "XAUTHORITY=$XAUTHORITY")
  fi
  wait_for_tray_host 60 "GNOME's shell hosts no status-notifier items"
  leave_gnome_overview
}

start_desktop() {
  case "$1" in
    trayer) start_trayer ;;
    tint2) start_tint2 ;;
    xfce) start_xfce ;;
    lxqt) start_lxqt ;;
    plasma-x11) start_plasma_x11 ;;
    gnome-xorg) start_gnome_xorg ;;
    plasma-wayland) start_plasma_wayland ;;
    gnome-wayland) start_gnome_wayland ;;
    gnome-wayland-no-x11) start_gnome_wayland no-x11 ;;
    *) fail "no such desktop: $1" ;;
  esac
}
