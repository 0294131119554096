# Sourced by the tests that read the program's windows on an X server (Xvfb,
# or XWayland under a Wayland desktop): what xwininfo and xprop tell of them.

# field ID NAME: a number that xwininfo gives for the window.
field() { xwininfo -id "$1" 2>/dev/null | awk -v name="$2" '$0 ~ name && !found { print $NF; found = 1 }'; }
map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ { print $3 }'; }
viewable() { [[ $(map_state "$1") == IsViewable ]]; }

# rect ID: "X Y W H" of the window on the screen.
rect() {
  echo "$(field "$1" 'Absolute upper-left X') $(field "$1" 'Absolute upper-left Y')" \
    "$(field "$1" 'Width') $(field "$1" 'Height')"
}

# program_windows yes|no: the program's shown windows that are (yes) or are
# not (no) override-redirect: its pop-ups and its icon, or its framed windows.
program_windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q "Override Redirect State: $1" && echo "$id"
  done
  true
}

# The main window: the program's window of the form's size, times form_scale
# where the program runs at a scale of its own (QT_SCALE_FACTOR).
main_window() {
  local id scale=${form_scale:-1}
  for id in $(xdotool search --pid "$app" 2>/dev/null); do
    [[ $(field "$id" Width) == $((407 * scale)) && $(field "$id" Height) == $((316 * scale)) ]] &&
      echo "$id" && return 0
  done
  return 1
}

# window_besides yes|no WIDTH: the first window the program shows of that
# kind (as program_windows) whose width is not WIDTH.
window_besides() {
  local id
  for id in $(program_windows "$1"); do
    [[ $(field "$id" Width) == "$2" ]] || { echo "$id" && return 0; }
  done
  return 1
}

# The error box: a shown window of the program that is neither a pop-up nor
# the main window; error_box_id gives its id.
error_box_id() { window_besides no 407; }
error_box() { error_box_id >/dev/null; }
no_error_box() { ! error_box; }

# allowed_actions ID: what the window manager lets the user do with the
# window, one word each (MINIMIZE, MAXIMIZE_HORZ, ...).
allowed_actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed 's/.*=//; s/_NET_WM_ACTION_//g; s/,/ /g'; }

# record_maps: from now on every map, unmap and reparent of a top-level window
# goes to $work/maps.log (xmaps.py), however briefly a window stays; a look at
# the screen now and then misses a window mapped between two looks.
record_maps() {
  spawn maps.log /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/xmaps.py"
  maps_listening() { grep -qsx ready "$work/maps.log"; }
  wait_for 10 maps_listening || fail "the record of the windows' maps does not start: $(tail -n 3 "$work/maps.log")"
}
# was_mapped ID: the window ID was mapped since record_maps.
was_mapped() { grep -q " map $1\$" "$work/maps.log"; }
# mapped_for ID: how long the window ID stayed mapped the first time, in ms.
mapped_for() {
  awk -v id="$1" '$2 == "map" && $3 == id && !since { since = $1 }
    $2 == "unmap" && $3 == id && since { printf "%d ms\n", ($1 - since) * 1000; exit }' "$work/maps.log"
}
