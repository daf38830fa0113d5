#!/bin/sh
# Takes away what install.sh --user put in ~/.local/share (or $XDG_DATA_HOME): the desktop
# entry and the icon. Your settings, best wins and recordings stay, and so does this folder.
# Usage: ./uninstall.sh
set -eu
if [ $# -ne 0 ]; then
  echo "usage: $0   (takes away the menu entry and the icon)" >&2
  exit 2
fi
data=${XDG_DATA_HOME:-$HOME/.local/share}
rm -f "$data/applications/vortanix.desktop" "$data"/icons/hicolor/*/apps/vortanix.png
echo "Vortanix is out of your desktop's menu."
