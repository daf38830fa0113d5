#!/usr/bin/env bash
# The README's pictures are current: tools/readme-pictures.sh makes them again, into a scratch
# folder, and each comes out byte for byte as kept in doc/pictures (and none is kept that the
# tool no longer makes).
# Usage: check_readme_pictures.sh VORTANIX
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
vortanix=$1
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$root/tools/readme-pictures.sh" "$vortanix" "$work"

made=$(cd "$work" && ls -- *.png)
kept=$(cd "$root/doc/pictures" && ls -- *.png)
[[ $made == "$kept" ]] || fail "doc/pictures holds"$'\n'"$kept"$'\n'"where the tool makes"$'\n'"$made"
for name in $made; do
  cmp -s "$work/$name" "$root/doc/pictures/$name" ||
    fail "doc/pictures/$name is not the game's picture any more: bash tools/readme-pictures.sh makes it anew"
done
# Each picture is shown in the README.
for name in $made; do
  grep -qF "doc/pictures/$name" "$root/README.md" || fail "the README does not show doc/pictures/$name"
done
