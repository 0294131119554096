#!/usr/bin/env bash
# The one-menu mode on a real Wayland panel: a headless sway with waybar's
# tray as the status-notifier host. The test reads the icon's menu over
# DBusMenu and clicks its entries as the panel does, and looks at the panel.
# Usage: panel_menu_wayland_test.sh PATH_TO_VIKHRELIST [host-later|scale2]
# With host-later the program starts before the panel: its window must stay on
# the screen until the panel comes, and then hide as the icon appears. With
# scale2 the output is at scale 2, and the test ends once it has seen the icon.
# The panel must draw the icon from a picture made for its size (a handful of
# colours in its square, where a scaled one has dozens).
#
# sway refuses to run as root, so as root the session runs as the system user
# below (made here on first use); any other user runs it as itself. Everything
# the session reads is copied into a private folder that user owns, so the
# checkout may lie where it cannot look. The session runs in a process group of
# its own, which is what the test ends, and has a bus of its own that starts no
# services. VIKHRELIST_SHOT_DIR, when set, receives the screenshots.
set -euo pipefail

session_user=vikhrelist-wayland

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# The desktop itself did not come up, as tests/support/desktopsession.sh says
# it (the session cannot reach that file): such a test alone may run again.
desktop_down() {
  echo "DESKTOP DOWN: $*" >&2
  exit 75
}

# wait_for SECONDS COMMAND...: polls until COMMAND succeeds; the time is only an upper bound.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# --- outside: the folder, the user and the session's process group ----------

user_made() { getent passwd "$session_user" >/dev/null; }
make_user() {
  user_made || useradd --system --no-create-home --home-dir /nonexistent \
    --shell /usr/sbin/nologin "$session_user" 2>/dev/null
}
# Tests running side by side may race to make it; useradd fails while another holds the lock.
ensure_session_user() {
  wait_for 10 make_user || user_made || fail "cannot make the user $session_user"
}

write_session_files() {
  mkdir -m 700 "$work/run" "$work/home" "$work/app" "$work/shots"
  cp "$program" "$work/app/vikhrelist"
  cp "${BASH_SOURCE[0]}" "$work/session.sh"

  cat >"$work/sway.config" <<'SWAY'
output HEADLESS-1 resolution 1024x768
xwayland disable
SWAY
  cat >"$work/bar.json" <<'BAR'
{ "layer": "top", "position": "top", "height": 26, "modules-right": ["tray"] }
BAR
  # A session bus like the desktop's, listening in the private runtime folder,
  # without service folders: nothing is started behind the test's back.
  cat >"$work/bus.conf" <<BUS
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work/run</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
BUS

  # Two markers: an item inside a main menu and one at the top level.
  local name
  for name in mark top; do
    printf '#!/bin/sh\ntouch "%s"\n' "$work/$name.ran" >"$work/app/$name"
    chmod +x "$work/app/$name"
  done
  # "-" first in its menu is not shown; "&" marks an accelerator, "&&" shows
  # one "&", "_" is shown as it stands.
  cat >"$work/app/lunki.ini" <<INI
[mainlist]
p0=Tools
p1=&Игры
p2=Пусто
[-]
item=0
[Mark]
comand=$work/app/mark
icon=39
item=0
[Сапер]
icon=19
item=1
[Tom && Jerry]
item=1
[my_notes]
comand=$work/app/top
icon=40
item=-1
INI
}

