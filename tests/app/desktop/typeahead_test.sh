#!/usr/bin/env bash
# Types the beginning of a Russian caption into the launcher menu on a private
# X server with a tray host and a window manager, as a keyboard user would:
# the entry found runs once on Enter, and typing alone runs nothing; a main
# menu found is only highlighted, and Right opens it.
# Usage: typeahead_test.sh PATH_TO_VIKHRELIST
source "$(dirname "$0")/../../support/xsession.sh"
program=$1

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 wm_running || fail "openbox does not start"

# Three entries that begin with "К": «к» alone finds «Календарь», «к» again
# «Калькулятор», and only «ко» «Корзина». Each one notes its name in $work/ran.
names=(Блокнот Календарь Калькулятор Корзина)
for name in "${names[@]}"; do
  printf '#!/bin/sh\necho %s >>"%s/ran"\n' "$name" "$work" >"$work/app/$name.sh"
  chmod +x "$work/app/$name.sh"
done
# Two main menus that begin alike come first: «си» must reach «Система»
# without «с» opening «Сеть». «Монитор» stands inside «Система».
printf '#!/bin/sh\necho Монитор >>"%s/ran"\n' "$work" >"$work/app/Монитор.sh"
chmod +x "$work/app/Монитор.sh"
{
  printf '[mainlist]\np0=Сеть\np1=Система\n'
  printf '[%s]\ncomand=%s\nicon=1\nitem=1\n' Монитор "$work/app/Монитор.sh"
  for name in "${names[@]}"; do
    printf '[%s]\ncomand=%s\nicon=1\nitem=-1\n' "$name" "$work/app/$name.sh"
  done
} >"$work/app/lunki.ini"
# Russian letters on keys of their own, as on a Russian keyboard: xdotool would
# otherwise rebind one spare key for each letter, and the program might read
# a letter with the binding of the one before.
setxkbmap -layout ru || fail "no Russian keyboard layout"
start_program "$program"
wait_for 10 icon_embedded || fail "the icon is not embedded in the tray"
wait_until_hidden_after_start

# The program's pop-ups shown: its override-redirect windows but the icon.
popup_count() {
  local icon
  icon=$(($(x_icon_id || echo 0)))
  program_windows yes | awk -v icon="$icon" '$1 != icon' | wc -l
}
# only_ran NAME KEYS: the keys ran NAME alone, once, and closed the menu.
only_ran() {
  wait_for 5 test -e "$work/ran" || fail "$2 ran nothing"
  wait_for 5 no_popup || fail "the launcher menu stays open after $2"
  sleep 0.5
  [[ $(cat "$work/ran") == "$1" ]] || fail "$2 ran: $(tr '\n' ' ' <"$work/ran")"
}

click_icon_for_menu 1 || fail "a left click maps no launcher menu"
xdotool key Cyrillic_ka Cyrillic_o
sleep 0.5
[[ ! -e $work/ran ]] || fail "typing alone ran $(cat "$work/ran")"
popup_shown || fail "typing closed the launcher menu"
xdotool key Return
only_ran Корзина "«ко» and Enter"
echo "ok: «ко» and Enter ran «Корзина» once"

rm "$work/ran"
click_icon_for_menu 1 || fail "a left click maps no launcher menu the second time"
xdotool key Cyrillic_es Cyrillic_i
sleep 0.5
(($(popup_count) == 1)) || fail "typing opened a submenu"
import -window root "$work/typeahead-main-menu.png"
xdotool key Right
sleep 0.5
xdotool key Return
only_ran Монитор "«си», Right and Enter"
echo "ok: «си» highlighted «Система» beside «Сеть», Right opened it, Enter ran «Монитор»"
