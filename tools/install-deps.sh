#!/usr/bin/env bash
# Installs the Debian packages that are missing: with `play`, only those the game needs to build
# and play (tools/packages-play.txt); without, those and the tests' own (tools/packages.txt).
# Usage: tools/install-deps.sh [play]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/packages-play.txt")
case ${1:-} in
  play) ;;
  "") lists+=("$here/packages.txt") ;;
  *)
    echo "install-deps.sh: unknown list '$1' (play, or nothing for every package)" >&2
    exit 2
    ;;
esac
missing=()
while read -r package; do
  [[ -z "$package" || "$package" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done < <(cat "${lists[@]}")
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
