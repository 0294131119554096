#!/usr/bin/env bash
# The program on one real desktop, started headless, used as its user would:
# the icon shows in the panel and is sharp; the launcher menu opens from the
# panel's click and an entry runs once; every service entry is reachable and
# works; minimise hides the window with no frame left and the service menu
# brings it back drawn where it was; «Выход» ends the program and the icon leaves.
# Usage: desktop_test.sh DESKTOP PATH_TO_VIKHRELIST (DESKTOP: see desktops.sh)
support="$(dirname "$0")/../../support"
source "$support/desktopsession.sh"
source "$support/desktops.sh"
desktop=$1
program=$2
icons="$(dirname "$0")/../../../packaging/icons"
pictures="$(dirname "$0")/../../../resources/pictures"

# flaw MESSAGE: a fault that leaves the next checks meaningful; the test goes
# on and fails at its end, so one run shows every fault of the desktop.
flaws=0
flaw() {
  before_failing
  echo "FAIL: $*" >&2
  flaws=$((flaws + 1))
}
# ok MESSAGE: ends a step, saying it passed only where none of its checks
# found a flaw: a step that failed shows its FAIL lines alone.
step_flaws=0
ok() {
  ((flaws > step_flaws)) || echo "ok: $*"
  step_flaws=$flaws
}

start_desktop "$desktop"
if [[ $session == x11 ]]; then
  source "$support/xdesktop.sh"
else
  source "$support/waylanddesktop.sh"
fi
# The desktop has drawn itself: the screen shows more than one colour (where
# the panel is opaque) and stays the same over a few screenshots (GNOME's
# indicators come in late).
stills=0
screen_still() {
  shoot before
  if { ! $panel_opaque || (($(convert "$work/before.png" -unique-colors -format '%w' info: 2>/dev/null || echo 0) > 1)); } &&
    [[ -e $work/previous.png ]] && compare -metric AE "$work/previous.png" "$work/before.png" null: 2>/dev/null; then
    stills=$((stills + 1))
  else
    stills=0
  fi
  mv "$work/before.png" "$work/previous.png"
  ((stills >= 3))
}
screenshots=true
shoot before || screenshots=false
# Under KWin the launcher menu is a small window the compositor places, which
# the menu checks below do not look for: there the menus are followed through
# what the program and KWin tell.
[[ $desktop != plasma-wayland ]] || screenshots=false
if $screenshots; then
  wait_for_screen 30 4 screen_still || fail "the desktop does not settle"
  mv "$work/previous.png" "$work/before.png"
fi

write_marker_menu
start_program "$program" "${program_env[@]}"

