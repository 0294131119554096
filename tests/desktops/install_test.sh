#!/usr/bin/env bash
# Installs the built program with scripts/install into a private home and a
# folder whose name has a blank, checks what lands and that the entries
# validate, installs again over an edited lunki.ini, then uninstalls.
# Usage: install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
export XDG_DATA_HOME="$HOME/data"
export XDG_CONFIG_HOME="$HOME/config"
mkdir -p "$HOME"
prefix="$HOME/my programs/vikhrelist"
applications="$XDG_DATA_HOME/applications"
autostart="$XDG_CONFIG_HOME/autostart"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
install() { "$source_dir/scripts/install" --no-build --build-dir "$build_dir" "$@" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "install $* ended with $?"; }; }
uninstall() { "$source_dir/scripts/uninstall" "$@" >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log" >&2; fail "uninstall $* ended with $?"; }; }
# Every file under the private home, relative to it.
files() { (cd "$HOME" && find . -type f | sort); }

# --- a first install, with autostart ----------------------------------------
install --prefix "$prefix" --autostart
expected_files=$(printf '%s\n' \
  "./config/autostart/vikhrelist.desktop" \
  "./data/applications/vikhrelist.desktop" \
  "./my programs/vikhrelist/lunki.ini" \
  "./my programs/vikhrelist/vikhrelist" \
  "./my programs/vikhrelist/vikhrelist-autostart.desktop" \
  "./my programs/vikhrelist/vikhrelist.desktop" \
  "./my programs/vikhrelist/vikhrelist.png")
[[ $(files) == "$expected_files" ]] || fail "install left other files: $(files)"
[[ -x $prefix/vikhrelist ]] || fail "the program is not executable"
cmp -s "$prefix/vikhrelist" "$build_dir/vikhrelist" || fail "the installed program is not the built one"
cmp -s "$prefix/lunki.ini" "$source_dir/resources/lunki.ini" || fail "the bundled lunki.ini did not land"
[[ -w $prefix/lunki.ini && -w $prefix ]] || fail "the program could not write its lunki.ini"
echo "ok: the files land"

desktop-file-validate "$applications/vikhrelist.desktop" "$autostart/vikhrelist.desktop" ||
  fail "the desktop entries do not validate"
key() { grep -m1 "^$2=" "$1" | cut -d= -f2-; }
for entry in "$applications/vikhrelist.desktop" "$autostart/vikhrelist.desktop"; do
  [[ $(key "$entry" Exec) == "\"$prefix/vikhrelist\"" ]] || fail "$entry starts $(key "$entry" Exec)"
  [[ $(key "$entry" Icon) == "$prefix/vikhrelist.png" ]] || fail "$entry shows $(key "$entry" Icon)"
  [[ $(key "$entry" 'Name\[ru\]') == "Вихрелист" && -n $(key "$entry" Name) ]] || fail "$entry names"
done
[[ $(key "$applications/vikhrelist.desktop" Categories) == "Utility;" ]] || fail "not under Utility"
[[ $(key "$autostart/vikhrelist.desktop" X-KDE-autostart-after) == panel ]] || fail "KDE does not wait"
[[ $(key "$autostart/vikhrelist.desktop" X-LXQt-Need-Tray) == true ]] || fail "LXQt does not wait"
[[ $(key "$autostart/vikhrelist.desktop" X-GNOME-Autostart-Delay) =~ ^[1-9][0-9]*$ ]] || fail "GNOME does not wait"
echo "ok: the entries validate and start the installed program"

# --- a second install keeps the user's menu -----------------------------------
printf '[mainlist]\np0=Моё\n' >"$prefix/lunki.ini"
edited=$(cat "$prefix/lunki.ini")
install --prefix "$prefix"
[[ $(cat "$prefix/lunki.ini") == "$edited" ]] || fail "a second install replaced the edited lunki.ini"
[[ $(files) == "$expected_files" ]] || fail "the second install changed the set of files: $(files)"
echo "ok: a second install keeps the edited lunki.ini"

# --- uninstall: everything but the user's menu, then the menu on request -----
uninstall --prefix "$prefix"
[[ $(files) == "./my programs/vikhrelist/lunki.ini" ]] || fail "uninstall left: $(files)"
[[ $(cat "$prefix/lunki.ini") == "$edited" ]] || fail "uninstall touched lunki.ini"
uninstall --prefix "$prefix" --remove-lunki-ini
[[ -z $(files) && ! -e $prefix ]] || fail "uninstall --remove-lunki-ini left: $(files)"
echo "ok: uninstall removes what install added"

# --- another folder's entries are not ours -------------------------------------
install --prefix "$HOME/other"
uninstall --prefix "$prefix"
[[ -f $applications/vikhrelist.desktop ]] || fail "uninstalling one folder removed another's menu entry"
uninstall --prefix "$HOME/other" --remove-lunki-ini
[[ ! -e $applications/vikhrelist.desktop ]] || fail "the other folder's entry stayed"
echo "ok: uninstall removes only its own folder's entries"

# --- refusals ---------------------------------------------------------------------
if "$source_dir/scripts/install" --no-build --build-dir "$build_dir" --prefix "$HOME/100%" >/dev/null 2>&1; then
  fail "a folder that no desktop entry can name was accepted"
fi
[[ ! -e $HOME/100% ]] || fail "a refused install still copied files"
set +e
"$source_dir/scripts/install" --no-such-option >/dev/null 2>&1
status=$?
set -e
((status == 2)) || fail "an unknown option ended with $status, not 2"
echo "ok: refusals"
