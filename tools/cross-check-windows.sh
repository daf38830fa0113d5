#!/usr/bin/env bash
# Checks the Windows build of tools/cross-build.sh windows against the native one, under wine:
#  - every kept script of tests/data and a run of random play give the same traces, states and
#    screenshots (tools/determinism.sh, and the screenshots of the kept scripts here), on every
#    vector path the processor has;
#  - bad command lines and bad scripts give the same messages and exit codes (a table below);
#  - names outside ASCII are read and written, an output replaces a file already there;
#  - a checked replay written from a script is the same, and verifies in the other build;
#  - Ctrl+C ends a headless run as on Linux;
#  - the window opens under Xvfb and its F12 screenshot is the headless screenshot of the same
#    recording, and Alt+Enter is saved in %APPDATA% (tests/window/windows_under_wine.sh).
# Usage: tools/cross-check-windows.sh [NATIVE_BINARY]   (default build/release/vortanix)
# DETERMINISM_LONG_FRAMES sets the random play's length (as for tools/determinism.sh). wine runs
# in a prefix of its own, build/windows/wine (made on the first run). It installs and builds
# nothing: a missing binary or tool is named in one line.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -gt 1 ]]; then
  echo "usage: $0 [NATIVE_BINARY]" >&2
  exit 2
fi
native=$(realpath "${1:-build/release/vortanix}")
exe=$(realpath build/windows/vortanix.exe 2>/dev/null || echo build/windows/vortanix.exe)

for file in "$native" "$exe" build/windows/SDL2.dll; do
  if [[ ! -e $file ]]; then
    echo "cross-check-windows.sh: $file not found (bash tools/cross-build.sh windows makes the" \
      "Windows build; cmake --preset release && cmake --build --preset release the native one)" >&2
    exit 1
  fi
done
for tool in wine wineboot wineserver Xvfb xdotool openbox convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "cross-check-windows.sh: $tool not found (bash tools/cross-build.sh windows and" \
      "tools/install-deps.sh install it)" >&2
    exit 1
  fi
done

source tools/wine-env.sh
scratch=$(mktemp -d)
cleanup() {
  stopWine
  rm -rf "$scratch"
}
trap cleanup EXIT
makeWinePrefix

failed=0

