#!/usr/bin/env bash
# The icon at twice the density, on a real desktop set to scale 2: the panel
# draws it from a picture made for the size it draws (a handful of colours in
# its square, where an enlarged picture has dozens); a classic notification
# area gives it a full slot of its own; the exported menu offers its pictures
# at twice their size.
# Usage: scale2_test.sh DESKTOP PATH_TO_VIKHRELIST
#   DESKTOP: gnome-xorg, gnome-wayland (the monitor at scale 2), xfce (the
#   panel at GDK_SCALE=2, X programs told Xft.dpi 192), plasma-x11 (Qt's
#   scale of 2 for the whole session, as Plasma sets it), plasma-wayland
#   (KWin's screen at scale 2), lxqt (QT_SCALE_FACTOR=2
#   for the whole session), trayer or
#   tint2 (the program alone at QT_SCALE_FACTOR=2)
# On GNOME under Wayland the program is an X program at scale 1 (GNOME scales
# X programs itself), and its menu's pictures are still sent at scale 2.
support="$(dirname "$0")/../../support"
here="$(dirname "$0")"
pictures="$here/../../../resources/pictures"
source "$support/desktopsession.sh"
source "$support/desktops.sh"
desktop=$1
program=$2

case "$desktop" in
  gnome-xorg | gnome-wayland)
    # The logical screen of the 1× tests, at twice the pixels.
    screen="2560 1600"
    start_desktop "$desktop"
    /usr/bin/python3 "$here/gnome_scale.py" 2 || fail "the shell takes no scale 2"
    # What GNOME's settings daemon tells X programs at scale 2 on Xorg.
    [[ $desktop != gnome-xorg ]] || xrdb -merge <<<'Xft.dpi: 192'
    ;;
  xfce)
    screen="2560 1600"
    # GTK's scale for the panel; for the program, what XFCE's settings tell X
    # programs at that scale.
    export GDK_SCALE=2
    start_desktop "$desktop"
    xrdb -merge <<<'Xft.dpi: 192'
    ;;
  plasma-x11)
    screen="2560 1600"
    # What Plasma's global scale of 2 tells every Qt program of the session.
    export QT_SCREEN_SCALE_FACTORS=2 PLASMA_USE_QT_SCALING=1
    start_desktop "$desktop"
    ;;
  plasma-wayland)
    # KWin's virtual screen at scale 2: 1280x800 for windows, twice the pixels.
    kwin_scale=2
    start_desktop "$desktop"
    ;;
  lxqt)
    screen="2560 1600"
    # LXQt's scale of 2 for every Qt program of the session.
    export QT_SCALE_FACTOR=2
    start_desktop "$desktop"
    ;;
  trayer | tint2)
    start_desktop "$desktop"
    program_env+=(QT_SCALE_FACTOR=2)
    ;;
  *) fail "no scale 2 for $desktop" ;;
esac
if [[ $session == x11 ]]; then
  source "$support/xdesktop.sh"
else
  source "$support/waylanddesktop.sh"
fi

# shoot_again NAME: a new screenshot NAME, the one it replaces kept as
# NAME-previous.
shoot_again() {
  [[ ! -e $work/$1.png ]] || mv "$work/$1.png" "$work/$1-previous.png"
  shoot "$1"
}
# paused_unless COMMAND...: COMMAND's status, after a second's pause where it
# failed: the next screenshot comes a second or more after the last one.
paused_unless() {
  "$@" && return 0
  sleep 1
  return 1
}
# The screen is still: a screenshot the same as the one before it.
still() {
  shoot_again "$1"
  paused_unless compare -metric AE "$work/$1-previous.png" "$work/$1.png" null: 2>/dev/null
}
wait_for_screen 30 2 still before || fail "the desktop does not settle"

write_marker_menu
start_program "$program" "${program_env[@]}"
if [[ $tray == xembed ]]; then
  wait_for 10 x_icon_embedded || fail "the icon is not embedded in the panel"
else
  wait_for 10 sni registered "$app" || fail "the icon does not register with the panel"
fi
icon_pictures() { /usr/bin/python3 "$here/icon_pictures.py" "$@"; }

