#!/usr/bin/env bash
# The service menu on a status-notifier panel that draws the icon's menu on a
# right click: the panel is started headless on a private X server and session
# bus, then clicked as a user does. A right click must show the panel's menu
# with the three service entries, whose first one, chosen by keyboard, brings
# the window up; a left click must pop up the program's own launcher menu; the
# icon must be drawn from a picture of its own size (a handful of colours).
# With busy-panel the panel is held (stopped) from the window's map, as a
# panel busy at login: the window must hide at start all the same.
# Usage: tray_service_menu_test.sh PATH_TO_VIKHRELIST xfce|lxqt [busy-panel]
# Skipped (77) when the panel or the X tools are missing.
program=$1
panel=$2
busy=${3-}
source "$(dirname "${BASH_SOURCE[0]}")/../../support/desktopsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xwindows.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/textlocale.sh"

case $panel in
  xfce) panel_program=xfce4-panel desktop=XFCE ;;
  lxqt) panel_program=lxqt-panel desktop=LXQt ;;
  *) fail "unknown panel $panel" ;;
esac
has_commands "$panel_program" Xvfb xdpyinfo xdotool gdbus dbus-daemon convert import
start_xvfb 1280 800
start_session_bus

case $panel in
  xfce)
    mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
    cp /etc/xdg/xfce4/panel/default.xml "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml"
    ;;
  lxqt)
    mkdir -p "$XDG_CONFIG_HOME/lxqt"
    cp /usr/share/lxqt/panel.conf "$XDG_CONFIG_HOME/lxqt/panel.conf"
    ;;
esac
spawn panel.log env XDG_CURRENT_DESKTOP=$desktop "$panel_program"
panel_pid=$spawned
watcher_up() {
  gdbus introspect --session --dest org.kde.StatusNotifierWatcher \
    --object-path /StatusNotifierWatcher >/dev/null 2>&1
}
wait_for 30 watcher_up || fail "$panel_program serves no StatusNotifierWatcher"

mkdir -p "$work/app"
cat >"$work/app/lunki.ini" <<INI
[mainlist]
p0=Tools
[Mark]
comand=/bin/true
icon=39
item=0
INI
# Every map of a window on the screen, from before the program starts: the
# window shows at start only for what its building left of the 100 ms, on a
# loaded machine 40-80 ms, less than a look with xdotool then takes.
record_maps
start_program "$program" XDG_CURRENT_DESKTOP=$desktop XDG_SESSION_TYPE=x11
if [[ $busy == busy-panel ]]; then
  # Held at once: the window shows for a tenth of a second.
  mapped_yet() { grep -qs ' map ' "$work/maps.log"; }
  map_deadline=$((SECONDS + 10))
  until mapped_yet || ((SECONDS > map_deadline)); do sleep 0.005; done
  kill -STOP "$panel_pid"
  grep -qs ' unmap ' "$work/maps.log" && fail "the panel was held only after the window hid: nothing tried"
  unmapped_yet() { grep -qs ' unmap ' "$work/maps.log"; }
  hid=true
  wait_for 3 unmapped_yet || hid=false
  kill -CONT "$panel_pid"
  $hid || fail "the window stays on the screen while the panel is busy"
  echo "ok: the window hides at start while the panel is busy"
fi

window_shown() { [[ -n $(xdotool search --onlyvisible --pid "$app" --name 'Вихрелист' 2>/dev/null) ]]; }
window_hidden() { ! window_shown; }
start_window=
start_window_found() { start_window=$(main_window); }
wait_for 10 start_window_found || fail "the program made no window"
wait_for 10 was_mapped "$start_window" || fail "the window never showed at start"
wait_for 10 window_hidden || fail "the window did not hide at start"
echo "shown at start for $(mapped_for "$start_window")"

# The icon: the bounding box of the tray picture's red, inside its one-pixel frame.
icon_box() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -fill black +opaque '#E02020' -trim -format '%w %h %X %Y\n' info: 2>/dev/null
}
icon_found() {
  read -r red_w red_h red_x red_y < <(icon_box) || return 1
  ((red_w > 4 && red_w < 100 && red_h > 4 && red_h < 100))
}
wait_for 15 icon_found || fail "the panel shows no icon"
icon_x=$((red_x + red_w / 2))
icon_y=$((red_y + red_h / 2))
# The frame around the red, and the colours in it: a picture drawn at its own
# size has its three; a scaled one dozens.
colours=$(convert "$work/shot.png" -crop "$((red_w + 2))x$((red_h + 2))+$((red_x - 1))+$((red_y - 1))" \
  +repage -unique-colors txt:- | tail -n +2 | wc -l)
echo "icon $((red_w + 2))x$((red_h + 2)) at $((red_x - 1)),$((red_y - 1)): $colours colours"
((colours <= 4)) || fail "the icon is scaled: $colours colours in its rectangle"

# What the panel is given to draw on a right click.
item=
find_item() {
  local name pid
  for name in $(gdbus call --session --dest org.kde.StatusNotifierWatcher \
    --object-path /StatusNotifierWatcher --method org.freedesktop.DBus.Properties.Get \
    org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems | grep -o "'[^']*'" | tr -d "'"); do
    name=${name%%/*}
    pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path / \
      --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" | sed 's/.*uint32 \([0-9]*\).*/\1/')
    if [[ $pid == "$app" ]]; then item=$name; return 0; fi
  done
  return 1
}
wait_for 10 find_item || fail "the program's item is not registered"
menu_path=$(gdbus call --session --dest "$item" --object-path /StatusNotifierItem \
  --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu | grep -o "'[^']*'" | tr -d "'")
[[ $menu_path != /NO_DBUSMENU ]] || fail "the icon exports no menu"
labels=$(gdbus call --session --dest "$item" --object-path "$menu_path" \
  --method com.canonical.dbusmenu.GetLayout -- 0 -1 "@as ['label']" | grep -o "'label': <'[^']*'>" |
  sed "s/'label': <'\(.*\)'>/\1/" | paste -sd,)
[[ $labels == "О программе,Настройка,Выход" ]] || fail "the exported menu holds: $labels"

# A right click, then the first entry by keyboard, as a user would choose it,
# once the panel's menu is up: one more override-redirect window on the screen
# (GTK's menus do not say whose they are).
menus_shown() {
  local id count=0
  for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && count=$((count + 1))
  done
  echo "$count"
}
menus_at_rest=$(menus_shown)
panel_menu_up() { (($(menus_shown) > menus_at_rest)); }
xdotool mousemove "$icon_x" "$icon_y" click 3
wait_for 10 panel_menu_up || fail "a right click shows no menu of the panel's"
xdotool key Down Return
wait_for 10 window_shown || fail "«О программе» from the panel's menu did not bring the window up"

# A left click: the program's own launcher menu, an override-redirect window of
# its own (Qt keeps one of a single pixel for itself, which is not it).
launcher_shown() { window_besides yes 1 >/dev/null; }
xdotool mousemove "$icon_x" "$icon_y" click 1
wait_for 10 launcher_shown || fail "a left click popped up no launcher menu"
echo "ok: $panel"
