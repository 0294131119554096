#!/usr/bin/env bash
# Each folder of src/ includes only the folders to its left in the order
# below, and itself: the platform at the bottom, the program's entry on top.
set -euo pipefail
source "$(dirname "$0")/support/testshell.sh"
src="$1/src"
layers=(platform config launcher editor app)

[[ $(ls "$src") == $(printf '%s\n' "${layers[@]}" | sort) ]] ||
  fail "src/ holds folders this test does not order: $(ls "$src" | tr '\n' ' ')"

wrong=()
for ((i = 0; i < ${#layers[@]}; i++)); do
  above=("${layers[@]:i+1}")
  ((${#above[@]})) || continue
  pattern="#include \"($(IFS='|'; echo "${above[*]}"))/"
  while IFS= read -r line; do wrong+=("$line"); done < <(grep -rnE "$pattern" "$src/${layers[i]}" || true)
done
((${#wrong[@]} == 0)) || fail "includes that point up a layer:$(printf '\n  %s' "${wrong[@]#"$src/"}")"
echo "ok: every include points to its own folder or one to its left"
