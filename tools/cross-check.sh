#!/usr/bin/env bash
# Checks a build for old Linux systems of tools/cross-build.sh against the native one, run on
# Debian 11's libraries alone (C library 2.31, SDL2 2.0.14): the arm64 build under qemu with
# build/arm64/sysroot, the portable x86-64 build with the dynamic loader of build/linux/sysroot
# pointed at its library folders.
#  - it needs nothing newer than the old systems have (tools/old-system-links.sh), and that
#    check refuses the native build, which needs newer;
#  - on arm64, the vector paths' tests (tests/paths) pass on each path it has;
#  - every kept script in tests/data and a run of random play give the same traces, states and
#    screens (tools/determinism.sh), on arm64 on its NEON path and on the plain one;
#  - bad command lines and bad scripts give the same messages and exit codes (the errors are
#    exceptions: the unwinder finds its tables on the old C library);
#  - the window opens under Xvfb with the old SDL2, records a round played with the pointer and
#    keys, replays it, and ends cleanly (tests/window/test_record_replay.sh).
# Usage: tools/cross-check.sh arm64|portmaster|linux|windows [NATIVE_BINARY]
#   (default build/release/vortanix; portmaster: tools/cross-check-portmaster.sh, the PortMaster
#   folder; windows: tools/cross-check-windows.sh, under wine)
# DETERMINISM_LONG_FRAMES sets the random play's length (as for tools/determinism.sh).
# It installs and builds nothing: a missing binary or tool is named in one line.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -ge 1 && ($1 == windows || $1 == portmaster) ]]; then
  checker=tools/cross-check-$1.sh
  shift
  exec bash "$checker" "$@"
