# Sourced by scripts/test and scripts/sanitize: how the tests on real
# desktops run.
test_outcomes="$(dirname "${BASH_SOURCE[0]}")/test-outcomes.py"

# run_desktop_tests BUILD_DIR CTEST_ARGUMENT...: runs the tests CTEST_ARGUMENT
# selects in BUILD_DIR. A test whose desktop did not come up (it says
# "DESKTOP DOWN: reason" and ends, having failed no check) runs once more; a
# test that failed a check of the program never does. Fails when a test
# failed a check, or its desktop did not come up twice.
run_desktop_tests() {
  local build_dir=$1
  shift
  local junit="$build_dir/Testing/desktop-tests.xml" status=0
  ctest --test-dir "$build_dir" --output-on-failure --output-junit "$junit" "$@" || status=$?
  ((status != 0)) || return 0
  local kind name faults=0 down=()
  while read -r kind name; do
    case $kind in
      down) down+=("$name") ;;
      failed) faults=$((faults + 1)) ;;
    esac
  done < <(python3 "$test_outcomes" "$junit")
  if ((${#down[@]})); then
    echo "=== Once more, as their desktop did not come up: ${down[*]}"
    local names
    names=$(printf '%s|' "${down[@]}" | sed 's/[.]/[.]/g; s/|$//')
    ctest --test-dir "$build_dir" --output-on-failure --tests-regex "^($names)\$" || faults=$((faults + 1))
  fi
  # A run that failed without naming a failed test (a test it could not start).
  ((faults > 0 || ${#down[@]} > 0)) || return "$status"
  ((faults == 0))
}

# timed WHAT COMMAND...: runs COMMAND, then says how long WHAT took and how it
# ended; returns COMMAND's status.
timed() {
  local what=$1 started=$SECONDS status=0
  shift
  "$@" || status=$?
  local took=$((SECONDS - started))
  printf '=== %s: %s in %dm%02ds\n' "$what" "$( ((status == 0)) && echo passed || echo FAILED)" \
    $((took / 60)) $((took % 60))
  return "$status"
}
