#!/usr/bin/env bash
# One press, one menu, on a private X server with a tray host at the top right:
# a double click or a second click on the icon runs nothing; the menus open
# beside the click; the service menu waits for the right button's release; a
# command that cannot be opened shows the error box; an empty launcher menu
# opens nothing and leaves the next click alone.
# Usage: one_press_test.sh PATH_TO_VIKHRELIST
source "$(dirname "$0")/../../support/xsession.sh"
program=$1

# The first entry of the launcher menu is an item whose command leaves a mark.
cat >"$work/app/mark" <<MARK
#!/bin/sh
echo ran >>"$work/mark.ran"
MARK
chmod +x "$work/app/mark"
cat >"$work/app/lunki.ini" <<INI
[Mark]
comand=$work/app/mark
item=-1
[Сломано]
comand=file:///no/such/file
item=-1
INI
# xdg-open's own way, whatever session the test runs in.
generic=(DESKTOP_SESSION= KDE_FULL_SESSION= GNOME_DESKTOP_SESSION_ID= MATE_DESKTOP_SESSION_ID=
  LXQT_SESSION_CONFIG=)
start_program "$program" "${generic[@]}"
wait_for 10 icon_embedded || fail "the icon is not embedded in the tray"
wait_until_hidden_after_start

icon_center() {
  local id
  id=$(icon_id)
  echo $(($(field "$id" 'Absolute upper-left X') + $(field "$id" 'Width') / 2)) \
    $(($(field "$id" 'Absolute upper-left Y') + $(field "$id" 'Height') / 2))
}
ran() { [[ -e $work/mark.ran ]]; }
# Gives the program time to act on what it was sent; nothing is awaited.
settle() { sleep 1; }
read -r cx cy <<<"$(icon_center)"

# --- a double click runs nothing ---------------------------------------------
xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 80 1
settle
! ran || fail "a double click on the icon ran the first entry"
if popup_shown; then xdotool key Escape; fi
wait_for 5 no_popup || fail "the launcher menu does not close"
echo "ok: a double click runs nothing"

# --- beside the click; a second click closes the menu and runs nothing -------
click_icon_for_menu 1 || fail "a left click maps no launcher menu"
menu=$(popup_id)
left=$(field "$menu" 'Absolute upper-left X')
top=$(field "$menu" 'Absolute upper-left Y')
right=$((left + $(field "$menu" 'Width')))
((right <= cx && top > cy)) ||
  fail "the menu ($left,$top)-($right) is not left of and below the click ($cx,$cy)"
import -window root "$work/launcher-menu.png"
click_icon 1
wait_for 5 no_popup || fail "a second click on the icon leaves the menu open"
settle
no_popup || fail "the second click opened the menu again"
! ran || fail "a second click on the icon ran an entry"
echo "ok: the menu opens beside the click; a second click closes it and runs nothing"

# --- a single click still opens the menu, and choosing still runs ------------
click_icon_for_menu 1 || fail "a left click maps no launcher menu after the second click"
xdotool key Down Return
wait_for 5 ran || fail "choosing the first entry did not run it"
wait_for 5 no_popup || fail "the launcher menu stays open after the choice"
(($(wc -l <"$work/mark.ran") == 1)) || fail "the entry ran more than once"
echo "ok: a single click opens the menu and choosing runs the entry once"

# --- the service menu at the right button's release --------------------------
xdotool mousemove "$cx" "$cy" mousedown 3
settle
no_popup || fail "the service menu opened while the right button was still down"
xdotool mouseup 3
wait_for 5 popup_shown || fail "releasing the right button maps no service menu"
xdotool key Escape
wait_for 5 no_popup || fail "the service menu does not close"
echo "ok: the service menu opens at the release"

# --- a command that cannot be opened shows the error box ---------------------
click_icon_for_menu 1 || fail "a left click maps no launcher menu before the broken entry"
xdotool key Down Down Return
wait_for 10 error_box || fail "no error box for a command that cannot be opened"
import -window root "$work/error-box.png"
xdotool key Return
wait_for 5 no_error_box || fail "the error box does not close"
echo "ok: a failed open shows the error box"

# --- Exit, then an empty launcher menu ----------------------------------------
click_icon_for_menu 3 || fail "a right click maps no service menu"
xdotool key Down Down Down Return
wait_for 5 ended || fail "\"Выход\" does not end the program"
wait "$app" || fail "the program ended with status $?"

printf '[mainlist]\n' >"$work/app/lunki.ini"
start_program "$program"
wait_for 10 icon_embedded || fail "the icon is not embedded in the tray the second time"
wait_until_hidden_after_start
read -r cx cy <<<"$(icon_center)"
click_icon 1
settle
no_popup || fail "an empty launcher menu maps a pop-up"
click_icon 3
wait_for 2 popup_shown || fail "the right click after an empty launcher menu was swallowed"
xdotool key Down Down Down Return
wait_for 5 ended || fail "\"Выход\" does not end the second program"
wait "$app" || fail "the second program ended with status $?"
echo "ok: an empty launcher menu opens nothing and leaves the next click alone"
