#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, in stages:
#
#   format       every C++ file as clang-format lays it out (the project's .clang-format)
#   lint         the page's JavaScript (web/, tests/web/) through ESLint and as Prettier lays it
#                out (tools/web-lint.sh; tools/web-lint.sh --fix mends and lays out)
#   release      the release build and its whole suite (window and browser tests included)
#   asan         the suite again under AddressSanitizer and UndefinedBehaviorSanitizer; the
#                browser tests (web_*) are left out, the window tests (label window) run
#                with leak reports off
#   soak         a million frames of random play under the sanitizers, checked after every frame
#   fuzz         each libFuzzer target for FUZZ_SECONDS (default 45), from its corpus
#   determinism  the kept scripts through GCC -O0, GCC -O2, Clang -O2 and the release build
#                (and the sanitizer build when made): traces, final states and screens must
#                be byte-identical
#   cross        the builds for old Linux systems, against Debian 11's libraries: the arm64
#                build (tools/cross-build.sh arm64) under qemu and the portable x86-64 build
#                (tools/cross-build.sh linux) with Debian 11's loader, each on those libraries
#                alone: nothing newer needed than they have, the same traces, states, screens
#                and messages as the release build's, and the window with the old SDL2; the
#                PortMaster folder (tools/cross-build.sh portmaster), its launch script run
#                with a stand-in for the firmware; the x86-64 tarball (tools/cross-build.sh
#                linux) unpacked and played in Debian 11 and here
#   windows      the Windows build (tools/cross-build.sh windows) run under wine: the same
#                traces, states, screenshots, messages and exit codes as the release build's,
#                and its window under Xvfb saving the same F12 screenshot as a headless run
#
# Usage: tools/test.sh [STAGE...]   (no stage: all of them, in the order above)
# Every stage runs even when an earlier one failed (unless it needs that one's build); the
# summary at the end lists each stage with its time, and the exit code is 1 when any failed.
set -uo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh || exit 1
# The page's test modules (the browser tests' driver, the linter and the formatter) into npm's
# cache, so that no test fetches anything (without npm the browser tests are skipped, as
# cmake/web.cmake says, and the lint stage fails).
if command -v npm >/dev/null; then
  bash tests/web/install-modules.sh --fetch || exit 1
fi

JOBS=$(nproc)
FUZZ_SECONDS=${FUZZ_SECONDS:-45}
FUZZ_TARGETS="script_reader turtle display_operations"
ALL_STAGES="format lint release asan soak fuzz determinism cross windows"
stages=${*:-$ALL_STAGES}

declare -A built=()
results=()
failed=0

say() { printf '\n== %s\n' "$*"; }

# Configures and builds a preset once per run of this script.
build() {
  local preset=$1
  [[ -n "${built[$preset]:-}" ]] && return "${built[$preset]}"
  say "build $preset"
  if cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$JOBS"; then
    built[$preset]=0
  else
    built[$preset]=1
  fi
  return "${built[$preset]}"
}

stage_format() {
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
}

stage_lint() {
  bash tools/web-lint.sh
}

stage_release() {
  build release || return 1
  # The window tests start an X server of their own; the browser tests build the page and
  # drive chromium. The build steps (label build) and the window tests are RUN_SERIAL: ctest
  # runs each alone, so a window is never timed beside a build. The soak has its own stage.
  ctest --preset release -j "$JOBS" -LE soak
}

stage_asan() {
  build asan || return 1
  ctest --preset asan -j "$JOBS" -LE 'soak|window' -E '^web_'
  local code=$?
  # The window tests too, with leak reports off: the system's D-Bus and X libraries keep
  # memory to the end, which LeakSanitizer would report as the game's. Each runs alone
  # (RUN_SERIAL, cmake/window.cmake).
  ctest --preset asan-window || code=1
  return $code
}

stage_soak() {
  build asan || return 1
  ctest --preset asan -L soak --output-on-failure
  local code=$?
  # The soak's own account: frames, rounds, allocations during play.
  grep -h '^soak:' build/hard-asan/Testing/Temporary/LastTest.log
  return $code
}

