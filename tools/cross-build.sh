#!/usr/bin/env bash
# Cross-builds the game on this Debian machine for another one.
# Usage: tools/cross-build.sh arm64|windows
#   arm64: Linux on 64-bit ARM: build/arm64/vortanix (the window build, tests and benchmarks
#   left out) and its Debian package build/arm64/vortanix_VERSION_arm64.deb.
#   windows: Windows on x86-64: build/windows/vortanix-VERSION-windows-x86_64.zip, holding
#   vortanix.exe, SDL2.dll, the README, the licence and the notices.
# It installs what it lacks of tools/packages-TARGET.txt.
# The arm64 libraries are Debian's arm64 packages unpacked into build/arm64/sysroot (kept
# between runs; delete it to fetch them again): installing them beside this machine's own would
# have apt move this machine's libraries to the arm64 ones' versions. qemu-aarch64 -L
# build/arm64/sysroot runs the result.
# The Windows libraries (SDL2, libpng, zlib) are built from Debian's source packages of the
# versions in tools/sources-windows.txt into build/windows/deps (kept between runs while those
# versions stay; delete it to build them again). wine runs the result.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

usage() {
  echo "usage: $0 arm64|portmaster|linux|windows" >&2
  exit 2
}
[[ $# -eq 1 ]] || usage
[[ $1 == arm64 || $1 == portmaster || $1 == linux || $1 == windows ]] || usage
target=$1
# The PortMaster folder is made of the arm64 build.
[[ $target == portmaster ]] && target=arm64 && portmaster=$root/build/portmaster

build=$root/build/$target
sysroot=$build/sysroot
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"

# The packages of the list: this machine's, and the target's Debian 11 ones (NAME:ARCH).
host_packages=()
target_packages=()
while read -r package; do
  [[ -z "$package" || "$package" == \#* ]] && continue
  if [[ $package == *:* ]]; then
    target_packages+=("${package%:*}")
  else
    host_packages+=("$package")
  fi
done <"tools/packages-$target.txt"

installHostPackages() {
  local missing=() package
  for package in "${host_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# deb-src twins of this machine's Debian sources (the same archives and suites), for fetching
# source packages: `printDebSrcTwins deb822 [SKIP]` those of its .sources files (but SKIP, a
# file of the build's own), `printDebSrcTwins list` those of its sources.list.
printDebSrcTwins() {
  local kind=$1 skip=${2:-} file
  if [[ $kind == deb822 ]]; then
    for file in /etc/apt/sources.list.d/*.sources; do
      [[ -f $file && $file != "$skip" ]] || continue
      sed -n '/^Types:.*\bdeb\b/,/^$/p' "$file" | sed 's/^Types:.*/Types: deb-src/'
      echo
    done
  elif [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list
  fi
}

# The icon is drawn at build time by a program of this machine, built from the same sources.
buildHostTools() {
  local host=$build/host-tools
  if [[ ! -f $host/CMakeCache.txt ]]; then
    cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORTANIX_TESTS=OFF \
      -DVORTANIX_BENCH=OFF -DVORTANIX_WINDOW=OFF >/dev/null
  fi
  nice cmake --build "$host" -j2 --target draw_icon
}

case $target in
  windows)
    source tools/cross-build-windows.sh
    installHostPackages
    buildWindowsLibraries
    buildHostTools
    buildWindowsGame
    makeWindowsZip
    ;;
  arm64)
    source tools/cross-build-linux.sh
    installHostPackages
    makeOldSysroot
    buildHostTools
    buildOldGame
    if [[ -n ${portmaster:-} ]]; then
      makePortmasterZip
    else
      makeArm64Package
      echo "$build/vortanix"
      ls "$build"/vortanix_*_arm64.deb
    fi
    ;;
  linux)
    source tools/cross-build-linux.sh
    installHostPackages
    makeOldSysroot
    buildHostTools
    buildOldGame
    makeLinuxTarball
    ;;
esac