# The icon's square: where the tray picture's two reds show in what changed
# on the screen (framed in black, so that the square's edge is never taken for
# the background), the same in a screenshot and the one before it. Only the
# square must be still: the panel's clock beside it may turn a minute meanwhile.
icon_square() {
  shoot_again after
  paused_unless icon_square_still
}
icon_square_still() {
  [[ -e $work/after-previous.png ]] || return 1
  local changed
  changed=$(convert "$work/before.png" "$work/after.png" -compose difference -composite -threshold 0 \
    -format '%@' info:)
  [[ $changed == [1-9]* ]] || return 1
  convert "$work/after.png" -crop "$changed" +repage "$work/changed.png"
  read -r icon_w icon_h icon_x icon_y <<<"$(convert "$work/changed.png" -fuzz 20% -fill '#FF00FF' \
    -opaque '#E02020' -opaque '#900000' -fuzz 0 -fill black +opaque '#FF00FF' -bordercolor black -border 1 \
    -format '%@' info: | awk -F '[x+]' '{ print $1, $2, $3 - 1, $4 - 1 }')"
  ((icon_w >= 8 && icon_h >= 8)) || return 1
  local offset=${changed#*+}
  icon_x=$((icon_x + ${offset%+*}))
  icon_y=$((icon_y + ${offset#*+}))
  local square="${icon_w}x$icon_h+$icon_x+$icon_y"
  [[ $(compare -metric AE "$work/after.png[$square]" "$work/after-previous.png[$square]" null: 2>&1) == 0 ]]
}
wait_for_screen 20 2 icon_square || fail "the panel draws no icon"
colours=$(convert "$work/after.png" -crop "${icon_w}x$icon_h+$icon_x+$icon_y" +repage -unique-colors -format '%w' info:)
echo "the icon: ${icon_w}x$icon_h at $icon_x,$icon_y, $colours colours"
[[ $tray == xembed ]] || echo "offered: $(icon_pictures icon "$app" | tr '\n' ' ')"
((colours <= 6)) || fail "the icon is scaled: $colours colours in its square"
# Sharp is not enough: a picture enlarged pixel for pixel is sharp too. The
# square must be the picture drawn for its size (GNOME dims it a little).
((icon_w == icon_h)) || fail "the icon's square is ${icon_w}x$icon_h"
# A status-notifier panel at scale 2 draws its icons at twice their size; a
# classic notification area not scaled itself keeps its slot.
[[ $tray == xembed ]] || ((icon_w >= 32)) || fail "the icon is drawn at $icon_w pixels, a size of scale 1"
picture="$pictures/tray-$icon_w.xpm"
((icon_w != 16)) || picture="$pictures/tray.xpm"
[[ -e $picture ]] || fail "the panel draws the icon at $icon_w pixels, for which no picture is drawn"
convert "$work/after.png" -crop "${icon_w}x$icon_h+$icon_x+$icon_y" +repage "$work/icon.png"
differing=$(compare -metric AE -fuzz 15% "$work/icon.png" "$picture" null: 2>&1 || true)
((${differing%.*} <= icon_w * icon_h / 50)) ||
  fail "the icon is not the picture drawn for ${icon_w} pixels: $differing pixels differ"
echo "ok: the icon is drawn sharp at scale 2, from the picture for its size"

if [[ $tray == xembed ]]; then
  read -r slot_x slot_y slot_w slot_h <<<"$(rect "$(x_icon_id)")"
  [[ "$slot_x $slot_y $slot_w $slot_h" == "$icon_x $icon_y $icon_w $icon_h" ]] ||
    fail "the picture, ${icon_w}x$icon_h at $icon_x,$icon_y, does not fill its slot, ${slot_w}x$slot_h at $slot_x,$slot_y"
  echo "ok: the picture fills the icon's slot"
  # The slot takes the clicks: the left one opens the launcher menu.
  x_click_icon 1
  wait_for 5 popup_shown || fail "a left click on the icon opens no menu"
  xdotool key Escape
  echo "ok: a left click on the slot opens the launcher menu"
else
  menu_pictures=$(icon_pictures menu "$app")
  [[ -n $menu_pictures ]] || fail "the exported menu has no pictures"
  small=$(grep -v '^32x32 ' <<<"$menu_pictures" || true)
  [[ -z $small ]] || fail "pictures of the exported menu not made for scale 2: $small"
  echo "ok: the exported menu's pictures are made for scale 2"
fi
