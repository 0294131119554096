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
