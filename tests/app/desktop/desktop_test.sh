#!/usr/bin/env bash
# The program on one real desktop, started headless, used as its user would:
# the icon shows in the panel and is sharp; the launcher menu opens from the
# panel's click and an entry runs once; every service entry is reachable and
# works; minimise hides the window with no frame left and the service menu
# brings it back drawn where it was; «Выход» ends the program and the icon leaves.
# Usage: desktop_test.sh DESKTOP PATH_TO_VIKHRELIST (DESKTOP: see desktops.sh)
support="$(dirname "$0")/../../support"
source "$support/desktopsession.sh"
source "$support/xdesktop.sh"
source "$support/desktops.sh"
desktop=$1
program=$2
icons="$(dirname "$0")/../../../packaging/icons"
pictures="$(dirname "$0")/../../../resources/pictures"

start_desktop "$desktop"
read -r screen_w screen_h <<<"$screen"
shoot() { import -window root "$work/$1.png"; }
shoot before

write_marker_menu
start_program "$program" "${program_env[@]}"

# --- the icon shows, sharp ----------------------------------------------------
# changed_rect A B: "X Y W H" of what differs between two screenshots.
changed_rect() {
  convert "$work/$1.png" "$work/$2.png" -compose difference -composite -threshold 0 \
    -format '%@' info: | awk -F '[x+]' '{ print $3, $4, $1, $2 }'
}
# The panel has drawn the icon: one small new picture in the screenshot.
icon_drawn() {
  shoot after
  read -r icon_x icon_y icon_w icon_h <<<"$(changed_rect before after)"
  ((icon_w > 4 && icon_w <= 64 && icon_h > 4 && icon_h <= 64))
}
# Sharp: the panel shows one of the program's pictures pixel for pixel, over
# what was there before; a picture scaled to the panel's size matches none.
sharp() {
  local picture box_w box_h box_x box_y differing
  for picture in "$pictures"/tray*.xpm "$icons"/vikhrelist-*.png; do
    read -r box_x box_y box_w box_h <<<"$(convert "$picture" -alpha extract -format '%@' info: 2>/dev/null |
      awk -F '[x+]' '{ print $3, $4, $1, $2 }')"
    if ((box_w == 0)); then read -r box_x box_y box_w box_h <<<"0 0 $(identify -format '%w %h' "$picture")"; fi
    ((box_w == icon_w && box_h == icon_h)) || continue
    convert "$work/before.png" "$picture" -geometry "+$((icon_x - box_x))+$((icon_y - box_y))" -composite \
      -crop "${icon_w}x$icon_h+$icon_x+$icon_y" +repage "$work/expected-icon.png"
    convert "$work/after.png" -crop "${icon_w}x$icon_h+$icon_x+$icon_y" +repage "$work/shown-icon.png"
    differing=$(compare -metric AE -fuzz 15% "$work/expected-icon.png" "$work/shown-icon.png" null: 2>&1 || true)
    ((${differing%.*} * 20 <= icon_w * icon_h)) && return 0
  done
  return 1
}
wait_for 10 main_window >/dev/null || fail "no main window"
window=$(main_window)
window_hidden() { hidden_without_frame "$window"; }
wait_for 10 window_hidden || fail "the window does not hide after start"
if [[ $tray == xembed ]]; then
  wait_for 10 x_icon_embedded || fail "the icon is not embedded in the panel"
else
  wait_for 10 sni registered "$app" || fail "the icon does not register with the panel"
fi
wait_for 10 icon_drawn || fail "the panel does not draw the icon (what changed: ${icon_w}x$icon_h)"
sharp || fail "the icon (${icon_w}x$icon_h at $icon_x,$icon_y) is not one of the program's pictures: scaled"
echo "ok: the icon shows, sharp (${icon_w}x$icon_h at $icon_x,$icon_y)"

# --- the launcher menu, from the user's click -----------------------------------
click_icon() { x_click $((icon_x + icon_w / 2)) $((icon_y + icon_h / 2)) "$1"; }
# Any menu up: an override-redirect window on the screen, the program's or the panel's.
menu_count() {
  local id count=0
  for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
    viewable "$id" && xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && count=$((count + 1))
  done
  echo "$count"
}
menus_at_rest=$(menu_count)
menu_up() { (($(menu_count) > menus_at_rest)); }
no_menu() { (($(menu_count) <= menus_at_rest)); }
# A click that comes while the X server still holds the grab of a menu just
# closed is lost, as it would be for a user that quick: click again, a few times.
click_for_menu() {
  local attempt
  for attempt in 1 2 3 4 5; do
    click_icon "$1"
    wait_for 2 menu_up && return 0
  done
  return 1
}

click_for_menu 1 || fail "a left click on the icon opens no menu"
shoot launcher-menu
xdotool key Down Right Return
wait_for 5 marker_ran || fail "choosing Tools / Mark did not run its command"
wait_for 5 no_menu || fail "the menu stays open after the choice"
sleep 0.5
(($(marker_runs) == 1)) || fail "the entry ran $(marker_runs) times"
echo "ok: a left click opens the launcher menu, and its entry runs once"

# --- the service menu, from the user's right click --------------------------------
# Where the program exports its menu, the panel draws it on a right click and
# sends the entry the user picks; elsewhere the program pops its own.
service_entries=("О программе" "Настройка" "Выход")
service() {
  local entry=$1 index
  click_for_menu 3 || fail "a right click on the icon opens no menu"
  if [[ $tray == sni ]] && sni menu "$app" 2>/dev/null | grep -qx 'Сервис'; then
    xdotool key Escape
    wait_for 5 no_menu || fail "the panel's menu does not close"
    sni pick "$app" Сервис "$entry" || fail "the exported menu has no \"Сервис\" / \"$entry\""
  else
    popup_shown || fail "the right click opens a menu, but not the program's service menu"
    for index in "${!service_entries[@]}"; do [[ ${service_entries[index]} == "$entry" ]] && break; done
    xdotool key $(printf 'Down %.0s' $(seq 0 "$index")) Return
  fi
}

service "О программе"
wait_for 5 viewable "$window" || fail "\"О программе\" does not show the window"
wait_for 5 drawn "$window" || fail "the window shown by \"О программе\" is not drawn"
read -r shown_at <<<"$(rect "$window")"
echo "ok: \"О программе\" shows the window"

# --- minimise hides with no frame; the service menu brings it back -------------
xdotool windowminimize "$window"
wait_for 5 window_hidden || fail "minimise leaves the window or its frame on the screen"
sleep 0.5
window_hidden || fail "the minimised window came back by itself"
service "Настройка"
wait_for 5 viewable "$window" || fail "\"Настройка\" does not bring the minimised window back"
wait_for 5 drawn "$window" || fail "the window brought back is not drawn"
[[ $(rect "$window") == "$shown_at" ]] || fail "the window came back at $(rect "$window"), not $shown_at"
shoot settings
echo "ok: minimise hides with no frame, \"Настройка\" brings the window back drawn in place"

# --- «Выход» ends the program, and the icon leaves ---------------------------------
service "Выход"
ended_well
if [[ $tray == xembed ]]; then
  ! x_icon_embedded || fail "the icon stays in the panel"
else
  icon_gone() { ! sni registered "$app" 2>/dev/null && shoot gone && [[ -z $(changed_rect before gone | awk '$3 > 1') ]]; }
  wait_for 10 icon_gone || fail "the panel still shows the icon"
fi
echo "ok: \"Выход\" ends the program with status 0, and the icon leaves"
