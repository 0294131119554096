#!/usr/bin/env bash
# Opens the settings page from the service menu on a private X server with a
# tray host, then reads the window's accessibility tree over AT-SPI on a
# private session bus, as a screen reader would (accessibility_tree.py).
# Usage: accessibility_test.sh PATH_TO_VIKHRELIST
source "$(dirname "$0")/../../support/xsession.sh"
program=$1
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"
launcher=/usr/libexec/at-spi-bus-launcher
[[ -x $launcher ]] || fail "at-spi2-core is not installed"

# A session of our own: the bus, and the folders that the bus and Qt use.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
started+=($!)
wait_for 10 test -s "$work/bus" || fail "no session bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
started+=($!)
a11y_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1
}
wait_for 10 a11y_bus || fail "the accessibility bus does not start"

write_marker_menu
start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
wait_for 10 icon_embedded || fail "the icon is not embedded in the tray"
wait_until_hidden_after_start
# «Настройка» in the service menu shows the settings page; Qt's Russian loads with it.
click_icon_for_menu 3 || fail "a right click maps no service menu"
xdotool key Down Down Return
settings_shown() { xdotool search --onlyvisible --name 'Вихрелист' >/dev/null 2>&1; }
wait_for 5 settings_shown || fail "«Настройка» does not show the window"

"$python" "$(dirname "$0")/accessibility_tree.py" vikhrelist >"$work/tree.txt" 2>"$work/faults.txt" ||
  { cat "$work/tree.txt" "$work/faults.txt" >&2; fail "the accessibility tree has faults"; }
echo "ok: $(wc -l <"$work/tree.txt") controls, each named in Russian"
