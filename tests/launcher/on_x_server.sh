#!/usr/bin/env bash
# Runs a command on Qt's X11 platform on a private X server (Xvfb), for the
# widget tests whose subject differs there: the pop-up's pixels are memory
# shared with the server. Ends with 77 (skipped) when no X server can start.
# Usage: on_x_server.sh COMMAND [ARGUMENT...]
set -u
command -v Xvfb >/dev/null || exit 77
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for ((i = 0; i < 200; i++)); do
  [[ -s $dir/display ]] && break
  kill -0 "$server" 2>/dev/null || exit 77
  sleep 0.05
done
[[ -s $dir/display ]] || exit 77
mkdir -m 700 "$dir/runtime"
DISPLAY=":$(tr -d '\n' <"$dir/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$dir/runtime" "$@"