# A build with the sanitizers runs the program with the options of the whole
# test run; the leak suppressions are copied where the session can read them,
# with what the Wayland platform and Qt's D-Bus tray (its interface
# descriptions) allocate once and keep as long as the process. Mesa's software
# driver, which Qt loads for OpenGL, leaks too and is unloaded before the leak
# check, beyond any suppression; the program draws no OpenGL, so there it is
# left out.
pass_sanitizer_options() {
  local name
  for name in ASAN_OPTIONS UBSAN_OPTIONS; do
    if [[ -n ${!name-} ]]; then sanitizer_options+=("$name=${!name}"); fi
  done
  if [[ -n ${ASAN_OPTIONS-} ]]; then sanitizer_options+=(QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none); fi
  [[ -n ${LSAN_OPTIONS-} ]] || return 0
  local options=$LSAN_OPTIONS
  if [[ $options =~ (^|:)suppressions=([^:]*) ]]; then
    cat "${BASH_REMATCH[2]}" >"$work/lsan.supp"
    options=${options/suppressions=${BASH_REMATCH[2]}/suppressions=$work/lsan.supp}
  else
    options+=":suppressions=$work/lsan.supp"
  fi
  printf '%s\n' 'leak:libQt6DBus' 'leak:libQt6WaylandClient' 'leak:libwayland-client' \
    'leak:libxkbcommon' >>"$work/lsan.supp"
  sanitizer_options+=("LSAN_OPTIONS=$options")
}

end_session() {
  local status=$?
  if [[ -n ${session-} ]]; then
    kill -TERM -- "-$session" 2>/dev/null || true
    wait_for 5 group_gone || kill -KILL -- "-$session" 2>/dev/null || true
    wait "$session" 2>/dev/null || true
  fi
  if [[ -n ${work-} ]]; then
    rm -rf "$work/run"
    if ((status == 0 || status == 77)); then
      rm -rf "$work"
    else
      echo "kept for a look: $work" >&2
    fi
  fi
}
group_gone() { ! kill -0 -- "-$session" 2>/dev/null; }

