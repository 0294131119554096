#!/usr/bin/env bash
# The desktop tests' own X server serves a client that connects the moment
# the last one leaves. A server that resets then drops it: so went the window
# manager or the program started right after the xdpyinfo that found the
# server ready, whenever a busy machine held the server back until both came.
# Here the server is held (stopped) while one client leaves and the next
# connects, so that it sees both at once.
# Usage: x_server_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../desktopsession.sh"
has_commands xprop
start_xvfb 640 480

# A client that stays until it is ended, as xdpyinfo does while it asks.
spawn first.log xprop -root -spy
first=$spawned
wait_for 10 test -s "$work/first.log" || fail "xprop does not read the root window"
kill -STOP "$xvfb"
stopped() { grep -qs '^State:.*T (stopped)' "/proc/$xvfb/status"; }
wait_for 10 stopped || fail "the server does not stop"
kill "$first"
wait "$first" || true
spawn second.log xprop -root
second=$spawned
# The next one has connected once the server's end of it waits to be accepted
# (state 02) on the display's socket.
waits_to_be_accepted() {
  awk -v socket="@/tmp/.X11-unix/X${DISPLAY#:}" '$6 == "02" && $8 == socket { found = 1 } END { exit !found }' \
    /proc/net/unix
}
connected=true
wait_for 10 waits_to_be_accepted || connected=false
kill -CONT "$xvfb"
$connected || fail "the next client does not connect"
status=0
wait "$second" || status=$?
((status == 0)) || fail "the client that connected as the last one left was dropped: $(cat "$work/second.log")"
echo "ok: a client that connects as the last one leaves is served"