fi
if [[ $# -lt 1 || $# -gt 2 || ($1 != arm64 && $1 != linux) ]]; then
  echo "usage: $0 arm64|portmaster|linux|windows [NATIVE_BINARY]" >&2
  exit 2
fi
target=$1
native=$(realpath "${2:-build/release/vortanix}" 2>/dev/null || echo "${2:-build/release/vortanix}")
cross=build/$target/vortanix
sysroot=build/$target/sysroot

for file in "$native" "$cross" "$sysroot"; do
  if [[ ! -e $file ]]; then
    echo "cross-check.sh: $file not found (bash tools/cross-build.sh $target makes the $target" \
      "build; cmake --preset release && cmake --build --preset release the native one)" >&2
    exit 1
  fi
done
tools=(Xvfb xdotool openbox import)
[[ $target == arm64 ]] && tools+=(qemu-aarch64)
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "cross-check.sh: $tool not found (tools/install-deps.sh and tools/cross-build.sh" \
      "$target install it)" >&2
    exit 1
  fi
done
cross=$(realpath "$cross")
sysroot=$(realpath "$sysroot")

failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The links: the cross build passes, the native one (newer C library, shared C++ runtime) not.
bash tools/old-system-links.sh "$cross" "$sysroot" || failed=1
if bash tools/old-system-links.sh "$native" "$sysroot" 2>"$scratch/native.links" ||
  ! grep -q 'needs libstdc++.so.6' "$scratch/native.links"; then
  echo "$target: the link check passes the native build, which needs newer libraries" >&2
  failed=1
fi

# determinism.sh runs binaries and names each build by its folder: the cross build is run
# through a launcher in a folder named after the target, on the sysroot's libraries only.
mkdir "$scratch/$target"
launcher=$scratch/$target/vortanix
if [[ $target == arm64 ]]; then
  printf '#!/bin/sh\nexec qemu-aarch64 -L "%s" "%s" "$@"\n' "$sysroot" "$cross" >"$launcher"
else
  libraries=$sysroot/lib/x86_64-linux-gnu:$sysroot/usr/lib/x86_64-linux-gnu
  libraries+=:$sysroot/usr/lib/x86_64-linux-gnu/pulseaudio
  # Mesa finds its drivers by a path of its own, set here to the sysroot's.
  printf '#!/bin/sh\nLIBGL_DRIVERS_PATH="%s" exec "%s" --inhibit-cache --library-path "%s" "%s" "$@"\n' \
    "$sysroot/usr/lib/x86_64-linux-gnu/dri" "$sysroot/lib64/ld-linux-x86-64.so.2" "$libraries" \
    "$cross" >"$launcher"
  # Every library it loads is the sysroot's.
  if "$sysroot/lib64/ld-linux-x86-64.so.2" --inhibit-cache --library-path "$libraries" --list \
    "$cross" | grep '=>' | grep -v "=> $sysroot/"; then
    echo "$target: libraries found outside $sysroot (above)" >&2
    failed=1
  fi
fi
chmod +x "$launcher"
launchers=("$launcher")

if [[ $target == arm64 ]]; then
  # The vector paths' tests, each path the arm64 build has (neon, plain) against its rule; the
  # x86 paths are skipped with a line each.
  tests=build/arm64/tests/paths/vortanix_path_tests
  if [[ -x $tests ]]; then
    qemu-aarch64 -L "$sysroot" "$tests" >"$scratch/path_tests.log" 2>&1 ||
      { cat "$scratch/path_tests.log" >&2; failed=1; }
    grep -E '^\[  (PASSED|FAILED|SKIPPED)  \] [0-9]+ test' "$scratch/path_tests.log"
  else
    echo "cross-check.sh: $tests not found (bash tools/cross-build.sh arm64 makes it)" >&2
    failed=1
  fi
  # The game on its NEON path (as it chooses) and on the plain one.
  mkdir "$scratch/arm64-plain"
  printf '#!/bin/sh\nexport VORTANIX_SIMD=plain\nexec qemu-aarch64 -L "%s" "%s" "$@"\n' "$sysroot" \
    "$cross" >"$scratch/arm64-plain/vortanix"
  chmod +x "$scratch/arm64-plain/vortanix"
  launchers+=("$scratch/arm64-plain/vortanix")
fi

# The native paths are compared with each other by the determinism stage; here the cross build
# (on arm64 its NEON path and its plain one) is compared with the native one as it chooses its
# path.
DETERMINISM_SCRIPTS=${DETERMINISM_SCRIPTS:-$(echo tests/data/*.replay)} DETERMINISM_SIMD_PATHS="" \
  bash tools/determinism.sh "$native" "${launchers[@]}" || failed=1

source tools/command-line-cases.sh
compareCommandLines "$target" "$scratch" "$native" "$launcher" || failed=1

# The window, with the old SDL2.
if VORTANIX=$launcher TEST_DATA=$(realpath tests/data) bash tests/window/test_record_replay.sh \
  >"$scratch/window.log" 2>&1; then
  echo "$target: the window recorded a round and replayed it with Debian 11's SDL2"
else
  cat "$scratch/window.log" >&2
  echo "$target: the window test failed with Debian 11's SDL2" >&2
  failed=1
fi
# The tarball, unpacked into a folder whose path has spaces and started by its launcher: on
# this machine (its own SDL2), and in Debian 11 as a whole system (a chroot of a copy of the
# sysroot, in a user namespace of its own), with Debian 11's SDL2 and with none, where the
# copy in the tarball's lib/ is taken. Each run replays a kept script to the native trace.
# install.sh --user and uninstall.sh put the menu entry and icons in place and take them away,
# leaving the player's own files.
loadedSdl() {
  sed -n 's/.*calling init: \(.*libSDL2[^ ]*\).*/\1/p'
}
checkTarball() {
  local tarball folder sdl code=0
  tarball=$(ls build/linux/vortanix-*-linux-x86_64.tar.gz 2>/dev/null | tail -1)
  if [[ -z $tarball ]]; then
    echo "linux: no tarball in build/linux (bash tools/cross-build.sh linux makes it)" >&2
    return 1
  fi
  "$native" --headless --replay tests/data/win.replay --trace "$scratch/native.jsonl"
  # Hard links need the sysroot's file system: the copy is made beside it.
  old_root=$(mktemp -d -p build/linux)
  trap 'rm -rf "$scratch" "$old_root"' EXIT
  cp -al "$sysroot/." "$old_root/"
  games="$old_root/my games"
  mkdir -p "$games"
  tar -xzf "$tarball" -C "$games"
  folder=$(basename "$tarball" .tar.gz)
  cp tests/data/win.replay "$games/"
  local file
  for file in vortanix install.sh uninstall.sh bin/vortanix lib/libSDL2-2.0.so.0 README.md LICENSE \
    THIRD_PARTY_NOTICES licenses/sdl2.copyright licenses/libpng.copyright \
    share/applications/vortanix.desktop; do
    [[ -f $games/$folder/$file ]] || { echo "linux: the tarball has no $file" >&2; code=1; }
  done
  mkdir -p "$old_root/dev"
  touch "$old_root/dev/null"
  # runInOldSystem LIBRARY: the launcher in the chroot replays the script; SDL2 must come from
  # LIBRARY (a path in the chroot) and the trace be the native one.
  runInOldSystem() {
    local library=$1 loaded
    rm -f "$games/old.jsonl"
    loaded=$(LD_DEBUG=libs unshare --mount --map-root-user sh -c \
      'mount --bind /dev/null "$1/dev/null" && exec chroot "$1" "/my games/$2/vortanix" \
        --headless --replay "/my games/win.replay" --trace "/my games/old.jsonl"' \
      - "$old_root" "$folder" 2>&1 >/dev/null | loadedSdl)
    if [[ $loaded != "$library" ]] || ! cmp -s "$scratch/native.jsonl" "$games/old.jsonl"; then
      echo "linux: in Debian 11 the tarball's game took SDL2 from '$loaded', not $library," \
        "or did not give the native trace" >&2
      return 1
    fi
  }
  runInOldSystem /usr/lib/x86_64-linux-gnu/libSDL2-2.0.so.0 || code=1
  rm -f "$old_root"/usr/lib/x86_64-linux-gnu/libSDL2*
  runInOldSystem "/my games/$folder/lib/libSDL2-2.0.so.0" || code=1
  [[ $code -eq 0 ]] && echo "linux: the tarball plays in Debian 11, with its SDL2 and with the copy"

  # This machine: its own SDL2.
  sdl=$(LD_DEBUG=libs "$games/$folder/vortanix" --headless --replay "$games/win.replay" \
    --trace "$scratch/here.jsonl" 2>&1 >/dev/null | loadedSdl)
  if [[ -z $sdl || $sdl == "$games/$folder/"* ]] ||
    ! cmp -s "$scratch/native.jsonl" "$scratch/here.jsonl"; then
    echo "linux: on this machine the tarball's game took SDL2 from '$sdl'," \
      "or did not give the native trace" >&2
    code=1
  fi

  # The menu entry and the icons, in and out; the player's own files stay.
  local data=$scratch/data
  mkdir -p "$data/vortanix"
  echo "a player's own file" >"$data/vortanix/best-wins.txt"
  XDG_DATA_HOME=$data "$games/$folder/install.sh" --user >/dev/null || code=1
  if ! desktop-file-validate "$data/applications/vortanix.desktop" ||
    ! grep -qxF "Exec=\"$(realpath "$games")/$folder/vortanix\"" "$data/applications/vortanix.desktop" ||
    [[ $(ls "$data"/icons/hicolor/*/apps/vortanix.png | wc -l) -ne 6 ]]; then
    echo "linux: install.sh --user did not put the menu entry and the icons in place" >&2
    code=1
  fi
  XDG_DATA_HOME=$data "$games/$folder/uninstall.sh" >/dev/null || code=1
  if [[ -n $(find "$data" -type f ! -path "$data/vortanix/best-wins.txt") ||
    ! -f $data/vortanix/best-wins.txt ]]; then
    echo "linux: uninstall.sh left files, or took the player's: $(find "$data" -type f | tr '\n' ' ')" >&2
    code=1
  fi
  [[ $code -eq 0 ]] && echo "linux: the tarball plays here, and its menu entry goes in and out"
  return $code
}
if [[ $target == linux ]]; then
  checkTarball || failed=1
fi
exit $failed
