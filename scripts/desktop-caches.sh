# Sourced by scripts/install and scripts/uninstall: the desktop's caches of a
# data folder (XDG_DATA_HOME), rebuilt with whichever of their tools exist.

# refresh_desktop_caches DATA_HOME: rebuilds the menu entries' cache and the
# user's hicolor icon cache; a cache with nothing left to index is removed.
refresh_desktop_caches() {
  local applications="$1/applications" hicolor="$1/icons/hicolor"
  if [[ -d $applications ]] && command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$applications" || echo "update-desktop-database failed for $applications" >&2
  fi
  if [[ -d $applications && -z $(find "$applications" -maxdepth 1 -name '*.desktop' -print -quit) ]]; then
    rm -f "$applications/mimeinfo.cache"
  fi
  # The user's theme has no index.theme of its own: -t builds the cache without one.
  if [[ -d $hicolor ]] && command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -f -t "$hicolor" || echo "gtk-update-icon-cache failed for $hicolor" >&2
  fi
  if [[ -d $hicolor && -z $(find "$hicolor" -mindepth 2 -type f -print -quit) ]]; then
    rm -f "$hicolor/icon-theme.cache"
  fi
}

# remove_empty_folders TOP FOLDER...: removes each FOLDER that is empty, then
# each of its parents below TOP that is left empty.
remove_empty_folders() {
  local top=$1 folder
  shift
  for folder in "$@"; do
    while [[ $folder == "$top"/* ]] && rmdir -- "$folder" 2>/dev/null; do
      folder=$(dirname -- "$folder")
    done
  done
}
