#!/usr/bin/env bash
# What the end of a desktop test ends: each process it started, with spawn or
# on its own, and nothing else, though an id it noted of one that ended has
# since become another process's (many start at once, and ids come round
# within a minute).
# Usage: session_end_test.sh
set -euo pipefail
support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$support/testshell.sh"
work=$(mktemp -d)
stranger=
trap '[[ -z $stranger ]] || kill "$stranger" 2>/dev/null || true; rm -rf "$work"' EXIT

# Another's process: its shell has ended, so that it is nobody's child here.
(sleep 60 >/dev/null 2>&1 & echo $!) >"$work/stranger"
stranger=$(<"$work/stranger")

cat >"$work/session.sh" <<'SESSION'
source "$1/desktopsession.sh"
spawn marked.log sleep 60
echo "$spawned" >"$2/marked"
sleep 60 &
started+=($!)
echo "$!" >"$2/own"
# One it started that ended, whose id another process has taken since.
started+=("$3")
SESSION
bash "$work/session.sh" "$support" "$work" "$stranger" || fail "the session ends with status $?"

alive() { [[ -e /proc/$1 ]] && ! grep -qs '^State:.*Z' "/proc/$1/status"; }
for kind in marked own; do
  ! alive "$(<"$work/$kind")" || fail "the $kind process outlives the test"
done
echo "ok: what the test started, with spawn or on its own, ends with it"
alive "$stranger" || fail "the test's end ended another's process that had an id it noted"
echo "ok: another's process that has an id the test noted is left alone"
