#!/usr/bin/env bash
# The real program, started under a file size limit smaller than its menu
# file, saves a changed caption as a user would: the save must fail with the
# error box, the program must go on running and the file must stay as it was.
# Usage: size_limit_test.sh PATH_TO_VIKHRELIST [SCREENSHOT]
source "$(dirname "$0")/../../support/xsession.sh"
program=$1
screenshot=${2:-}

# A 40 KB menu: one main menu and an item with a long command.
write_marker_menu
{
  printf '[Big]\ncomand='
  head -c 40000 /dev/zero | tr '\0' 'x'
  printf '\nicon=1\nitem=0\n'
} >>"$work/app/lunki.ini"
cp "$work/app/lunki.ini" "$work/before.ini"

# 20 blocks of 1 KB. The signal starts with its default action, whatever the
# caller had, so that only the program itself can keep it from killing.
start_window_manager openbox
cp "$program" "$work/app/vikhrelist"
(
  ulimit -f 20
  exec env --default-signal=XFSZ "$work/app/vikhrelist"
) >"$work/vikhrelist.log" 2>&1 &
app=$!
started+=("$app")

alive() { [[ -e /proc/$app ]] && ! grep -q '^State:.*Z' "/proc/$app/status"; }
# Windows of the program that are shown and are not pop-up menus or the icon.
shown_windows() { program_windows no; }
window_count() { shown_windows | wc -l; }
two_windows() { (($(window_count) >= 2)); }
one_window() { (($(window_count) == 1)); }
no_window() { (($(window_count) == 0)); }

wait_for 10 icon_embedded || fail "the icon is not embedded in the tray"

# The program catches the signal and does not ignore it: an ignored signal
# would stay ignored in the programs it starts.
signal_bit() { echo $((0x$(awk -v k="$1:" '$1 == k { print $2 }' "/proc/$app/status") >> ($(kill -l XFSZ) - 1) & 1)); }
(($(signal_bit SigCgt) == 1)) || fail "the program does not catch SIGXFSZ"
(($(signal_bit SigIgn) == 0)) || fail "the program ignores SIGXFSZ, and so would what it starts"
wait_for 5 no_window || fail "the window does not hide after start"

# "Настройка" from the service menu shows the settings page, wherever the
# window manager puts the window.
click_icon_for_menu 3 || fail "a right click maps no service menu"
xdotool key Down Down Return
wait_for 5 one_window || fail "\"Настройка\" does not show the window"
read -r left top _ <<<"$(rect "$(shown_windows)")"
click_at() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; }

# The first main menu, its caption changed, then «Сохранить».
click_at 30 46
sleep 0.3
click_at 313 66
xdotool key ctrl+a
xdotool type --delay 20 Games
click_at 313 267

wait_for 10 two_windows || {
  alive || fail "the program ended during the save (status: $(wait "$app"; echo $?))"
  fail "no error box after the save"
}
alive || fail "the program ended during the save"
[[ -z $screenshot ]] || import -window root "$screenshot"
cmp -s "$work/before.ini" "$work/app/lunki.ini" || fail "the file changed"
leftovers=$(find "$work/app" -name 'lunki.ini.*')
[[ -z $leftovers ]] || fail "a temporary file stayed: $leftovers"
echo "ok: the save failed with an error box, the program runs on, the file is as it was"

# The box goes with OK, and the program still answers the tray.
xdotool key Return
wait_for 5 one_window || fail "the error box does not close"
alive || fail "the program ended when the box closed"
