#!/usr/bin/env bash
# How scripts/test runs the desktop tests: a test whose desktop did not come
# up runs once more, a test that failed a check of the program never does,
# and the run fails unless every test passed in the end. The tests here are
# stand-ins that count their runs.
# Usage: desktop_retry_test.sh SOURCE_DIR
set -euo pipefail
root=$1
source "$root/tests/support/testshell.sh"
source "$root/scripts/desktop-tests.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# stand_in NAME OUTCOME...: a test that ends its Nth run with the Nth OUTCOME
# (the last one from then on): pass, check (a failed check of the program),
# down (its desktop did not come up), or down-after-check.
stand_in() {
  local name=$1
  shift
  cat >"$work/$name.sh" <<TEST
#!/usr/bin/env bash
echo run >>"$work/$name.runs"
outcomes=($*)
runs=\$(wc -l <"$work/$name.runs")
outcome=\${outcomes[runs - 1]:-\${outcomes[-1]}}
case \$outcome in
  pass) echo "ok: all well" ;;
  check) echo "FAIL: the window does not hide after start" >&2; exit 1 ;;
  down) echo "DESKTOP DOWN: the panel hosts no status-notifier items" >&2; echo "kept for a look: /tmp/x" >&2; exit 75 ;;
  down-after-check) echo "FAIL: the icon is blurred" >&2; echo "DESKTOP DOWN: the shell stays in its overview" >&2; exit 75 ;;
esac
TEST
  echo "add_test(NAME fake.desktop.$name COMMAND bash $work/$name.sh)" >>"$work/project/CMakeLists.txt"
}
runs_of() { if [[ -e $work/$1.runs ]]; then wc -l <"$work/$1.runs"; else echo 0; fi; }

# name, outcomes run after run, runs expected
cases=(
  "passes pass 1"
  "fails_a_check check,pass 1"
  "down_once down,pass 2"
  "down_always down 2"
  "down_then_fails_a_check down,check 2"
  "fails_a_check_then_says_down down-after-check,pass 1"
)
mkdir -p "$work/project"
printf '%s\n' 'cmake_minimum_required(VERSION 3.16)' 'project(stand_ins NONE)' 'enable_testing()' \
  >"$work/project/CMakeLists.txt"
for entry in "${cases[@]}"; do
  read -r name outcomes _ <<<"$entry"
  stand_in "$name" "${outcomes//,/ }"
done
cmake -S "$work/project" -B "$work/build" >/dev/null || fail "the stand-ins do not configure"

run() {
  local status=0
  run_desktop_tests "$work/build" --tests-regex "$1" >"$work/run.log" 2>&1 || status=$?
  echo "$status"
}
status=$(run '[.]desktop[.]')
((status != 0)) || fail "a run with failed checks passes"
for entry in "${cases[@]}"; do
  read -r name _ expected <<<"$entry"
  (($(runs_of "$name") == expected)) || fail "$name ran $(runs_of "$name") times, not $expected"
done
echo "ok: only a test whose desktop did not come up runs again"

# A run passes when a test passed once its desktop came up.
rm -f "$work"/*.runs
status=$(run 'passes|down_once')
((status == 0)) || { cat "$work/run.log" >&2; fail "a desktop that came up the second time fails the run"; }
echo "ok: a desktop that comes up the second time lets the run pass"
