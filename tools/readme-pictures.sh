#!/usr/bin/env bash
# Makes the README's pictures of the game with the game itself: each is the screenshot that a
# headless run of a kept script writes at its end.
#   framed_view.png  doc/pictures/framed_view.replay
#   full_view.png    doc/pictures/full_view.replay
#   round_won.png    tests/data/win.replay up to its first key: the run ends at the result
# Usage: tools/readme-pictures.sh [VORTANIX [FOLDER]]
#   VORTANIX  the game to run (default build/release/vortanix, built first when missing)
#   FOLDER    where the pictures go (default doc/pictures)
# The readme_pictures test makes them into a scratch folder and expects the same bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
vortanix=${1:-$root/build/release/vortanix}
folder=${2:-$root/doc/pictures}
if [[ $# -eq 0 && ! -x $vortanix ]]; then
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target vortanix)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed '/^key /,$d' "$root/tests/data/win.replay" >"$work/round_won.replay"

picture() {
  local name=$1 script=$2
  "$vortanix" --headless --replay "$script" --screenshot "$folder/$name.png"
}
picture framed_view "$root/doc/pictures/framed_view.replay"
picture full_view "$root/doc/pictures/full_view.replay"
picture round_won "$work/round_won.replay"
