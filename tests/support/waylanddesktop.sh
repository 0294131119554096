# Sourced after desktopsession.sh and desktops.sh by the desktop test on a
# Wayland desktop: what it asks of the session, where no X tool reaches.

gnome_input="$(dirname "${BASH_SOURCE[0]}")/gnomeinput.py"
source "$(dirname "${BASH_SOURCE[0]}")/xwindows.sh"
popup_shown() { return 1; }
menus() { true; }

if [[ $desktop == gnome-wayland* ]]; then
  # One remote-desktop session of the shell's, driven through two fifos.
  mkfifo "$work/input-commands" "$work/input-replies"
  spawn input.log /usr/bin/python3 "$gnome_input" "$work/input-commands" "$work/input-replies" $screen
  exec 5>"$work/input-commands" 6<"$work/input-replies"
  gnome_do() {
    local reply
    echo "$*" >&5
    read -r -t 20 reply <&6 || fail "the shell does not answer \"$*\""
    [[ $reply == ok ]] || fail "the shell refuses \"$*\": $reply"
  }
  shoot() { gnome_do shot "$work/$1.png"; }
  press_icon() {
    gnome_do move $((icon_x + icon_w / 2)) $((icon_y + icon_h / 2))
    gnome_do click "$1"
  }
  press_keys() {
    local key
    for key in "$@"; do gnome_do key "$key"; done
  }
  # Windows show only in screenshots: what differs from the empty desktop
  # below the top bar is the window.
  window_rect_shown() {
    shoot window
    convert "$work/before.png" "$work/window.png" -crop "${screen% *}x$((${screen#* } - 40))+0+40" \
      -compose difference -composite -threshold 0 -format '%@' info: 2>/dev/null |
      awk -F '[x+]' '$1 > 100 && $2 > 100 { print $3, $4 + 40, $1, $2 }'
  }
  find_window() { :; }
  window_shown() { [[ -n $(window_rect_shown) ]]; }
  window_hidden() { ! window_shown; }
  window_place() { window_rect_shown; }
  window_drawn() {
    local x y w h
    read -r x y w h <<<"$(window_rect_shown)"
    [[ -n $w ]] && (($(convert "$work/window.png" -crop "${w}x$h+$x+$y" -unique-colors -format '%w' info:) > 16))
  }
  minimise_window() { gnome_do key Super_L h; }
  # Through XWayland the shell tells on the window what it offers. A Wayland
  # window has Qt's own title bar, whose buttons nothing here can read; with
  # XWayland there, the window must not be one.
  window_actions() {
    [[ -n ${DISPLAY-} ]] || return 1
    local id
    if id=$(main_window); then
      allowed_actions "$id"
    else
      echo "MINIMIZE MAXIMIZE (Qt's own title bar: the window went to Wayland)"
    fi
  }
else
  # Plasma: KWin's scripting reports and changes the program's window, and
  # KWin takes the screenshots.
  kwin_script() {
    local tag="run$RANDOM$RANDOM"
    printf '%s\n' "var tag = '$tag', pid = $app;" "$1" >"$work/$tag.js"
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
      --method org.kde.kwin.Scripting.loadScript "$work/$tag.js" "$tag" >/dev/null
    gdbus call --session --dest org.kde.KWin --object-path /Scripting --method org.kde.kwin.Scripting.start >/dev/null
    wait_for 5 grep -q "js: $tag" "$work/kwin.log" || fail "KWin does not run its script"
    sed -n "s/^js: $tag done//p; s/^js: $tag //p" "$work/kwin.log" | grep -v '^$' || true
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
      --method org.kde.kwin.Scripting.unloadScript "$tag" >/dev/null
  }
  # "MINIMISED X Y W H" of the program's window, nothing when it has none.
  kwin_window() {
    kwin_script 'workspace.clientList().forEach(function (c) {
      if (c.pid == pid) print(tag, c.minimized, c.frameGeometry.x, c.frameGeometry.y,
                              c.frameGeometry.width, c.frameGeometry.height); });
      print(tag + " done");'
  }
  shoot() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/kwinshot.py" "$work/$1.png"; }
  # Plasma's tray sends a left click as Activate; on a right click it draws
  # the exported menu itself.
  press_icon() { if (($1 == 1)); then sni click "$app" Activate 0 0; fi; }
  press_keys() { :; }
  find_window() { :; }
  window_shown() { [[ $(kwin_window) == false* ]]; }
  window_hidden() { ! window_shown; }
  window_place() { kwin_window | cut -d' ' -f2-; }
  window_drawn() { return 0; }
  # What KWin lets the user do with the window.
  window_actions() {
    local flags
    read -r -a flags <<<"$(kwin_script 'workspace.clientList().forEach(function (c) {
      if (c.pid == pid) print(tag, c.minimizable, c.maximizable); });
      print(tag + " done");')"
    ((${#flags[@]} == 2)) || return 1
    [[ ${flags[0]} != true ]] || echo MINIMIZE
    [[ ${flags[1]} != true ]] || echo MAXIMIZE
  }
  minimise_window() {
    kwin_script 'workspace.clientList().forEach(function (c) { if (c.pid == pid) c.minimized = true; });
      print(tag + " done");' >/dev/null
  }
fi