outside() {
  program=$1
  local order=${2-}
  command -v sway >/dev/null || { echo "sway is not installed (scripts/setup installs it); skipping" >&2; exit 77; }
  local tool
  for tool in waybar swaymsg grim gdbus dbus-run-session compare python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup installs it)"
  done

  local as_user=()
  if (($(id -u) == 0)); then
    ensure_session_user
    work=$(mktemp -d /tmp/vikhrelist-wayland.XXXXXX)
    as_user=(setpriv "--reuid=$session_user" "--regid=$session_user" --init-groups --)
  else
    work=$(mktemp -d)
  fi
  trap end_session EXIT
  sanitizer_options=()
  pass_sanitizer_options
  # A trapped signal ends the wait for the session at once, so that it is ended too.
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  write_session_files
  if ((${#as_user[@]})); then chown -R "$session_user:" "$work"; fi

  cd "$work"
  setsid "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    LANG=C.UTF-8 "${sanitizer_options[@]}" dbus-run-session --config-file="$work/bus.conf" -- \
    bash "$work/session.sh" --in-session "$work" "$order" &
  session=$!
  local status=0
  wait "$session" || status=$?
  session=
  if [[ -n ${VIKHRELIST_SHOT_DIR-} ]]; then cp "$work"/shots/*.png "$VIKHRELIST_SHOT_DIR"/ 2>/dev/null || true; fi
  exit "$status"
}

# --- inside: compositor, panel, program, as the panel's user -----------------

started=()
ended() { [[ ! -e /proc/$1 ]] || grep -qs '^State:.*Z' "/proc/$1/status"; }
# Those started that still run as this shell's children: the id of one that
# ended is soon another process's, maybe another test's session.
still_running() {
  local pid
  for pid in "${started[@]}"; do
    ended "$pid" || ! grep -qsx "PPid:[[:space:]]*$$" "/proc/$pid/status" || echo "$pid"
  done
}
all_ended() { [[ -z $(still_running) ]]; }
end_inside() {
  local pids
  pids=$(still_running)
  [[ -n $pids ]] || return 0
  # shellcheck disable=SC2086
  kill $pids 2>/dev/null || true
  if ! wait_for 5 all_ended; then
    pids=$(still_running)
    # shellcheck disable=SC2086
    [[ -z $pids ]] || kill -KILL $pids 2>/dev/null || true
  fi
  wait 2>/dev/null || true
}

# A call on the session bus that cannot hang the test.
bus_call() { gdbus call --session --timeout 5 "$@"; }

watcher() {
  bus_call --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher "$@"
}
watcher_up() { watcher --method org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1; }
# The registered items as "BUS/PATH" lines.
registered_items() {
  watcher --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
    RegisteredStatusNotifierItems | grep -o "'[^']*'" | tr -d "'"
}
item_registered() { [[ -n $(registered_items) ]]; }
no_item_registered() { [[ -z $(registered_items) ]]; }

# The menu as GetLayout gives it, one entry a line in document order:
# depth, id, type, visible, label (as sent, with its "_" mnemonics).
layout_entries() {
  bus_call --dest "$item_bus" --object-path "$menu_path" \
    --method com.canonical.dbusmenu.GetLayout -- 0 -1 "@as ['type', 'label', 'visible']" |
    tee layout.txt | awk '
      # Walks the printed GVariant: "[" and "]" give the depth, "(N, {" opens an
      # entry, its properties run until the matching "}"; strings are read
      # whole, so that no bracket inside a label counts.
      {
        text = text $0 "\n"
      }
      END {
        depth = 0; n = length(text); in_entry = 0; braces = 0
        for (i = 1; i <= n; ++i) {
          c = substr(text, i, 1)
          if (c == "\047") {  # a quoted string
            s = ""
            for (++i; i <= n; ++i) {
              c = substr(text, i, 1)
              if (c == "\\") { ++i; s = s substr(text, i, 1); continue }
              if (c == "\047") break
              s = s c
            }
            # A property name is followed by its value: a string or a boolean
            # is kept, any other value is passed over as plain characters.
            if (in_entry) {
              rest = substr(text, i + 1)
              if (key != "") { value[key] = s; key = "" }
              else if (rest ~ /^: <\047/) key = s
              else if (match(rest, /^: <(true|false)>/)) {
                value[s] = substr(rest, 4, RLENGTH - 4); i += RLENGTH
              }
            }
            continue
          }
          if (!in_entry && c == "(" && match(substr(text, i), /^\([0-9]+, \{/)) {
            rest = substr(text, i + 1); id = rest; sub(/,.*/, "", id)
            i += RLENGTH - 1; in_entry = 1; braces = 1; key = ""
            delete value; value["visible"] = "true"; value["type"] = "standard"; value["label"] = ""
            continue
          }
          if (in_entry) {
            if (c == "{") ++braces
            else if (c == "}" && --braces == 0) {
              printf "%d\t%s\t%s\t%s\t%s\n", depth, id, value["type"], value["visible"], value["label"]
              in_entry = 0
            }
            continue
          }
          if (c == "[") ++depth
          else if (c == "]") --depth
        }
      }'
}

# What the panel shows: the visible entries, indented by level, "_" mnemonics
# taken away as the panel does ("__" is one "_"), separators as "-----".
shown_menu() {
  awk -F '\t' '
    $1 == 0 { next }
    { hidden[$1] = ($4 == "false") || ($1 > 1 && hidden[$1 - 1]) }
    hidden[$1] { next }
    {
      label = $5
      gsub(/__/, "\001", label); gsub(/_/, "", label); gsub(/\001/, "_", label)
      if ($3 == "separator") label = "-----"
      printf "%*s%s\n", 2 * ($1 - 1), "", label
    }' <<<"$entries"
}

# entry_id LABEL...: the id of the shown entry reached through those labels.
entry_id() {
  local path
  path=$(printf '%s\n' "$@" | paste -sd '/')
  awk -F '\t' -v want="$path" '
    $1 == 0 || $4 == "false" { next }
    {
      label = $5
      gsub(/__/, "\001", label); gsub(/_/, "", label); gsub(/\001/, "_", label)
      at[$1] = label; path = at[1]
      for (d = 2; d <= $1; ++d) path = path "/" at[d]
      if (path == want) { print $2; exit }
    }' <<<"$entries"
}

