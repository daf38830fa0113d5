#!/usr/bin/env bash
# Instructions executed by the arm64 build's vector paths, plain beside NEON, under qemu's
# instruction-counting plugin: a whole-screen fill, the framed view's fill, and the present at
# scale 1 and 2 (build/arm64/vortanix_path_work, run with a count of 0 and of COUNT; the
# difference over COUNT is one operation's). Instructions, not seconds: the same binary gives
# the same counts on any machine.
# The plugin (tests/plugin/insn.c) is built from Debian's source package of the installed
# qemu-user, fetched once into build/qemu-plugin (delete it to fetch it again).
# Usage: bench/path_instructions.sh [COUNT]   (default 20; after tools/cross-build.sh arm64)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-20}
work=build/arm64/vortanix_path_work
sysroot=build/arm64/sysroot
plugin=build/qemu-plugin/libinsn.so
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"

if [[ ! -x $work ]]; then
  echo "path_instructions.sh: $work not found (bash tools/cross-build.sh arm64 makes it)" >&2
  exit 1
fi
missing=()
while read -r package; do
  [[ -z $package || $package == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done <tools/packages-bench-arm64.txt
if [[ ${#missing[@]} -gt 0 ]]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# Debian's qemu source, through a deb-src twin of this machine's Debian sources kept only while
# it is fetched; of it only the plugin and its header are unpacked.
buildPlugin() {
  local dir=build/qemu-plugin version list=/etc/apt/sources.list.d/vortanix-qemu-source.sources
  version=$(dpkg-query -W -f='${source:Version}' qemu-user)
  rm -rf "$dir"
  mkdir -p "$dir"
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ $file == "$list" ]] && continue
    sed -n '/^Types:.*\bdeb\b/,/^$/p' "$file" | sed 's/^Types:.*/Types: deb-src/'
    echo
  done | $sudo tee "$list" >/dev/null
  trap '$sudo rm -f "$list"' EXIT
  $sudo apt-get update -qq
  (cd "$dir" && apt-get source --download-only -qq "qemu=$version" 2>&1 | grep -v unsandboxed || true)
  $sudo rm -f "$list"
  $sudo apt-get update -qq
  trap - EXIT
  local tarball
  tarball=$(ls "$dir"/qemu_*.orig.tar.xz)
  tar -xJf "$tarball" -C "$dir" --wildcards '*/tests/plugin/insn.c' '*/include/qemu/qemu-plugin.h'
  gcc -O2 -shared -fPIC -I "$dir"/qemu-*/include/qemu $(pkg-config --cflags glib-2.0) \
    "$dir"/qemu-*/tests/plugin/insn.c -o "$plugin" $(pkg-config --libs glib-2.0)
}
[[ -f $plugin ]] || buildPlugin

instructions() {
  VORTANIX_SIMD=$1 qemu-aarch64 -plugin "$plugin",inline=on -d plugin -L "$sysroot" "$work" \
    "$2" "$3" 2>&1 >/dev/null | sed -n 's/^insns: //p'
}

printf '%-12s %14s %14s %8s\n' work plain neon ratio
for kind in fill-whole fill-framed present-1 present-2; do
  declare -A each=()
  for path in plain neon; do
    base=$(instructions "$path" "$kind" 0)
    total=$(instructions "$path" "$kind" "$count")
    each[$path]=$(((total - base) / count))
  done
  printf '%-12s %14d %14d %8s\n' "$kind" "${each[plain]}" "${each[neon]}" \
    "$(awk -v p="${each[plain]}" -v n="${each[neon]}" 'BEGIN { printf "%.2f", p / n }')"
done