# One target: generated inputs for FUZZ_SECONDS, starting from the kept corpus. A crash is
# kept as an artifact and printed; copy it into fuzz/corpus/<target>/ once it is fixed.
fuzz_one() {
  local target=$1 work
  work=$(mktemp -d)
  mkdir -p "$work/new" "$work/artifacts"
  local log="$work/log"
  build/hard-fuzz/fuzz/fuzz_"$target" "$work/new" "fuzz/corpus/$target" \
    -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 >"$log" 2>&1
  local code=$?
  local runs
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$log")
  if [[ $code -ne 0 ]]; then
    echo "fuzz $target: FAILED (exit $code)"
    grep -E 'ERROR|runtime error|broken rule|SUMMARY|Test unit written' "$log" | head -20
    for artifact in "$work"/artifacts/*; do
      [[ -f "$artifact" ]] || continue
      echo "fuzz $target: input $(basename "$artifact") (base64):"
      base64 -w 100 "$artifact" | head -40
    done
  else
    echo "fuzz $target: ${runs:-no run count}, $(ls "$work/new" | wc -l) new inputs"
  fi
  rm -rf "$work"
  return $code
}

stage_fuzz() {
  build fuzz || return 1
  local code=0
  for target in $FUZZ_TARGETS; do fuzz_one "$target" || code=1; done
  return $code
}

stage_determinism() {
  local code=0
  build release || code=1
  for preset in gcc-o0 gcc-o2 clang-o2; do build "$preset" || code=1; done
  [[ $code -eq 0 ]] || return 1
  local binaries=(build/hard-gcc-o0/vortanix build/hard-gcc-o2/vortanix
    build/hard-clang-o2/vortanix build/release/vortanix)
  # The sanitizer build too when this run made it: its allocator fills new memory with
  # garbage, so a result that hangs on an uninitialised value shows up as a difference.
  [[ "${built[asan]:-}" == 0 ]] && binaries+=(build/hard-asan/vortanix)
  bash tools/determinism.sh "${binaries[@]}"
}

stage_cross() {
  build release || return 1
  local code=0 target
  for target in arm64 portmaster linux; do
    if bash tools/cross-build.sh "$target" >/dev/null; then
      bash tools/cross-check.sh "$target" build/release/vortanix || code=1
    else
      code=1
    fi
  done
  return $code
}

stage_windows() {
  build release || return 1
  bash tools/cross-build.sh windows >/dev/null || return 1
  bash tools/cross-check.sh windows build/release/vortanix
}

record() {
  local stage=$1 code=$2 seconds=$3
  if [[ $code -eq 0 ]]; then
    results+=("$(printf '%-12s passed  %4d s' "$stage" "$seconds")")
  else
    results+=("$(printf '%-12s FAILED  %4d s' "$stage" "$seconds")")
    failed=1
  fi
}

run_stage() {
  local stage=$1 start=$SECONDS
  say "stage $stage"
  "stage_$stage"
  record "$stage" $? $((SECONDS - start))
}

for stage in $stages; do
  if [[ " $ALL_STAGES " != *" $stage "* ]]; then
    echo "unknown stage '$stage' (stages: $ALL_STAGES)" >&2
    exit 2
  fi
done

# The soak and the fuzzers each keep one core busy for minutes: with both asked for, every
# build is made first and the two run side by side.
if [[ " $stages " == *" soak "* && " $stages " == *" fuzz "* ]]; then
  for stage in $stages; do
    case $stage in
      soak | fuzz) ;;
      *) run_stage "$stage" ;;
    esac
  done
  build asan
  build fuzz
  start=$SECONDS
  say "stages soak and fuzz, side by side"
  soak_log=$(mktemp)
  stage_soak >"$soak_log" 2>&1 &
  soak_pid=$!
  stage_fuzz
  fuzz_code=$?
  wait "$soak_pid"
  soak_code=$?
  cat "$soak_log"
  rm -f "$soak_log"
  record soak "$soak_code" $((SECONDS - start))
  record fuzz "$fuzz_code" $((SECONDS - start))
else
  for stage in $stages; do run_stage "$stage"; done
fi

say "summary"
printf '%s\n' "${results[@]}"
exit $failed
