#!/usr/bin/env bash
# The icon at twice the density, on a real desktop set to scale 2: the panel
# draws it from a picture made for the size it draws (a handful of colours in
# its square, where an enlarged picture has dozens), and the exported menu
# offers its pictures at twice their size.
# Usage: scale2_test.sh DESKTOP PATH_TO_VIKHRELIST (DESKTOP: gnome-xorg)
support="$(dirname "$0")/../../support"
here="$(dirname "$0")"
source "$support/desktopsession.sh"
source "$support/desktops.sh"
desktop=$1
program=$2

case "$desktop" in
  gnome-xorg)
    # The logical screen of the 1× tests, at twice the pixels.
    screen="2560 1600"
    start_desktop "$desktop"
    /usr/bin/python3 "$here/gnome_scale.py" 2 || fail "the shell takes no scale 2"
    # What GNOME's settings daemon tells X programs at scale 2.
    xrdb -merge <<<'Xft.dpi: 192'
    shoot() { import -window root "$work/$1.png"; }
    ;;
  *) fail "no scale 2 for $desktop" ;;
esac

# The screen is still: two screenshots a second apart are the same.
still() {
  shoot "$1"
  sleep 1
  shoot "$1-again"
  compare -metric AE "$work/$1.png" "$work/$1-again.png" null: 2>/dev/null
}
wait_for 30 still before || fail "the desktop does not settle"

write_marker_menu
start_program "$program" "${program_env[@]}"
wait_for 10 sni registered "$app" || fail "the icon does not register with the panel"
icon_pictures() { /usr/bin/python3 "$here/icon_pictures.py" "$@"; }

# The icon's square: where the tray picture's reds show in what changed.
icon_square() {
  still after || return 1
  convert "$work/before.png" "$work/after.png" -compose difference -composite -threshold 0 \
    -format '%@' info: | grep -q '^[1-9]' || return 1
  read -r icon_w icon_h icon_x icon_y <<<"$(convert "$work/after.png" -fuzz 20% -fill '#FF00FF' -opaque '#E02020' \
    -opaque '#900000' -fuzz 0 -fill black +opaque '#FF00FF' -format '%@' info: | awk -F '[x+]' '{ print $1, $2, $3, $4 }')"
  ((icon_w >= 8 && icon_h >= 8))
}
wait_for 20 icon_square || fail "the panel draws no icon"
colours=$(convert "$work/after.png" -crop "${icon_w}x$icon_h+$icon_x+$icon_y" +repage -unique-colors -format '%w' info:)
echo "the icon: ${icon_w}x$icon_h at $icon_x,$icon_y, $colours colours; offered: $(icon_pictures icon "$app" | tr '\n' ' ')"
((colours <= 6)) || fail "the icon is enlarged: $colours colours in its square"
echo "ok: the icon is drawn sharp at scale 2"

menu_pictures=$(icon_pictures menu "$app")
[[ -n $menu_pictures ]] || fail "the exported menu has no pictures"
small=$(grep -v '^32x32 ' <<<"$menu_pictures" || true)
[[ -z $small ]] || fail "pictures of the exported menu not made for scale 2: $small"
echo "ok: the exported menu's pictures are made for scale 2"
