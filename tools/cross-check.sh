#!/usr/bin/env bash
# Checks a cross build against the native one: the arm64 binary of tools/cross-build.sh, run
# under qemu, must pass the vector paths' tests (tests/paths) and write the same traces, states
# and screens as the native release build on its NEON path and on the plain one
# (tools/determinism.sh over every kept script in tests/data and a run of random play).
# Usage: tools/cross-check.sh arm64|windows [NATIVE_BINARY]   (default build/release/vortanix)
# (windows: tools/cross-check-windows.sh, under wine)
# DETERMINISM_LONG_FRAMES sets the random play's length (as for tools/determinism.sh).
# It installs and builds nothing: a missing binary or qemu is named in one line.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -ge 1 && $1 == windows ]]; then
  shift
  exec bash tools/cross-check-windows.sh "$@"
fi
if [[ $# -lt 1 || $# -gt 2 || $1 != arm64 ]]; then
  echo "usage: $0 arm64|windows [NATIVE_BINARY]" >&2
  exit 2
fi
native=${2:-build/release/vortanix}
cross=build/arm64/vortanix
sysroot=build/arm64/sysroot

for file in "$native" "$cross" "$sysroot"; do
  if [[ ! -e $file ]]; then
    echo "cross-check.sh: $file not found (bash tools/cross-build.sh arm64 makes the arm64 build;" \
      "cmake --preset release && cmake --build --preset release the native one)" >&2
    exit 1
  fi
done
if ! command -v qemu-aarch64 >/dev/null; then
  echo "cross-check.sh: qemu-aarch64 not found (Debian package qemu-user)" >&2
  exit 1
fi

# The vector paths' tests first, each path the arm64 build has against its rule (the x86 paths
# are skipped with a line each).
tests=build/arm64/tests/paths/vortanix_path_tests
if [[ ! -x $tests ]]; then
  echo "cross-check.sh: $tests not found (bash tools/cross-build.sh arm64 makes it)" >&2
  exit 1
fi
qemu-aarch64 -L "$sysroot" "$tests" --gtest_brief=1

# determinism.sh runs binaries and names each build by its folder: the arm64 binary is run
# through a launcher in a folder named arm64.
launchers=$(mktemp -d)
trap 'rm -rf "$launchers"' EXIT
# The arm64 build runs twice: on its vector path (NEON, as it chooses) and on the plain one.
mkdir "$launchers/arm64" "$launchers/arm64-plain"
cat >"$launchers/arm64/vortanix" <<EOF
#!/bin/sh
exec qemu-aarch64 -L "$(realpath "$sysroot")" "$(realpath "$cross")" "\$@"
EOF
cat >"$launchers/arm64-plain/vortanix" <<EOF
#!/bin/sh
export VORTANIX_SIMD=plain
exec qemu-aarch64 -L "$(realpath "$sysroot")" "$(realpath "$cross")" "\$@"
EOF
chmod +x "$launchers/arm64/vortanix" "$launchers/arm64-plain/vortanix"

scripts=$(ls tests/data/*.replay)
# The native paths are compared with each other by the determinism stage; here the arm64 build
# (NEON and plain) is compared with the native one as it chooses its path.
DETERMINISM_SCRIPTS=${DETERMINISM_SCRIPTS:-$(echo $scripts)} DETERMINISM_SIMD_PATHS="" \
  bash tools/determinism.sh "$(realpath "$native")" "$launchers/arm64/vortanix" \
    "$launchers/arm64-plain/vortanix"
