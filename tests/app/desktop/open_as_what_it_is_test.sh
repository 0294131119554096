#!/usr/bin/env bash
# Opening as a user would, on a private X server with a tray host, the program
# started from a folder that PATH names as "." and that holds an opener of its
# own: a text file with the execute bit goes to the opener found in PATH's
# absolute folders, not the planted one, and is not run; a .desktop file starts
# what it describes, in its Path and with its field codes, GIO being loaded only
# then; a .desktop file without Exec says why in the error box; a link opens
# its address.
# Usage: open_as_what_it_is_test.sh PATH_TO_VIKHRELIST
source "$(dirname "$0")/../../support/xsession.sh"
program=$1

mkdir "$work/bin" "$work/here" "$work/Рабочий стол"
# The opener the program must use, and the one it must not.
cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
echo "\$1" >"$work/handed.tmp" && mv "$work/handed.tmp" "$work/handed"
OPENER
cat >"$work/here/xdg-open" <<PLANTED
#!/bin/sh
echo "\$0" >>"$work/planted"
PLANTED
cat >"$work/app/record" <<RECORD
#!/bin/sh
{ pwd; echo "\$@"; } >"$work/record.tmp" && mv "$work/record.tmp" "$work/entry.ran"
RECORD
printf 'echo ran >>"%s/notes.ran"\n' "$work" >"$work/заметки.txt"
chmod 755 "$work/bin/xdg-open" "$work/here/xdg-open" "$work/app/record" "$work/заметки.txt"
entry="$work/Рабочий стол/Проба.desktop"
printf '[Desktop Entry]\nType=Application\nName=Проба\nExec="%s" %%c %%k\nPath=%s\n' \
  "$work/app/record" "$work/bin" >"$entry"
printf '[Desktop Entry]\nType=Application\nName=Сломан\n' >"$work/Сломан.desktop"
printf '[Desktop Entry]\nType=Link\nName=Сайт\nURL=https://example.org/\n' >"$work/Сайт.desktop"
cat >"$work/app/lunki.ini" <<INI
[Заметки]
comand=$work/заметки.txt
item=-1
[Проба]
comand=$entry
item=-1
[Сломан]
comand=$work/Сломан.desktop
item=-1
[Сайт]
comand=$work/Сайт.desktop
item=-1
INI

gio_mapped() { grep -q 'libgio-2[.]0' "/proc/$app/maps"; }
handed() { [[ -e $work/handed ]]; }
entry_ran() { [[ -e $work/entry.ran ]]; }

cd "$work/here"
start_program "$program" PATH=".::$work/bin:$PATH"
wait_for 10 icon_embedded || fail "the icon is not embedded in the tray"
wait_until_hidden_after_start
! gio_mapped || fail "GIO is loaded before any .desktop file is opened"

# --- a text file with the execute bit opens in its application ---------------
click_icon_for_menu 1 || fail "a left click maps no launcher menu"
xdotool key Down Return
wait_for 10 handed || fail "the text file with the execute bit did not reach the opener"
[[ $(<"$work/handed") == file://*.txt ]] || fail "the opener got $(<"$work/handed")"
[[ ! -e $work/planted ]] || fail "the opener in the working folder ran"
[[ ! -e $work/notes.ran ]] || fail "the text file was run as a program"
no_error_box || fail "an error box for a text file that opened"
echo "ok: a text file with the execute bit goes to the opener from PATH's absolute folders"

# --- a .desktop file starts what it describes ----------------------------------
click_icon_for_menu 1 || fail "a left click maps no launcher menu for the .desktop file"
xdotool key Down Down Return
wait_for 10 entry_ran || fail "the .desktop file did not start its program"
[[ $(sed -n 1p "$work/entry.ran") == "$work/bin" ]] || fail "not run in its Path: $(<"$work/entry.ran")"
[[ $(sed -n 2p "$work/entry.ran") == "Проба $entry" ]] || fail "field codes: $(<"$work/entry.ran")"
gio_mapped || fail "GIO is not what started the .desktop file"
echo "ok: a .desktop file starts its Exec in its Path, with its field codes"

# --- one without Exec says why --------------------------------------------------
click_icon_for_menu 1 || fail "a left click maps no launcher menu for the broken .desktop file"
xdotool key Down Down Down Return
wait_for 10 error_box || fail "no error box for a .desktop file without Exec"
import -window root "$work/error-box.png"
xdotool key Return
wait_for 5 no_error_box || fail "the error box does not close"
[[ ! -e $work/planted ]] || fail "the opener in the working folder ran"
echo "ok: a .desktop file without Exec shows the error box"

# --- a link opens its address ---------------------------------------------------
rm "$work/handed"
click_icon_for_menu 1 || fail "a left click maps no launcher menu for the link"
xdotool key Down Down Down Down Return
wait_for 10 handed || fail "the link's address did not reach the opener"
[[ $(<"$work/handed") == https://example.org/ ]] || fail "the opener got $(<"$work/handed")"
echo "ok: a link opens its address"

click_icon_for_menu 3 || fail "a right click maps no service menu"
xdotool key Down Down Down Return
wait_for 5 ended || fail "\"Выход\" does not end the program"
wait "$app" || fail "the program ended with status $?"
