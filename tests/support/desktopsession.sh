# Sourced by the tests that start a real desktop: a private folder, home and
# runtime folder, buses and displays of their own. Every process started with
# spawn carries VIKHRELIST_TEST_RUN, and so does every service its bus starts
# for it; at exit each process that carries this run's mark is ended by its id,
# whoever started it.
# Sets: work (the private folder), mark (the run's mark).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/testshell.sh"

work=$(mktemp -d /tmp/vikhrelist-desktop.XXXXXX)
chmod 755 "$work"
mark=$(basename "$work")

# desktop_down REASON: ends the test because the desktop itself did not come up
# (its server, bus, window manager or panel), not for a fault of the program:
# such a test alone may run again. Its last line names the reason.
desktop_down_status=75
desktop_down() {
  echo "DESKTOP DOWN: $*" >&2
  exit "$desktop_down_status"
}

# The desktop's own processes that stand for the whole test (its X server, its
# compositor), as "PID NAME". One that ended while the program was used is
# the desktop gone down (a shell that crashed), not a check of the program
# failed: a failure then ends the test as DESKTOP DOWN, naming how it ended.
desktop_processes=()
# stands PID NAME: adds a process of the desktop's to those watched.
stands() { desktop_processes+=("$1 $2"); }
before_failing() {
  local entry pid status
  for entry in "${desktop_processes[@]}"; do
    pid=${entry%% *}
    [[ -e /proc/$pid ]] && ! grep -qs '^State:.*Z' "/proc/$pid/status" && continue
    status=0
    wait "$pid" 2>/dev/null || status=$?
    if ((status > 128)); then
      desktop_down "${entry#* } ended on signal SIG$(kill -l $((status - 128))) while the program was used"
    fi
    desktop_down "${entry#* } ended while the program was used"
  done
}

# Processes a test starts on its own, without spawn, to be ended with the run's.
started=()

