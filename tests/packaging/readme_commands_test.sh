#!/usr/bin/env bash
# Every script the README and the documents name runs as typed there: it is
# executable and says which interpreter runs it.
# Usage: readme_commands_test.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../support/testshell.sh"
cd "$1"

named=$(grep -ohE '(\./)?\b(scripts|tests|fuzz|bench)/[A-Za-z0-9_./-]*[A-Za-z0-9_]' README.md docs/*.md |
  sed 's|^\./||' | LC_ALL=C sort -u)
checked=0
while IFS= read -r path; do
  # Sources, pictures and folders are named to be read, not run.
  [[ -f $path && ($path != *.* || $path == *.sh || $path == *.py) ]] || continue
  [[ -x $path ]] || fail "$path is named as a command but has no run bit"
  [[ $(head -c 2 "$path") == '#!' ]] || fail "$path is named as a command but has no #! line"
  checked=$((checked + 1))
done <<<"$named"
((checked > 0)) || fail "no command found in the README: the pattern no longer matches"
echo "ok: the $checked commands the documents name are executable"