# click LABEL...: what the panel sends when the user picks that entry.
click() {
  local id
  id=$(entry_id "$@")
  [[ -n $id ]] || fail "the panel's menu has no entry $*"
  bus_call --dest "$item_bus" --object-path "$menu_path" \
    --method com.canonical.dbusmenu.Event -- "$id" clicked "<0>" 0 >/dev/null
}

# The panel's strip of a screenshot, to tell whether it draws an icon.
shoot_bar() { grim -g "0,0 1024x26" "$work/shots/$1.png"; }
bars_differ() {
  [[ $(compare -metric AE "$work/shots/$1.png" "$work/shots/$2.png" null: 2>&1 || true) != 0 ]]
}
bar_drawn() { shoot_bar empty-bar && bars_differ empty-bar black-bar; }
icon_drawn() { shoot_bar icon-bar && bars_differ icon-bar empty-bar; }
icon_gone() { shoot_bar after-bar && ! bars_differ after-bar empty-bar; }

# The icon's square in the panel's strip: where the tray picture's two reds
# show. A picture drawn for its size shows them and white, little else.
icon_sharp() {
  local square colours
  square=$(convert shots/icon-bar.png -alpha off -fuzz 20% -fill '#FF00FF' -opaque '#E02020' -opaque '#900000' \
    -fuzz 0 -fill black +opaque '#FF00FF' -format '%@' info:)
  [[ $square == [1-9]* ]] || fail "no tray picture in the panel"
  colours=$(convert shots/icon-bar.png -alpha off -crop "$square" +repage -unique-colors -format '%w' info:)
  echo "the icon: $square, $colours colours"
  ((colours <= 6)) || fail "the icon is scaled: $colours colours in its square"
  echo "ok: the icon is drawn sharp"
}

program_ended() { ended "$app"; }
# A window of the program's on the compositor's screen.
# grep reads the whole tree, which is longer than a pipe's write: stopping at
# the match would fail the pipeline under pipefail.
window_shown() { swaymsg -t get_tree 2>/dev/null | grep "\"pid\": $app," >/dev/null; }
no_window() { ! window_shown; }

start_program() {
  XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway app/vikhrelist >vikhrelist.log 2>&1 &
  app=$!
  started+=("$app")
}