# --- the icon shows, sharp ----------------------------------------------------
# changed_rect A B: "X Y W H" of what differs between two screenshots.
changed_rect() {
  convert "$work/$1.png" "$work/$2.png" -compose difference -composite -threshold 0 \
    -format '%@' info: 2>/dev/null | awk -F '[x+]' '{ print $3, $4, $1, $2 }'
}
# The panel has drawn the icon: something small changed on the screen (the
# picture, and what the panel moved aside for it).
# Panels fade or grow a new icon in: what changed must stay still between two
# screenshots.
icon_drawn() {
  [[ ! -e $work/after.png ]] || mv "$work/after.png" "$work/previous.png"
  shoot after
  [[ -e $work/previous.png ]] && compare -metric AE "$work/previous.png" "$work/after.png" null: 2>/dev/null ||
    return 1
  read -r changed_x changed_y changed_w changed_h <<<"$(changed_rect before after)"
  ((changed_w > 4 && changed_h > 4 && changed_h <= 64)) || return 1
  # A picture drawn there, not only the panel's own icons moved aside for it
  # (seen still for a moment before the picture came): it brings colours the
  # place did not show.
  (($(comm -13 <(changed_colours before) <(changed_colours after) | wc -l) >= 2))
}
# changed_colours NAME: the colours of what changed, in screenshot NAME.
changed_colours() {
  convert "$work/$1.png" -crop "${changed_w}x$changed_h+$changed_x+$changed_y" +repage -unique-colors txt:- |
    awk 'NR > 1 { print $3 }' | sort -u
}
# Where in what changed one of the program's pictures shows, and how closely
# (icon_x, icon_y, icon_w, icon_h; icon_match, 0 for pixel for pixel): a
# picture the panel scaled to its size matches none closely.
find_icon() {
  local picture size best=1 match at
  convert "$work/after.png" -crop "${changed_w}x$changed_h+$changed_x+$changed_y" +repage "$work/changed.png"
  local background
  background=$(convert "$work/changed.png" -format '%[pixel:p{0,0}]' info:)
  for picture in "$pictures"/tray*.xpm "$icons"/vikhrelist-*.png; do
    size=$(identify -format '%w' "$picture")
    ((size <= changed_w && size <= changed_h)) || continue
    convert "$picture" -background "$background" -flatten "$work/picture.png"
    read -r match at <<<"$(compare -metric RMSE -dissimilarity-threshold 1 -subimage-search \
      "$work/changed.png" "$work/picture.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)) @ \([0-9]*,[0-9]*\).*/\1 \2/p')"
    [[ -n $match ]] && awk -v a="$match" -v b="$best" 'BEGIN { exit !(a < b) }' || continue
    best=$match
    icon_x=$((changed_x + ${at%,*}))
    icon_y=$((changed_y + ${at#*,}))
    icon_w=$size
    icon_h=$size
  done
  icon_match=$best
  [[ $best != 1 ]]
}
find_window
if [[ $tray == xembed ]]; then
  wait_for 10 x_icon_embedded || fail "the icon is not embedded in the panel"
else
  wait_for 10 sni registered "$app" || fail "the icon does not register with the panel"
fi
wait_for 10 window_hidden || fail "the window does not hide after start, though the icon is in the panel"
# The menu the program exports, if any, as the panel reads it (its shape does
# not change while the program runs).
read_exported() { exported=$(sni menu "$app" 2>/dev/null) || [[ $? == 3 ]]; }
exported=
if [[ $tray == sni ]]; then wait_for 5 read_exported || fail "the exported menu cannot be read"; fi
if $screenshots; then
  wait_for_screen 10 2 icon_drawn || fail "the panel does not draw the icon (what changed: ${changed_w-0}x${changed_h-0})"
  find_icon || fail "no picture of the program's in what changed (${changed_w}x$changed_h at $changed_x,$changed_y)"
  awk -v m="$icon_match" 'BEGIN { exit !(m <= 0.05) }' ||
    flaw "the icon is blurred: at $icon_x,$icon_y the closest picture, ${icon_w}x$icon_h, differs by $icon_match"
  ok "the icon shows (${icon_w}x$icon_h at $icon_x,$icon_y, differing by $icon_match)"
else
  ok "the icon registers (no screenshot on $desktop to see it drawn)"
fi

# --- the launcher menu, from the user's click -----------------------------------
# A shell that draws its menus itself (GNOME's) shows them only in a screenshot.
# (Its menus hang below the icon of its top bar: only there is compared, as
# windows elsewhere change when the focus moves.)
shell_menu_up() {
  [[ $desktop == gnome-* ]] || return 1
  shoot menu
  local below="200x60+$((icon_x + icon_w - 200))+$((icon_y + icon_h + 8))" differing
  convert "$work/at-rest.png" -crop "$below" +repage "$work/below-at-rest.png"
  convert "$work/menu.png" -crop "$below" +repage "$work/below-menu.png"
  differing=$(compare -metric AE "$work/below-at-rest.png" "$work/below-menu.png" null: 2>&1 || true)
  ((${differing%.*} > 2000))
}
# A menu is up once one shows that was not up at rest.
# Where nothing shows the menus (no screenshots, no windows), the panel's own
# is taken to be up once the click is sent.
menu_up() {
  ! $screenshots || [[ -n $(comm -13 <(sort <<<"$menus_at_rest") <(menus | sort)) ]] || shell_menu_up
}
no_menu() { ! $screenshots || ! menu_up; }
click_for_menu() {
  menus_at_rest=$(menus)
  ! $screenshots || shoot at-rest
  press_until "$1" 2 menu_up press_icon
}
# choose KEYS LABEL...: picks the entry in the menu the click opened. In the
# program's own menu the keys walk to it; in a menu the panel drew from the
# exported one, the panel sends the entry the user picks.
#   GNOME's shell draws the exported menu and takes keys like a user's: each
# submenu opens inline under its entry (Return), and Down walks on from there.
shell_keys() {
  local top=$1 entry=${2-}
  awk -v top="$top" -v entry="$entry" '
    /^-----$/ { next }
    /^[^ ]/ { ++at; if ($0 == top) { for (i = 0; i < at; ++i) printf "Down "; printf "Return "; inside = 1 } else inside = 0; below = 0; next }
    inside && /^  [^ ]/ && $0 != "  -----" { ++below; if (substr($0, 3) == entry) { for (i = 0; i < below; ++i) printf "Down "; print "Return" } }' <<<"$exported"
}
choose() {
  local keys=$1
  shift
  if [[ $desktop == gnome-* ]]; then
    keys=$(shell_keys "$@")
    [[ -n $keys ]] || fail "the exported menu has no entry $*"
    # shellcheck disable=SC2086
    press_keys $keys
  elif popup_shown; then
    # shellcheck disable=SC2086
    press_keys $keys
  else
    [[ -n $exported ]] || fail "a menu opens, but neither the program's nor one it exports"
    press_keys Escape
    wait_for 5 no_menu || fail "the panel's menu does not close"
    sni pick "$app" "$@" || fail "the exported menu has no entry $*"
  fi
}

click_for_menu 1 || fail "a left click on the icon opens no menu"
! $screenshots || shoot launcher-menu
choose "Down Right Return" Tools Mark
wait_for 5 marker_ran || fail "choosing Tools / Mark did not run its command"
wait_for 5 no_menu || fail "the menu stays open after the choice"
sleep 0.5
(($(marker_runs) == 1)) || flaw "the entry ran $(marker_runs) times"
ok "a left click opens the launcher menu, and its entry runs"

# --- the service menu, from the user's right click --------------------------------
# The program's own service menu, or «Сервис» in the one menu the panel draws.
service_entries=("О программе" "Настройка" "Выход")
service() {
  local entry=$1 index
  click_for_menu 3 || fail "a right click on the icon opens no menu"
  for index in "${!service_entries[@]}"; do [[ ${service_entries[index]} == "$entry" ]] && break; done
  if popup_shown && [[ $exported == *Сервис* ]]; then
    fail "the program pops up its own menu where the panel draws the exported one"
  fi
  # The exported menu holds the service entries under «Сервис» after the
  # launcher's, or alone at its top.
  local path=("$entry")
  if [[ $exported == *$'\nСервис'* || $exported == Сервис* ]]; then path=(Сервис "$entry"); fi
  choose "$(printf 'Down %.0s' $(seq 0 "$index")) Return" "${path[@]}"
}

service "О программе"
wait_for 5 window_shown || fail "\"О программе\" does not show the window"
wait_for 5 window_drawn || fail "the window shown by \"О программе\" is not drawn"
shown_at=$(window_place)
ok "\"О программе\" shows the window"

# --- minimising offered, maximising not ------------------------------------------
if actions=$(window_actions); then
  actions=$(tr -s ' \n' '  ' <<<"$actions")
  [[ " $actions " == *" MINIMIZE "* ]] || flaw "the window offers no minimise (offered: $actions)"
  [[ $actions != *MAXIMIZE* ]] || flaw "the window offers maximise (offered: $actions)"
  ok "the window offers minimise and not maximise"
else
  ok "(what the title bar offers is not readable on $desktop)"
fi

# --- minimise hides with no frame; the service menu brings it back -------------
minimise_window
wait_for 5 window_hidden || flaw "minimise leaves the window or its frame on the screen"
sleep 0.5
window_hidden || flaw "the minimised window came back by itself"
service "О программе"
if wait_for 5 window_shown; then
  wait_for 5 window_drawn || flaw "the window brought back is not drawn"
  [[ $(window_place) == "$shown_at" ]] || flaw "the window came back at $(window_place), not $shown_at"
else
  flaw "\"О программе\" does not bring the minimised window back"
fi
ok "minimise, then \"О программе\" brings the window back"

# Minimised the moment it is back (a quick user, or the program busy while
# the shell brought it back): it stays minimised. The program on Wayland
# shows anew a window the shell did not activate, but never one it did.
if [[ $desktop == gnome-wayland* ]]; then
  minimise_window
  wait_for 5 window_hidden || flaw "minimise leaves the window or its frame on the screen"
  service "О программе"
  wait_for 5 window_shown || flaw "\"О программе\" does not bring the minimised window back"
  minimise_window
  if wait_for 5 window_hidden; then
    sleep 1
    window_hidden || flaw "the window minimised as soon as it came back comes back by itself"
  else
    flaw "minimise as soon as the window is back leaves it on the screen"
  fi
  ok "minimised as soon as it is back, the window stays minimised"
fi

# «Настройка» shows the window too (at its settings page).
minimise_window
wait_for 5 window_hidden || flaw "minimise leaves the window or its frame on the screen the second time"
service "Настройка"
wait_for 5 window_shown || flaw "\"Настройка\" does not bring the minimised window back"
! $screenshots || shoot settings
ok "\"Настройка\" shows the window"

# --- «Выход» ends the program, and the icon leaves ---------------------------------
service "Выход"
ended_well
if [[ $tray == xembed ]]; then
  ! x_icon_embedded || flaw "the icon stays in the panel"
else
  # Gone from the panel: the picture is no longer where it was drawn.
  icon_gone() {
    ! sni registered "$app" 2>/dev/null || return 1
    $screenshots || return 0
    shoot gone
    convert "$work/gone.png" -crop "${icon_w}x$icon_h+$icon_x+$icon_y" +repage "$work/gone-icon.png"
    convert "$work/after.png" -crop "${icon_w}x$icon_h+$icon_x+$icon_y" +repage "$work/shown-icon.png"
    ! compare -metric AE -fuzz 15% "$work/gone-icon.png" "$work/shown-icon.png" null: 2>/dev/null
  }
  wait_for 10 icon_gone || flaw "the panel still shows the icon"
fi
ok "\"Выход\" ends the program with status 0, and the icon leaves"
((flaws == 0)) || fail "$flaws faults on $desktop"
