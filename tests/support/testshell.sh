# Sourced by the test scripts: how they fail and how they wait.

# fail MESSAGE...: ends the test, giving MESSAGE, after what the hook
# on_failure (where a helper defines one) records of that moment. Where a
# helper defines before_failing, it runs first, and may end the test itself.
fail() {
  if declare -F before_failing >/dev/null; then before_failing; fi
  echo "FAIL: $*" >&2
  if declare -F on_failure >/dev/null; then on_failure >&2 || true; fi
  exit 1
}

# wait_for SECONDS COMMAND...: polls until COMMAND succeeds; the time is only an upper bound.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# wait_for_screen SECONDS LOOKS COMMAND...: wait_for for a COMMAND that takes
# one screenshot each time and judges it with the LOOKS - 1 taken before it
# (the screen still across them). The SECONDS end for the first screenshot
# judged, the moment the screen was looked at, not for the last one's end:
# on a loaded machine a screenshot of a large screen takes seconds, which
# would leave a budget of a few looks, none of them late enough.
wait_for_screen() {
  local deadline=$((SECONDS + $1)) looks=$2 taken=()
  shift 2
  until taken+=("$SECONDS") && "$@"; do
    while ((${#taken[@]} > looks - 1)); do taken=("${taken[@]:1}"); done
    ((${taken[0]:-SECONDS} < deadline)) || return 1
    sleep 0.05
  done
}
