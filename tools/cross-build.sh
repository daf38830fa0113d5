#!/usr/bin/env bash
# Cross-builds the game on this Debian machine for another one.
# Usage: tools/cross-build.sh arm64|windows
#   arm64: Linux on 64-bit ARM: build/arm64/vortanix (the window build; of the tests only the
#   vector paths' own, build/arm64/tests/paths/vortanix_path_tests; no benchmarks) and its
#   Debian package build/arm64/vortanix_VERSION_arm64.deb.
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
  echo "usage: $0 arm64|windows" >&2
  exit 2
}
[[ $# -eq 1 ]] || usage
[[ $1 == arm64 || $1 == windows ]] || usage
target=$1

build=$root/build/$target
sysroot=$build/sysroot
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"

# The packages of the list: this machine's, the arm64 ones (named NAME:arm64) and the
# arm64 build's packages of any architecture (NAME:all, headers only: taken without their
# dependencies).
host_packages=()
arm64_packages=()
any_packages=()
while read -r package; do
  [[ -z "$package" || "$package" == \#* ]] && continue
  if [[ $package == *:arm64 ]]; then
    arm64_packages+=("$package")
  elif [[ $package == *:all ]]; then
    any_packages+=("${package%:all}")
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

# apt must know the arm64 packages to fetch them (nothing of arm64 is installed).
addArm64ToApt() {
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
    $sudo apt-get update -qq
  elif ! apt-cache show libsdl2-dev:arm64 >/dev/null 2>&1; then
    $sudo apt-get update -qq
  fi
}

# The arm64 packages and all they depend on, less what the cross compiler brings itself
# (the C library's and the kernel's headers), and the packages of any architecture.
listArm64Closure() {
  {
    apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
      --no-replaces --no-enhances "${arm64_packages[@]}" |
      grep -E '^[^ <].*:arm64$' |
      grep -vE '^(libc6-dev|linux-libc-dev|libcrypt-dev|libnsl-dev|libtirpc-dev):'
    printf '%s\n' "${any_packages[@]}"
  } | sort -u
}

# Each package unpacked whole into build/arm64/packages/NAME (its control files too, for the
# package's dependencies), and all together into the sysroot.
makeSysroot() {
  local closure
  closure=$(listArm64Closure)
  if [[ -f $sysroot.list && $(cat "$sysroot.list") == "$closure" ]]; then
    return 0
  fi
  echo "Fetching $(wc -l <<<"$closure") arm64 packages into $sysroot"
  rm -rf "$sysroot" "$sysroot.list" "$build/packages"
  mkdir -p "$build/packages/debs" "$sysroot"
  (cd "$build/packages/debs" && apt-get download -qq $closure 2>&1 | grep -v unsandboxed || true)
  local deb name
  for deb in "$build"/packages/debs/*.deb; do
    name=$(dpkg-deb -f "$deb" Package)
    dpkg-deb -R "$deb" "$build/packages/$name"
    cp -al --remove-destination "$build/packages/$name/." "$sysroot/"
  done
  rm -rf "$sysroot/DEBIAN"
  rm -rf "$build/packages/debs"
  # Links that name an absolute path would lead out of the sysroot: made relative.
  local link target
  while IFS= read -r link; do
    target=$(readlink "$link")
    ln -sfr "$sysroot$target" "$link"
  done < <(find "$sysroot" -type l -lname '/*')
  echo "$closure" >"$sysroot.list"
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

buildGame() {
  if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-arm64.cmake" \
      -DVORTANIX_ARM64_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DVORTANIX_TESTS=OFF \
      -DVORTANIX_BENCH=OFF -DVORTANIX_WINDOW=ON -DVORTANIX_DRAW_ICON="$build/host-tools/draw_icon" \
      >/dev/null
  fi
  # The vector paths' tests too (tests/paths), which tools/cross-check.sh runs under qemu.
  cmake "$build" -DVORTANIX_PATH_TESTS=ON >/dev/null
  nice cmake --build "$build" -j2
}

# The package's dependencies come from the arm64 packages' own symbols and shlibs files, as
# dpkg-shlibdeps finds them for an installed library.
makePackage() {
  local scratch depends dir
  local search=()
  for dir in "$build"/packages/*/; do
    search+=("-S${dir%/}")
  done
  scratch=$(mktemp -d)
  mkdir -p "$scratch/debian"
  printf 'Source: vortanix\n\nPackage: vortanix\nArchitecture: arm64\n' >"$scratch/debian/control"
  depends=$(cd "$scratch" && DEB_HOST_ARCH=arm64 dpkg-shlibdeps -O "${search[@]}" \
    "$build/vortanix" 2> >(grep -v "should already be installed" >&2) |
    sed -n 's/^shlibs:Depends=//p')
  rm -rf "$scratch"
  [[ -n $depends ]] || { echo "cross-build.sh: no dependencies found for the package" >&2; exit 1; }
  (cd "$build" && cpack -G DEB -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF \
    -D "CPACK_DEBIAN_PACKAGE_DEPENDS=$depends" >/dev/null)
}

if [[ $target == windows ]]; then
  source tools/cross-build-windows.sh
  installHostPackages
  buildWindowsLibraries
  buildHostTools
  buildWindowsGame
  makeWindowsZip
  exit 0
fi

installHostPackages
addArm64ToApt
makeSysroot
buildHostTools
buildGame
makePackage
echo "$build/vortanix"
ls "$build"/vortanix_*_arm64.deb
