# Sourced by the test scripts: how they fail and how they wait.

# fail MESSAGE...: ends the test, giving MESSAGE.
fail() {
  echo "FAIL: $*" >&2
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
