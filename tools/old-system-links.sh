#!/usr/bin/env bash
# Checks that a build for old Linux systems runs on them: it needs no library but the C library
# (its libm, libdl and libpthread and the dynamic loader) and SDL2, no symbol version of the C
# library newer than 2.30, no shared C++ runtime or libgcc, and only SDL functions that
# Debian 11's SDL2 (2.0.14, in the sysroot) has. One line for each fault; exit 1 on any.
# Usage: tools/old-system-links.sh BINARY SYSROOT
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 BINARY SYSROOT" >&2
  exit 2
fi
binary=$1
sysroot=$2
NEWEST_GLIBC=2.30
ALLOWED_LIBRARIES="libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 libSDL2-2.0.so.0
ld-linux-x86-64.so.2 ld-linux-aarch64.so.1"

case $(readelf -h "$binary" | sed -n 's/^ *Machine: *//p') in
  AArch64) objdump=aarch64-linux-gnu-objdump triple=aarch64-linux-gnu ;;
  *X86-64) objdump=x86_64-linux-gnu-objdump triple=x86_64-linux-gnu ;;
  *) echo "old-system-links.sh: $binary is not an arm64 or x86-64 program" >&2; exit 1 ;;
esac
faults=0
fault() {
  echo "old-system-links.sh: $binary $*" >&2
  faults=1
}

while read -r library; do
  [[ " ${ALLOWED_LIBRARIES//$'\n'/ } " == *" $library "* ]] || fault "needs $library"
done < <($objdump -p "$binary" | awk '$1 == "NEEDED" { print $2 }')

# The version tags of the symbols it takes from libraries: GLIBC_X.Y up to the newest allowed,
# nothing of the C++ runtime's (GLIBCXX_, CXXABI_) or libgcc's (GCC_).
while read -r version; do
  case $version in
    GLIBC_*)
      if [[ $(printf '%s\n' "${version#GLIBC_}" "$NEWEST_GLIBC" | sort -V | tail -1) != "$NEWEST_GLIBC" ]]; then
        fault "needs $version (the newest allowed is GLIBC_$NEWEST_GLIBC)"
      fi
      ;;
    *) fault "needs symbols of version $version" ;;
  esac
done < <($objdump -T "$binary" | awk '$2 != "l" && /\*UND\*/ { print $(NF - 1) }' |
  grep -v '^Base$' | tr -d '()' | sort -u)

# SDL's functions it calls, each in Debian 11's SDL2.
sdl=$sysroot/usr/lib/$triple/libSDL2-2.0.so.0
[[ -e $sdl ]] || { echo "old-system-links.sh: $sdl not found" >&2; exit 1; }
old_sdl=$($objdump -T "$sdl" | awk '/ \.text/ { print $NF }' | sort -u)
while read -r function; do
  grep -qxF "$function" <<<"$old_sdl" || fault "calls $function, which SDL2 2.0.14 lacks"
done < <($objdump -T "$binary" | awk '/\*UND\*/ && $NF ~ /^SDL_/ { print $NF }' | sort -u)
exit $faults