inside() {
  work=$1
  local order=${2-}
  trap end_inside EXIT
  cd "$work"

  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c sway.config >sway.log 2>&1 &
  local sway=$!
  started+=("$sway")
  wayland_socket() { compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]" >/dev/null; }
  sway_settled() { wayland_socket || ended "$sway"; }
  wait_for 20 sway_settled || true
  if ! wayland_socket; then
    tail -n 20 sway.log >&2
    desktop_down "sway starts no headless output"
  fi
  WAYLAND_DISPLAY=$(basename "$(compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]" | head -n 1)")
  SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" | head -n 1)
  export WAYLAND_DISPLAY SWAYSOCK

  if [[ $order == scale2 ]]; then
    swaymsg output '*' scale 2 >/dev/null || fail "sway takes no scale 2"
  fi
  grim -g "0,0 1024x26" shots/black-bar.png || fail "grim cannot take a screenshot"
  if [[ $order == host-later ]]; then
    start_program
    wait_for 10 window_shown || fail "the window does not show at start"
    # Well past the start-up's hiding, which a missing tray holds back.
    sleep 0.5
    window_shown || fail "the window hid with no tray to bring it back from"
    echo "ok: with no panel yet the window stays"
  fi
  waybar -c bar.json >waybar.log 2>&1 &
  started+=($!)
  wait_for 20 watcher_up || desktop_down "waybar's tray does not serve a StatusNotifierWatcher"
  wait_for 20 bar_drawn || desktop_down "waybar draws no panel"

  [[ $order == host-later ]] || start_program

  # --- the icon registers with the panel, which draws it ---------------------
  wait_for 20 item_registered || fail "the icon does not register with the panel"
  local item
  item=$(registered_items | head -n 1)
  item_bus=${item%%/*}
  local item_path=/${item#*/}
  menu_path=$(bus_call --dest "$item_bus" --object-path "$item_path" \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu |
    grep -o "'/[^']*'" | tr -d "'")
  [[ -n $menu_path ]] || fail "the icon offers the panel no menu"
  if [[ $order == host-later ]]; then
    # The icon may have come before the panel's empty strip was taken.
    wait_for 10 no_window || fail "the window does not hide once the panel came"
    grim -g "0,0 1024x26" shots/icon-bar.png
    bars_differ icon-bar black-bar || fail "the panel does not draw the icon"
    echo "ok: the panel that came shows the icon, and the window hides"
  else
    wait_for 10 icon_drawn || fail "the panel does not draw the icon"
  fi
  grim shots/panel.png
  echo "ok: the icon registers, and the panel draws it"
  icon_sharp
  [[ $order != scale2 ]] || return 0

  # --- the one menu, as the panel reads it before it opens -------------------
  bus_call --dest "$item_bus" --object-path "$menu_path" \
    --method com.canonical.dbusmenu.AboutToShow 0 >/dev/null
  entries=$(layout_entries)
  local expected
  expected=$(
    cat <<'MENU'
Tools
  Mark
Игры
  Сапер
  Tom & Jerry
Пусто
my_notes
-----
Сервис
  О программе
  Настройка
  Выход
MENU
  )
  diff <(echo "$expected") <(shown_menu) >&2 || fail "the panel's menu is not the launcher's entries and \"Сервис\""
  echo "ok: the panel's menu holds the launcher's entries, then \"Сервис\""

  # --- the panel's clicks ------------------------------------------------------
  click Tools Mark
  wait_for 10 test -e mark.ran || fail "\"Tools\" / \"Mark\" did not run its command"
  click my_notes
  wait_for 10 test -e top.ran || fail "\"my_notes\" did not run its command"
  echo "ok: the panel's clicks run the launcher's commands"

  wait_for 10 no_window || fail "the window does not hide after start"

  # A left click reaches the program, which has no window to pop a menu from:
  # the launcher menu comes as a window of its own, floated at its own size,
  # and a second click closes it.
  activate() {
    bus_call --dest "$item_bus" --object-path "$item_path" \
      --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
  }
  launcher_floats() {
    swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def nodes(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from nodes(child)
pid = int(sys.argv[1])
menus = [n for n in nodes(json.load(sys.stdin))
         if n.get("type") == "floating_con" and n.get("pid") == pid and n["rect"]["width"] < 400]
sys.exit(0 if len(menus) == 1 else 1)' "$app"
  }
  activate
  wait_for 10 launcher_floats || fail "a left click shows no launcher menu"
  grim shots/launcher.png
  activate
  wait_for 10 no_window || fail "a second left click leaves the launcher menu up"
  echo "ok: a left click opens the launcher menu, a second one closes it"
  click Сервис "О программе"
  wait_for 10 window_shown || fail "\"Сервис\" / \"О программе\" shows no window"
  grim shots/about.png
  echo "ok: \"О программе\" shows the window"

  click Сервис Выход
  wait_for 10 program_ended || fail "\"Сервис\" / \"Выход\" does not end the program"
  wait "$app" || fail "the program ended with status $?"
  wait_for 10 no_item_registered || fail "the icon stays registered with the panel"
  if [[ $order == host-later ]]; then
    icon_gone() { shoot_bar after-bar && bars_differ after-bar icon-bar; }
  fi
  wait_for 10 icon_gone || fail "the panel still draws the icon"
  echo "ok: \"Выход\" ends the program, and the icon leaves the panel"
}

if [[ ${1-} == --in-session ]]; then
  inside "$2" "${3-}"
else
  outside "$1" "${2-}"
fi
