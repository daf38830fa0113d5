#!/usr/bin/env bash
# Runs the kept input scripts headless through several builds of the game and checks that
# every build writes byte-identical traces (screen hashes included) and final states.
# Usage: tools/determinism.sh BINARY BINARY [BINARY...]   (the first one is the reference)
# Scripts: tests/data/win.replay, loss.replay and mixed.replay, compared by trace and state
# (others may be given in DETERMINISM_SCRIPTS, blank-separated paths); then a long run of
# random play (DETERMINISM_LONG_FRAMES, default 200000; 0 leaves it out), compared by final
# state and screenshot. The random play is written by the random_script tool built beside the
# binaries (the release build's when it is among them).
# Every path of the row passes (DETERMINISM_SIMD_PATHS, default "plain sse2 avx2 avx512"; empty
# leaves them out) runs too, as VORTANIX_SIMD chooses it, through the release binary when it is
# among them (else the first): a path the processor lacks is skipped with a line saying so.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -lt 2 ]]; then
  echo "usage: $0 BINARY BINARY [BINARY...]" >&2
  exit 2
fi
scripts=${DETERMINISM_SCRIPTS:-"tests/data/win.replay tests/data/loss.replay tests/data/mixed.replay"}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The runs compared: each given binary as it chooses its path, then the paths' binary once per
# path it can take ("BINARY" or "BINARY PATH"), with the label its files are named by.
path_binary=$1
for binary in "$@"; do
  [[ "$binary" == */release/* ]] && path_binary=$binary
done
runs=()
labels=()
for binary in "$@"; do
  runs+=("$binary")
  labels+=("$(basename "$(dirname "$binary")")")
done
printf 'vortanix-replay 1\nseed 1\nframes 1\n' >"$out/probe.replay"
for path in ${DETERMINISM_SIMD_PATHS-plain sse2 avx2 avx512}; do
  if ! refusal=$(VORTANIX_SIMD=$path "$path_binary" --headless --replay "$out/probe.replay" 2>&1); then
    echo "determinism: skipped the $path path: $refusal"
    continue
  fi
  runs+=("$path_binary $path")
  labels+=("$(basename "$(dirname "$path_binary")").$path")
done

# Runs run number $1 with the game's arguments that follow.
play() {
  local binary=${runs[$1]% *} path=""
  [[ "${runs[$1]}" == *" "* ]] && path=${runs[$1]##* }
  shift
  if [[ -n "$path" ]]; then
    VORTANIX_SIMD=$path "$binary" "$@"
  else
    "$binary" "$@"
  fi
}

failed=0
for script in $scripts; do
  name=$(basename "$script" .replay)
  reference=""
  for run in "${!runs[@]}"; do
    build=${labels[$run]}
    trace="$out/$name.$build.jsonl"
    state="$out/$name.$build.json"
    if ! play "$run" --headless --replay "$script" --trace "$trace" --state "$state"; then
      echo "determinism: ${runs[$run]} failed on $script" >&2
      failed=1
      continue
    fi
    if [[ -z "$reference" ]]; then
      reference=$build
      echo "determinism: $name: $(wc -l <"$trace") frames"
      continue
    fi
    for kind in jsonl json; do
      if ! cmp -s "$out/$name.$reference.$kind" "$out/$name.$build.$kind"; then
        failed=1
        line=$(cmp "$out/$name.$reference.$kind" "$out/$name.$build.$kind" | sed -n 's/.* line \([0-9]*\).*/\1/p' || true)
        echo "determinism: $name: $build differs from $reference in its .$kind, first at line $line:" >&2
        diff <(sed -n "${line}p" "$out/$name.$reference.$kind" | tr ',' '\n') \
             <(sed -n "${line}p" "$out/$name.$build.$kind" | tr ',' '\n') | head -20 >&2 || true
      fi
    done
  done
done
# A long run of random play, too long for a trace: the final state and screen must agree.
long_frames=${DETERMINISM_LONG_FRAMES:-200000}
if [[ $long_frames -gt 0 ]]; then
  random_script=""
  for binary in "$@"; do
    tool="$(dirname "$binary")/tools/random_script"
    [[ -x "$tool" ]] || continue
    random_script=$tool
    [[ "$binary" == */release/* ]] && break
  done
  if [[ -z "$random_script" ]]; then
    echo "determinism: no tools/random_script beside the binaries" >&2
    exit 1
  fi
  "$random_script" "$long_frames" 7 "$out/long.replay"
  reference=""
  for run in "${!runs[@]}"; do
    build=${labels[$run]}
    if ! play "$run" --headless --replay "$out/long.replay" --state "$out/long.$build.json" \
      --screenshot "$out/long.$build.png"; then
      echo "determinism: ${runs[$run]} failed on the long random run" >&2
      failed=1
      continue
    fi
    if [[ -z "$reference" ]]; then
      reference=$build
      echo "determinism: long random run: $long_frames frames of script"
      continue
    fi
    for kind in json png; do
      if ! cmp -s "$out/long.$reference.$kind" "$out/long.$build.$kind"; then
        failed=1
        echo "determinism: long random run: $build differs from $reference in its .$kind" \
          "($random_script $long_frames 7 FILE makes the script)" >&2
      fi
    done
  done
fi

if [[ $failed -ne 0 ]]; then
  echo "determinism: the builds disagree" >&2
  exit 1
fi
paths=$((${#runs[@]} - $#))
if [[ $paths -gt 0 ]]; then
  echo "determinism: identical traces, states and screens from $# builds and $paths paths"
else
  echo "determinism: identical traces, states and screens from $# builds"
fi
