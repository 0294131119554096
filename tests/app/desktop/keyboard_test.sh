#!/usr/bin/env bash
# The settings page driven by the keyboard alone on a private X server with a
# tray host and a window manager: the first Down in each list selects its first
# row, a one-row list included, and Return on «Сохранить» saves that item.
# With late-map, the window manager is held up while the program starts (as a
# busy one at login), so that the window shown at the start is mapped, and
# hidden, only once the service menu is up; the menu must stay and take the
# keys.
# Usage: keyboard_test.sh PATH_TO_VIKHRELIST WINDOW_MANAGER [late-map]
# (openbox, xfwm4, kwin_x11 or gnome-shell; late-map with gnome-shell); 77
# when the manager is missing.

# The shell's own top bar covers the top edge.
[[ $2 != gnome-shell ]] || tray_edge=bottom
source "$(dirname "$0")/../../support/xsession.sh"
program=$1
late_map=${3:+yes}
start_window_manager "$2"

# «Игры» holds one item; the save writes its section anew at the end of the file.
cat >"$work/app/lunki.ini" <<'INI'
[mainlist]
p0=Игры
p1=Сеть
[Сапер]
comand=/usr/games/mines
icon=19
item=0
[Почта]
comand=mail
icon=5
item=1
INI
saved_last() { [[ $(tail -n 4 "$work/app/lunki.ini") == $'[Сапер]\ncomand=/usr/games/mines\nicon=19\nitem=0' ]]; }
[[ -z $late_map ]] || hold_window_manager
start_program "$program"
wait_for 10 icon_embedded || fail "the icon is not embedded in the tray"
[[ -n $late_map ]] || wait_until_hidden_after_start

click_icon_for_menu 3 || fail "a right click maps no service menu"
if [[ -n $late_map ]]; then
  let_window_manager_on
  wait_for 10 start_window_withdrawn || fail "the window shown at the start does not hide"
  # Qt closes its menu a moment after the program has lost the keyboard; a
  # user reads the menu longer than that.
  sleep 1
  popup_shown || fail "the service menu closed as the window shown at the start hid"
fi
xdotool key Down Down Return
# Looked for until found: a search that meets the window while the window
# manager takes it on again finds nothing.
find_main_window() { window=$(main_window); }
wait_for 10 find_main_window || fail "the program has no main window"
wait_for 5 viewable "$window" || fail "«Настройка» does not show the window"
window_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]]; }
wait_for 5 window_active || fail "the settings window does not get the keyboard"

# The focus starts on the page's tab; Tab goes on to «Главное меню», where Down
# selects «Игры», Tab to «Вложенные пункты», whose only row Down selects; six
# Tabs further is «Сохранить».
xdotool key --delay 100 Tab Down Tab Down
sleep 0.5
import -window root "$work/keyboard-lists.png"
xdotool key --delay 100 Tab Tab Tab Tab Tab Tab Return
wait_for 5 saved_last || fail "Return on «Сохранить» did not save «Сапер» under «Игры»: $(cat "$work/app/lunki.ini")"
(($(grep -c '^\[Сапер\]$' "$work/app/lunki.ini") == 1)) || fail "the item's section is doubled"
grep -q '^\[Почта\]$' "$work/app/lunki.ini" || fail "the other item went missing"
echo "ok: Down, Tab, Down and Return on «Сохранить» saved the first row's item"
