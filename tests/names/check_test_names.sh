#!/usr/bin/env bash
# Every test's name as `ctest -N` lists it is readable and the same from build to build: a
# parameter that GoogleTest can only print as its bytes ("56-byte object <C8-53 ...>", which holds
# addresses) shows up here, and its suite needs a name generator or a printer of its own.
# Usage: check_test_names.sh CTEST BUILD_DIR
set -uo pipefail
ctest=${1:?usage: check_test_names.sh CTEST BUILD_DIR}
build=${2:?usage: check_test_names.sh CTEST BUILD_DIR}
if ! listing=$("$ctest" --test-dir "$build" -N 2>&1); then
  printf '%s\n' "$listing" >&2
  echo "check_test_names.sh: ctest -N failed in $build" >&2
  exit 1
fi
raw=$(grep -E -e '-byte object' -e '<[0-9A-F]{2}-[0-9A-F]{2}' <<<"$listing")
if [[ -n $raw ]]; then
  echo "tests named by raw bytes (give their suite a name generator and its parameter a printer):" >&2
  printf '%s\n' "$raw" | cut -c1-160 >&2
  exit 1
fi
echo "$(grep -c 'Test *#' <<<"$listing") test names, none of raw bytes"