# determinism.sh runs binaries and names each build by its folder: the Windows game is run
# through a launcher in a folder named windows.
mkdir "$scratch/windows"
cat >"$scratch/windows/vortanix" <<EOF
#!/bin/sh
exec wine "$exe" "\$@"
EOF
chmod +x "$scratch/windows/vortanix"
# The native paths are compared with each other by the determinism stage; here the Windows build
# is compared with the native one, each on the path it chooses.
DETERMINISM_SCRIPTS=${DETERMINISM_SCRIPTS:-$(echo tests/data/*.replay)} DETERMINISM_SIMD_PATHS="" \
  bash tools/determinism.sh "$native" "$scratch/windows/vortanix" || failed=1

# Each vector path the processor has (VORTANIX_SIMD), in the Windows build too: the same state
# and screen as the native game's on its own path.
paths=0
for path in plain sse2 avx2 avx512; do
  VORTANIX_SIMD=$path "$native" --headless --replay tests/data/mixed.replay \
    --state "$scratch/simd.native.json" --screenshot "$scratch/simd.native.png" 2>/dev/null ||
    continue
  paths=$((paths + 1))
  if ! VORTANIX_SIMD=$path wine "$exe" --headless --replay tests/data/mixed.replay \
    --state "$scratch/simd.windows.json" --screenshot "$scratch/simd.windows.png" ||
    ! cmp -s "$scratch/simd.native.json" "$scratch/simd.windows.json" ||
    ! cmp -s "$scratch/simd.native.png" "$scratch/simd.windows.png"; then
    echo "windows: on the $path path the Windows build differs from the native one" >&2
    failed=1
  fi
done
echo "windows: $paths vector paths compared"

# The screens of the kept scripts, as PNG files.
for script in tests/data/*.replay; do
  name=$(basename "$script" .replay)
  "$native" --headless --replay "$script" --screenshot "$scratch/$name.native.png"
  wine "$exe" --headless --replay "$script" --screenshot "$scratch/$name.windows.png" ||
    { echo "windows: no screenshot of $script" >&2; failed=1; continue; }
  if ! cmp -s "$scratch/$name.native.png" "$scratch/$name.windows.png"; then
    echo "windows: the screenshot of $script differs from the native one" >&2
    failed=1
  fi
done
echo "windows: screenshots of $(ls tests/data/*.replay | wc -l) kept scripts compared"

# Bad command lines and bad scripts: the same standard output, standard error and exit code.
# Each case is run in a scratch folder holding the scripts below; EXIT is the code both give.
# (No script is named after a device of Windows', such as NUL or CON: those names are taken.)
cases=$scratch/cases
mkdir "$cases"
cp tests/data/win.replay "$cases/good.replay"
printf 'vortanix-replay 9\nseed 1\nframes 1\n' >"$cases/header.replay"
printf 'vortanix-replay 1\nseed 1\nfly 3\n' >"$cases/command.replay"
printf 'vortanix-replay 1\nseed 1\nmouse 40000 0\n' >"$cases/range.replay"
printf 'vortanix-replay 1\nframes 1\n' >"$cases/noseed.replay"
printf 'vortanix-replay 1\nseed 1\nkey home\n' >"$cases/key.replay"
printf 'vortanix-replay 1\nseed 1\nframes 1\rx\n' >"$cases/return.replay"
printf 'vortanix-replay 1\nseed 1\nframes\0 1\n' >"$cases/zero.replay"
printf 'vortanix-replay 1\r\nseed 1\r\nframes 3\r\n' >"$cases/crlf.replay"
mkdir "$cases/folder.png"
table=(
  "0|--version"
  "2|--fsp 70"
  "2|--fps"
  "2|--fps 2000"
  "2|--fps 70 --fps 70"
  "2|--headless"
  "2|--trace t.jsonl"
  "2|--headless --replay good.replay --scaling sharp"
  "2|--verify"
  "2|--headless --replay good.replay --config settings.ini"
  "2|--headless --replay good.replay stray"
  "2|--headless --replay missing.replay"
  "2|--headless --replay ."
  "2|--headless --replay header.replay"
  "2|--headless --replay command.replay"
  "2|--headless --replay range.replay"
  "2|--headless --replay noseed.replay"
  "2|--headless --replay key.replay"
  "2|--headless --replay return.replay"
  "2|--headless --replay zero.replay"
  "0|--headless --replay crlf.replay --state s.json"
  "2|--headless --replay good.replay --trace nowhere/t.jsonl"
  "2|--headless --replay good.replay --screenshot folder.png"
  "2|--headless --replay good.replay --trace good.replay"
  "2|--headless --replay good.replay --trace x.json --state ./x.json"
  "1|--headless --replay good.replay --no-mouse-driver"
)
for row in "${table[@]}"; do
  expected=${row%%|*}
  arguments=${row#*|}
  for build in native windows; do
    runner=("$native")
    [[ $build == windows ]] && runner=(wine "$exe")
    set +e
    (cd "$cases" && "${runner[@]}" $arguments >"../$build.out" 2>"../$build.err")
    echo $? >"$scratch/$build.code"
    set -e
    rm -f "$cases/s.json"
  done
  if [[ $(cat "$scratch/native.code") != "$expected" ]]; then
    echo "windows: the native game gives exit $(cat "$scratch/native.code"), not $expected, for: $arguments" >&2
    failed=1
  fi
  for kind in code out err; do
    if ! cmp -s "$scratch/native.$kind" "$scratch/windows.$kind"; then
      echo "windows: another $kind than the native game's for: $arguments" >&2
      diff "$scratch/native.$kind" "$scratch/windows.$kind" | head -6 >&2 || true
      failed=1
    fi
  done
done
echo "windows: ${#table[@]} command lines compared"
# What Windows alone answers, in its own words: two spellings of one file that only Windows
# has (\\?\ and \\.\ before the full name), the characters that no Windows name may hold,
# and no APPDATA for the best wins. EXIT^the line on standard error^the command line, where @
# stands for the cases' folder as Windows names it; a command line after "cmd:" runs in
# cmd.exe, whose set changes the game's environment (wine sets APPDATA itself).
win_cases=$(winepath -w "$cases" 2>/dev/null)
win_exe=$(winepath -w "$exe" 2>/dev/null)
touch "$cases/a-file"
same="vortanix: --trace and --state name the same file"
forbidden="Windows does not allow the character"
windows_table=(
  "2^$same \\\\?\\@\\x^--headless --replay good.replay --trace x --state \\\\?\\@\\x"
  "2^$same \\\\.\\@\\x^--headless --replay good.replay --trace x --state \\\\.\\@\\x"
  "2^vortanix: cannot write a?b.png: $forbidden '?' in file names^--headless --replay good.replay --screenshot a?b.png"
  "2^vortanix: cannot write a<b.png: $forbidden '<' in file names^--headless --replay good.replay --screenshot a<b.png"
  "2^vortanix: cannot write a|b.png: $forbidden '|' in file names^--headless --replay good.replay --screenshot a|b.png"
  "2^vortanix: cannot write a*b.png: $forbidden '*' in file names^--headless --replay good.replay --screenshot a*b.png"
  "2^vortanix: cannot write a\"b.png: $forbidden '\"' in file names^--headless --replay good.replay --screenshot a\"b.png"
  "2^vortanix: cannot write a\\x01b.png: $forbidden '\\x01' in file names^--headless --replay good.replay --screenshot a"$'\x01'"b.png"
  "2^vortanix: cannot read script a?b.replay: $forbidden '?' in file names^--headless --replay a?b.replay"
  "1^vortanix: no best wins: APPDATA is not set^cmd:set APPDATA=&& $win_exe --best"
  "1^vortanix: no best wins: APPDATA names no folder (@\\a-file)^cmd:set APPDATA=@\\a-file&& $win_exe --best"
)
set -f  # the table's * and ? are the game's to see
for row in "${windows_table[@]}"; do
  expected=${row%%^*}
  rest=${row#*^}
  line=${rest%^*}
  arguments=${rest##*^}
  line=${line//@/"$win_cases"}
  arguments=${arguments//@/"$win_cases"}
  set +e
  if [[ $arguments == cmd:* ]]; then
    (cd "$cases" && wine cmd /c "${arguments#cmd:}" >/dev/null 2>"$scratch/windows.err")
  else
    (cd "$cases" && wine "$exe" $arguments >/dev/null 2>"$scratch/windows.err")
  fi
  code=$?
  set -e
  if [[ $code != "$expected" || $(tr -d '\r' <"$scratch/windows.err") != "$line" ||
    -e $cases/x ]]; then
    echo "windows: exit $code, not $expected, or another message than '$line', for: $arguments" >&2
    head -3 "$scratch/windows.err" >&2
    failed=1
  fi
  rm -f "$cases/x"
done
set +f
echo "windows: ${#windows_table[@]} command lines of Windows' own answered"

# --help alike but for its last line, which says where to read more (the manual page on Linux,
# the README on Windows).
"$native" --help | head -n -1 >"$scratch/native.help"
wine "$exe" --help | head -n -1 >"$scratch/windows.help"
if ! cmp -s "$scratch/native.help" "$scratch/windows.help"; then
  echo "windows: another --help than the native game's:" >&2
  diff "$scratch/native.help" "$scratch/windows.help" | head -6 >&2 || true
  failed=1
fi

# Names are UTF-8 on the command line and wide for Windows: a script and outputs named outside
# ASCII, one output over a file already there (replaced), no partial file left behind.
names=$scratch/names
mkdir -p "$names/dossier é"
cp tests/data/win.replay "$names/partie ü.replay"
echo "an older state" >"$names/dossier é/état.json"
(cd "$names" && "$native" --headless --replay "partie ü.replay" --state native.json \
  --screenshot native.png)
if ! (cd "$names" && wine "$exe" --headless --replay "partie ü.replay" \
  --state "dossier é/état.json" --screenshot "écran ✓.png") ||
  ! cmp -s "$names/native.json" "$names/dossier é/état.json" ||
  ! cmp -s "$names/native.png" "$names/écran ✓.png" ||
  [[ -n $(find "$names" -name '*.part') ]]; then
  echo "windows: outputs named outside ASCII, or over a file, are not the native ones:" \
    "$(find "$names" | tr '\n' ' ')" >&2
  failed=1
else
  echo "windows: names outside ASCII read and written, an output replaced whole"
fi

# A checked replay written from a script (--record beside --headless --replay): the same lines
# from both builds but the made-by line, and each verifies in the other.
checked=$scratch/checked
mkdir "$checked"
"$native" --headless --replay tests/data/mixed.replay --record "$checked/native.replay"
wine "$exe" --headless --replay tests/data/mixed.replay --record "$checked/windows.replay" ||
  failed=1
if ! cmp -s <(grep -v '^made-by ' "$checked/native.replay") \
  <(grep -v '^made-by ' "$checked/windows.replay") ||
  ! "$native" --verify "$checked/windows.replay" | grep -q ': verified; ' ||
  ! wine "$exe" --verify "$checked/native.replay" | grep -q ': verified; '; then
  echo "windows: the checked replays of the two builds differ, or one does not verify in the other" >&2
  failed=1
else
  echo "windows: checked replays alike, each verified by the other build"
fi

# Ctrl+C (wine hands SIGINT to the game as the console's Ctrl+C) ends a headless run at the end
# of a frame: exit 130 as on Linux, the outputs whole, no partial file left. It is sent once the
# trace's partial file holds a first block of lines: the run is under way.
stopped=$scratch/stopped
mkdir "$stopped"
"$(dirname "$native")/tools/random_script" 200000 11 "$stopped/long.replay"
(cd "$stopped" && exec wine "$exe" --headless --replay long.replay --trace t.jsonl --state s.json) &
game=$!
trace_begun() {
  local parts=("$stopped"/t.jsonl.*.part)
  [[ -s ${parts[0]} ]]
}
for ((tries = 0; tries < 300; tries++)); do
  trace_begun && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.2
done
kill -INT "$game" 2>/dev/null || true
code=0
wait "$game" || code=$?
if [[ $code != 130 || ! -s $stopped/s.json || -n $(ls "$stopped" | grep '\.part$') ]]; then
  echo "windows: Ctrl+C gave exit $code (not 130), or left a partial file or no state:" \
    "$(ls "$stopped" | tr '\n' ' ')" >&2
  failed=1
elif [[ $(tail -c 1 "$stopped/t.jsonl" | od -An -c | tr -d ' ') != '\n' ]]; then
  echo "windows: the trace of a run stopped by Ctrl+C does not end with a whole line" >&2
  failed=1
else
  echo "windows: Ctrl+C ends a run with exit 130, its outputs whole"
fi

# The window under wine, and its F12 screenshot. The wine server of the runs above knows no
# display: the game starts a new one, on the test's X server.
stopWine
VORTANIX="$exe" NATIVE="$native" TEST_DATA="$PWD/tests/data" \
  bash tests/window/windows_under_wine.sh || failed=1

if [[ $failed -ne 0 ]]; then
  echo "windows: the Windows build differs from the native one" >&2
  exit 1
fi
echo "windows: the same traces, states, screens, messages and window as the native build"
