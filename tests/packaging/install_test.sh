#!/usr/bin/env bash
# Installs the built program with scripts/install into a private home and a
# folder whose name has a blank, checks what lands and that the entries, the
# icons and the AppStream file follow the desktop's rules, installs again over
# an edited lunki.ini, then uninstalls, with the folder spelt in several ways.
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

source "$(dirname "$0")/../support/testshell.sh"
install() { "$source_dir/scripts/install" --no-build --build-dir "$build_dir" "$@" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "install $* ended with $?"; }; }
uninstall() { "$source_dir/scripts/uninstall" "$@" >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log" >&2; fail "uninstall $* ended with $?"; }; }
# Every file under the private home, relative to it.
files() { (cd "$HOME" && find . -type f | LC_ALL=C sort); }

# The icon sizes the desktop expects, and whichever more are drawn.
sizes=(16 22 24 32 48 64 128 256)
for icon in "$source_dir"/packaging/icons/vikhrelist-*.png; do
  size=${icon##*-}
  size=${size%.png}
  [[ " ${sizes[*]} " == *" $size "* ]] || sizes+=("$size")
done
theme_files=()
for size in "${sizes[@]}"; do theme_files+=("icons/hicolor/${size}x$size/apps/vikhrelist.png"); done
if [[ -f $source_dir/packaging/icons/vikhrelist.svg ]]; then
  theme_files+=("icons/hicolor/scalable/apps/vikhrelist.svg")
fi
metainfo_name=ru.vikhrelist.vikhrelist.metainfo.xml
# The desktop's caches, rebuilt by install where their tools exist.
caches=()
if command -v update-desktop-database >/dev/null; then caches+=("./data/applications/mimeinfo.cache"); fi
if command -v gtk-update-icon-cache >/dev/null; then caches+=("./data/icons/hicolor/icon-theme.cache"); fi
# Every folder under the private home, relative to it.
folders() { (cd "$HOME" && find . -mindepth 1 -type d | LC_ALL=C sort); }

# --- a first install, with autostart ----------------------------------------
install --prefix "$prefix" --autostart
expected_files=$(
  printf '%s\n' \
    "./config/autostart/vikhrelist.desktop" \
    "./data/applications/vikhrelist.desktop" \
    "./data/metainfo/$metainfo_name" \
    "./my programs/vikhrelist/.made-folders" \
    "./my programs/vikhrelist/lunki.ini" \
    "./my programs/vikhrelist/share/metainfo/$metainfo_name" \
    "./my programs/vikhrelist/vikhrelist" \
    "./my programs/vikhrelist/vikhrelist-autostart.desktop" \
    "./my programs/vikhrelist/vikhrelist.desktop" \
    "./my programs/vikhrelist/vikhrelist.png" \
    "${caches[@]}"
  for file in "${theme_files[@]}"; do printf '%s\n' "./data/$file" "./my programs/vikhrelist/share/$file"; done |
    LC_ALL=C sort
)
expected_files=$(LC_ALL=C sort <<<"$expected_files")
[[ $(files) == "$expected_files" ]] || fail "install left other files: $(diff <(echo "$expected_files") <(files))"
[[ -x $prefix/vikhrelist ]] || fail "the program is not executable"
cmp -s "$prefix/vikhrelist" "$build_dir/vikhrelist" || fail "the installed program is not the built one"
cmp -s "$prefix/lunki.ini" "$source_dir/resources/lunki.ini" || fail "the bundled lunki.ini did not land"
[[ -w $prefix/lunki.ini && -w $prefix ]] || fail "the program could not write its lunki.ini"
echo "ok: the files land"

# A new user's first clicks must not be error boxes on any Debian desktop: the
# bundled menu names only addresses, folders every system has, and the
# programs Debian's alternatives provide on every desktop.
while IFS= read -r command; do
  case "$command" in
    https://*) ;;
    /*) [[ -d $command ]] || fail "the bundled menu names $command, which is not a folder here" ;;
    x-www-browser | x-terminal-emulator) ;;
    *) fail "the bundled menu names $command, which not every desktop has" ;;
  esac
done < <(sed -n 's/^comand=//p' "$source_dir/resources/lunki.ini")
echo "ok: the bundled menu names what every desktop has"

desktop-file-validate "$applications/vikhrelist.desktop" "$autostart/vikhrelist.desktop" ||
  fail "the desktop entries do not validate"
key() { grep -m1 "^$2=" "$1" | cut -d= -f2-; }
for entry in "$applications/vikhrelist.desktop" "$autostart/vikhrelist.desktop"; do
  [[ $(key "$entry" Exec) == "\"$prefix/vikhrelist\"" ]] || fail "$entry starts $(key "$entry" Exec)"
  [[ $(key "$entry" Icon) == vikhrelist ]] || fail "$entry shows $(key "$entry" Icon), not the theme's icon"
  [[ $(key "$entry" 'Name\[ru\]') == "Вихрелист" && -n $(key "$entry" Name) ]] || fail "$entry names"
done
[[ $(key "$applications/vikhrelist.desktop" Categories) == "Utility;" ]] || fail "not under Utility"
[[ $(key "$autostart/vikhrelist.desktop" X-KDE-autostart-after) == panel ]] || fail "KDE does not wait"
[[ $(key "$autostart/vikhrelist.desktop" X-LXQt-Need-Tray) == true ]] || fail "LXQt does not wait"
[[ $(key "$autostart/vikhrelist.desktop" X-GNOME-Autostart-Delay) =~ ^[1-9][0-9]*$ ]] || fail "GNOME does not wait"
echo "ok: the entries validate and start the installed program"

for size in "${sizes[@]}"; do
  icon="$XDG_DATA_HOME/icons/hicolor/${size}x$size/apps/vikhrelist.png"
  cmp -s "$icon" "$source_dir/packaging/icons/vikhrelist-$size.png" || fail "$icon is not the drawn picture"
  [[ $(identify -format '%wx%h' "$icon") == "${size}x$size" ]] || fail "$icon is not $size px"
done
echo "ok: the icon lands in the user's hicolor theme at ${sizes[*]} px"

# GTK trusts an icon cache only when it is not older than the theme's folder.
icon_cache="$XDG_DATA_HOME/icons/hicolor/icon-theme.cache"
if [[ " ${caches[*]} " == *icon-theme.cache* ]]; then
  [[ ! $icon_cache -ot $XDG_DATA_HOME/icons/hicolor ]] || fail "the icon cache is older than the theme: GTK ignores it"
  grep -qa vikhrelist "$icon_cache" || fail "the icon cache does not index the icon"
  echo "ok: the icon cache is fresh and indexes the icon"
fi

metainfo="$XDG_DATA_HOME/metainfo/$metainfo_name"
appstreamcli validate --no-net "$metainfo" >"$work/validate.log" 2>&1 ||
  { cat "$work/validate.log" >&2; fail "appstreamcli does not accept $metainfo"; }
grep -qF '<launchable type="desktop-id">vikhrelist.desktop</launchable>' "$metainfo" ||
  fail "the AppStream file does not name the menu entry"
grep -qF '<icon type="stock">vikhrelist</icon>' "$metainfo" || fail "the AppStream file names another icon"
# With a web address for the screenshots, the file lists them and still validates.
cmake -DCMAKE_INSTALL_PREFIX="$work/shots" -DVIKHRELIST_PACKAGING_DIR="$source_dir/packaging" \
  -DVIKHRELIST_APPSTREAM_ID=ru.vikhrelist.vikhrelist -DVIKHRELIST_VERSION=1.0 \
  -DVIKHRELIST_RELEASE_DATE=2026-12-22 -DVIKHRELIST_SCREENSHOTS_URL=https://example.org/shots/ \
  -P "$source_dir/packaging/install-desktop-entries.cmake" >/dev/null
shots_metainfo="$work/shots/share/metainfo/$metainfo_name"
appstreamcli validate --no-net "$shots_metainfo" >"$work/validate.log" 2>&1 ||
  { cat "$work/validate.log" >&2; fail "appstreamcli does not accept the file with screenshots"; }
for shot in "$source_dir"/docs/screenshots/*.png; do
  grep -qF "<image>https://example.org/shots/$(basename "$shot")</image>" "$shots_metainfo" ||
    fail "the AppStream file does not show $(basename "$shot")"
done
echo "ok: appstreamcli accepts the AppStream file, with and without screenshots"

# --- a second install keeps the user's menu -----------------------------------
printf '[mainlist]\np0=Моё\n' >"$prefix/lunki.ini"
edited=$(cat "$prefix/lunki.ini")
install --prefix "$prefix"
[[ $(cat "$prefix/lunki.ini") == "$edited" ]] || fail "a second install replaced the edited lunki.ini"
[[ $(files) == "$expected_files" ]] || fail "the second install changed the set of files: $(files)"
echo "ok: a second install keeps the edited lunki.ini"

# --- uninstall: everything but the user's menu, then the menu on request -----
uninstall --prefix "$prefix"
[[ $(files) == $'./my programs/vikhrelist/.made-folders\n./my programs/vikhrelist/lunki.ini' ]] ||
  fail "uninstall left: $(files)"
[[ $(cat "$prefix/lunki.ini") == "$edited" ]] || fail "uninstall touched lunki.ini"
uninstall --prefix "$prefix" --remove-lunki-ini
[[ -z $(files) && ! -e $prefix ]] || fail "uninstall --remove-lunki-ini left: $(files)"
# The folders install made for the entries, the icons, the AppStream file and
# the program go with them, the one above the program's too, also after an
# uninstall that kept the menu; the data and config folders stay.
[[ $(folders) == $'./config\n./data' ]] || fail "uninstall left folders: $(folders)"
# Into the default folder, whose parents a new user does not have yet; a folder
# above that holds something else stays.
install
uninstall --remove-lunki-ini
[[ $(folders) == $'./config\n./data' ]] || fail "uninstall from the default folder left: $(folders)"
mkdir -p "$HOME/.local/opt/other"
install
uninstall --remove-lunki-ini
[[ $(folders) == $'./.local\n./.local/opt\n./.local/opt/other\n./config\n./data' ]] ||
  fail "uninstall removed a folder that held something else, or left its own: $(folders)"
rm -r "$HOME/.local"
echo "ok: uninstall removes what install added"

# --- the folder spelt one way at install, another at uninstall -----------------
# Spellings are relative to $HOME/cwd, from where both scripts run.
mkdir -p "$HOME/cwd/sub"
spellings=(
  "$HOME/app|$HOME/app/"
  "$HOME/app/|$HOME/app"
  "$HOME/app//|$HOME/cwd/../app"
  "app|$HOME/cwd/app"
  "sub/../app|./app/"
  "../app|$HOME/cwd/sub/../../app"
  "$HOME/cwd/sub/../app|app"
)
for pair in "${spellings[@]}"; do
  installed_as=${pair%%|*}
  removed_as=${pair#*|}
  (cd "$HOME/cwd" && install --prefix "$installed_as" --autostart)
  (cd "$HOME/cwd" && uninstall --prefix "$removed_as" --remove-lunki-ini)
  [[ -z $(files) ]] || fail "installed as '$installed_as', uninstalled as '$removed_as', left: $(files)"
  [[ ! -e $HOME/app ]] || fail "installed as '$installed_as', uninstalled as '$removed_as', the folder stayed"
done
# An entry written by an earlier install with the folder as typed, trailing slash and all.
install --prefix "$prefix"
sed -i "s|^Exec=.*|Exec=\"$prefix//vikhrelist\"|" "$applications/vikhrelist.desktop"
uninstall --prefix "$prefix/" --remove-lunki-ini
[[ -z $(files) ]] || fail "an entry naming \"$prefix//vikhrelist\" stayed: $(files)"
echo "ok: uninstall removes exactly what install added, however the folder is spelt"

# --- another folder's entries are not ours -------------------------------------
install --prefix "$prefix"
install --prefix "$HOME/other"
uninstall --prefix "$prefix" --remove-lunki-ini
[[ -f $applications/vikhrelist.desktop ]] || fail "uninstalling one folder removed another's menu entry"
for file in "${theme_files[@]}" "metainfo/$metainfo_name" "${caches[@]#./data/}"; do
  [[ -f $XDG_DATA_HOME/$file ]] || fail "uninstalling one folder removed $file, which another's entry shows"
done
uninstall --prefix "$HOME/other" --remove-lunki-ini
[[ -z $(files) ]] || fail "the other folder's files stayed: $(files)"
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