# The processes alive that carry this run's mark, and those the test started
# that are still its children: the id of one that ended is soon another
# process's, another test's maybe, where many start at once.
# (An ended child waits as a zombie until it is reaped: it counts as gone.)
marked_processes() {
  process_runs() { grep -qs '^State:.*[^Z] (' "/proc/$1/status"; }
  local pid
  for pid in $(grep -lzx "VIKHRELIST_TEST_RUN=$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
    process_runs "$pid" && echo "$pid"
  done
  for pid in "${started[@]}"; do
    process_runs "$pid" && grep -qsx "PPid:[[:space:]]*$$" "/proc/$pid/status" && echo "$pid"
  done
  return 0
}
none_marked() { [[ -z $(marked_processes) ]]; }

end_run() {
  local status=$?
  local pids
  pids=$(marked_processes)
  if [[ -n $pids ]]; then
    # shellcheck disable=SC2086
    kill -TERM $pids 2>/dev/null || true
    if ! wait_for 5 none_marked; then
      pids=$(marked_processes)
      # shellcheck disable=SC2086
      [[ -z $pids ]] || kill -KILL $pids 2>/dev/null || true
    fi
  fi
  wait 2>/dev/null || true
  if ((status == 0 || status == 77)); then
    rm -rf "$work"
  else
    echo "kept for a look: $work" >&2
  fi
}
trap end_run EXIT

# spawn LOG COMMAND...: starts COMMAND in the background with the run's mark,
# its output in $work/LOG; sets spawned (its id).
spawn() {
  local log=$1
  shift
  env "VIKHRELIST_TEST_RUN=$mark" "$@" >"$work/$log" 2>&1 &
  spawned=$!
}

# A home, runtime and config folder nobody else uses.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS SESSION_MANAGER \
  QT_QPA_PLATFORM XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION \
  KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID

# An empty system bus that lets everyone in: GNOME's shell will not start
# without one.
start_system_bus() {
  cat >"$work/system-bus.conf" <<BUS
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$XDG_RUNTIME_DIR/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
BUS
  env "VIKHRELIST_TEST_RUN=$mark" dbus-daemon --config-file="$work/system-bus.conf" --fork \
    --print-pid=3 3>"$work/system-bus.pid" || desktop_down "the system bus does not start"
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/system_bus_socket"
}

# start_session_bus [SOCKET]: the session bus, which starts the desktop's
# services when they are asked for; it listens at $XDG_RUNTIME_DIR/SOCKET
# ("bus", where programs look for it when no address is given, by default).
# Whatever the session's services read (WAYLAND_DISPLAY, DISPLAY) is exported first.
start_session_bus() {
  DBUS_SESSION_BUS_ADDRESS=$(env "VIKHRELIST_TEST_RUN=$mark" dbus-daemon --session --fork \
    --address="unix:path=$XDG_RUNTIME_DIR/${1:-bus}" --print-address=1) || desktop_down "the session bus does not start"
  export DBUS_SESSION_BUS_ADDRESS
}

# start_xvfb WIDTH HEIGHT: a private X server; skips (77) when none is installed.
# Sets xvfb (its id). The number it prints is one whose abstract socket it
# holds, the one clients try first: no other server answers there while it
# runs. It never resets: a server resets when its last client leaves and drops
# each client that connected meanwhile, as the first one after the xdpyinfo
# that found it ready would be on a busy machine.
start_xvfb() {
  has_commands Xvfb xdpyinfo
  spawn xvfb.log Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp -noreset 3>"$work/display"
  xvfb=$spawned
  stands "$spawned" Xvfb
  wait_for 10 test -s "$work/display" || desktop_down "Xvfb does not start"
  export DISPLAY=":$(tr -d '\n' <"$work/display")"
  display_ready() { xdpyinfo >/dev/null 2>&1; }
  wait_for 10 display_ready || desktop_down "Xvfb does not answer"
}

# wait_for_window_manager NAME: waits until the manager just spawned (its log
# wm.log) owns the screen. One that ends first, on a display that stands, is a
# fault to look into, not a desktop slow to come up. Under a full machine a
# manager has been seen to take 20 s.
wait_for_window_manager() {
  local manager=$spawned
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wm_gone() { [[ ! -e /proc/$manager ]] || grep -qs '^State:.*Z' "/proc/$manager/status"; }
  wm_up_or_gone() { wm_running || wm_gone; }
  wait_for 60 wm_up_or_gone
  wm_running && return 0
  wm_gone && fail "$1 ended before it took the screen: $(tail -n 3 "$work/wm.log")"
  desktop_down "$1 does not take the screen"
}

# start_window_manager COMMAND...: an X window manager; ready once it owns the screen.
start_window_manager() {
  local name
  for name in "$@"; do [[ $name == env || $name == *=* ]] || break; done
  spawn wm.log "$@"
  wait_for_window_manager "$name"
}

# press_until BUTTON SECONDS CONDITION PRESS: PRESS BUTTON until CONDITION
# holds within SECONDS, a few times over: a click that comes while the X
# server still holds the grab of a menu just closed is lost, as it would be
# for a user that quick.
press_until() {
  local attempt
  for attempt in 1 2 3 4 5; do
    "$4" "$1"
    wait_for "$2" "$3" && return 0
  done
  return 1
}

# has_commands COMMAND...: skips (77) the test when one of them is not installed.
has_commands() {
  local command
  for command in "$@"; do
    command -v "$command" >/dev/null ||
      { echo "$command is not installed (scripts/setup installs it); skipping" >&2; exit 77; }
  done
}

# A menu file with one main menu "Tools" holding "Mark", whose command adds a
# line to $work/mark.ran each time it runs.
write_marker_menu() {
  mkdir -p "$work/app"
  printf '#!/bin/sh\necho ran >>"%s"\n' "$work/mark.ran" >"$work/app/mark"
  chmod +x "$work/app/mark"
  cat >"$work/app/lunki.ini" <<INI
[mainlist]
p0=Tools
[Mark]
comand=$work/app/mark
icon=39
item=0
INI
}
marker_runs() { [[ -e $work/mark.ran ]] && wc -l <"$work/mark.ran" || echo 0; }
marker_ran() { (($(marker_runs) > 0)); }

# start_program PROGRAM [ENV=VALUE...]: the program beside $work/app/lunki.ini,
# after the hook before_program when a helper defines one; sets app (its id).
start_program() {
  if declare -F before_program >/dev/null; then before_program; fi
  cp "$1" "$work/app/vikhrelist"
  shift
  spawn vikhrelist.log env "$@" "$work/app/vikhrelist"
  app=$spawned
}
ended() { [[ ! -e /proc/$app ]] || grep -qs '^State:.*Z' "/proc/$app/status"; }
# The program ended with status 0.
ended_well() {
  wait_for 10 ended || fail "the program does not end"
  local status=0
  wait "$app" || status=$?
  ((status == 0)) || fail "the program ended with status $status"
}

# leave_gnome_overview [VAR=VALUE...]: the shell starts in its overview, which
# covers the windows and takes the clicks; it is left once it has come. The
# variables are those the shell's bus is reached with.
leave_gnome_overview() {
  local reach=("$@")
  overview() {
    env "${reach[@]}" gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
      --method org.freedesktop.DBus.Properties."$@" 2>/dev/null
  }
  overview_is() { overview Get org.gnome.Shell OverviewActive | grep -q "$1"; }
  wait_for 20 overview_is true || true
  overview Set org.gnome.Shell OverviewActive '<false>' >/dev/null || true
  wait_for 10 overview_is false || desktop_down "the shell stays in its overview"
}
