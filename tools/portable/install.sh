#!/bin/sh
# Puts Vortanix in your desktop's menu: its desktop entry, starting the game from this folder,
# and its icon, in ~/.local/share (or $XDG_DATA_HOME). The game stays in this folder: move the
# folder and run this again. uninstall.sh takes them away.
# Usage: ./install.sh --user
set -eu
if [ $# -ne 1 ] || [ "$1" != --user ]; then
  echo "usage: $0 --user   (puts the menu entry and the icon in ~/.local/share)" >&2
  exit 2
fi
here=$(dirname "$(readlink -f "$0")")
data=${XDG_DATA_HOME:-$HOME/.local/share}
# The launcher's path quoted as desktop entries quote: a backslash written four times, " ` $
# after two, % doubled.
quoted=$(printf '%s' "$here/vortanix" | sed 's/\\/\\\\\\\\/g; s/["`$]/\\\\&/g; s/%/%%/g')
mkdir -p "$data/applications"
EXEC=$quoted awk '/^Exec=/ { print "Exec=\"" ENVIRON["EXEC"] "\""; next } { print }' \
  "$here/share/applications/vortanix.desktop" >"$data/applications/vortanix.desktop.part"
mv "$data/applications/vortanix.desktop.part" "$data/applications/vortanix.desktop"
for icon in "$here"/share/icons/hicolor/*/apps/vortanix.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  mkdir -p "$data/icons/hicolor/$size/apps"
  cp "$icon" "$data/icons/hicolor/$size/apps/vortanix.png"
done
echo "Vortanix is in your desktop's menu ($data/applications/vortanix.desktop)."
