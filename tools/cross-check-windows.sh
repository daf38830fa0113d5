#!/usr/bin/env bash
# Checks the Windows build of tools/cross-build.sh windows against the native one, under wine:
#  - every kept script of tests/data and a run of random play give the same traces, states and
#    screenshots (tools/determinism.sh, and the screenshots of the kept scripts here), on every
#    vector path the processor has;
#  - bad command lines and bad scripts give the same messages and exit codes (a table below);
#  - names outside ASCII are read and written, an output replaces a file already there;
#  - a checked replay written from a script is the same, and verifies in the other build;
#  - the game is a window program and vortanix.com its console twin, which a command prompt
#    waits for: through it, the same traces, messages, exit codes and arguments;
#  - Ctrl+C ends a headless run (through the twin) as on Linux;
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
twin=$(realpath build/windows/vortanix.com 2>/dev/null || echo build/windows/vortanix.com)

for file in "$native" "$exe" "$twin" build/windows/SDL2.dll; do
  if [[ ! -e $file ]]; then
    echo "cross-check-windows.sh: $file not found (bash tools/cross-build.sh windows makes the" \
      "Windows build; cmake --preset release && cmake --build --preset release the native one)" >&2
    exit 1
  fi
done
for tool in wine wineboot wineserver Xvfb xdotool openbox convert wrestool unzip setsid \
  x86_64-w64-mingw32-objdump; do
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

# The zip: one folder, holding the game and its console twin, SDL2, README.html with every picture it shows, the
# licence and the notices, and no maintainers' page.
zip_file=$(ls build/windows/vortanix-*-windows-x86_64.zip 2>/dev/null | tail -1)
unpacked=$scratch/unpacked
mkdir "$unpacked"
if [[ -z $zip_file ]] || ! unzip -q "$zip_file" -d "$unpacked"; then
  echo "windows: no zip in build/windows" >&2
  failed=1
else
  top=("$unpacked"/*)
  missing=""
  for file in vortanix.exe vortanix.com SDL2.dll README.html LICENSE.txt THIRD_PARTY_NOTICES.txt \
    $(grep -o 'src="[^"]*"' "${top[0]}/README.html" | sed 's/^src="//; s/"$//'); do
    [[ -f ${top[0]}/$file ]] || missing+=" $file"
  done
  if [[ ${#top[@]} -ne 1 || -n $(find "${top[0]}" -mindepth 1 -type d) || -n $missing ||
    -n $(find "${top[0]}" -name '*.md') ]] || grep -q 'href="doc/' "${top[0]}/README.html" ||
    ! grep -q '<h3>Windows</h3>' "${top[0]}/README.html" ||
    grep -q '<h2>Quick start</h2>' "${top[0]}/README.html"; then
    echo "windows: the zip is not one folder of the game and its twin, README.html with its pictures," \
      "LICENSE.txt and THIRD_PARTY_NOTICES.txt (missing:${missing:- none})" >&2
    failed=1
  else
    echo "windows: the zip is one folder: the game and its twin, README.html with its pictures, the licences"
  fi
fi

# The installer, run silently (/S) as a player's script would: the game per user in
# %LOCALAPPDATA%\Programs\Vortanix with a Start-menu entry and an entry in the list of
# programs; the installed game replays every kept script to the native trace, run through its
# console twin as a command prompt runs `vortanix`; installed again
# over itself (an upgrade in place) the player's settings and best wins stay; the uninstaller
# leaves nothing but the player's own files (a screenshot in the game's folder, %APPDATA%).
checkInstaller() {
  local setup local_app app_data installed menu script name code=0
  setup=$(ls build/windows/vortanix-*-windows-x86_64-setup.exe 2>/dev/null | tail -1)
  [[ -n $setup ]] || { echo "windows: no installer in build/windows" >&2; return 1; }
  local_app=$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')" 2>/dev/null)
  app_data=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' | tr -d '\r')" 2>/dev/null)
  if [[ $local_app != "$WINEPREFIX"/* || $app_data != "$WINEPREFIX"/* ]]; then
    echo "windows: wine names no user folders in $WINEPREFIX" >&2
    return 1
  fi
  installed=$local_app/Programs/Vortanix
  menu="$app_data/Microsoft/Windows/Start Menu/Programs/Vortanix.lnk"
  local uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vortanix'
  rm -rf "$installed"
  mkdir -p "$app_data/vortanix"
  printf 'start-card = false\n' >"$app_data/vortanix/settings.ini"
  echo "a player's best wins" >"$app_data/vortanix/best-wins.txt"
  wine "$setup" /S && wineserver -w
  if [[ ! -f $installed/vortanix.exe || ! -f $installed/vortanix.com ||
    ! -f $installed/uninstall.exe || ! -f $menu ]] ||
    ! wine reg query "$uninstall_key" >/dev/null 2>&1; then
    echo "windows: the installer did not put the game, its menu entry and its uninstaller in place" >&2
    return 1
  fi
  for script in tests/data/*.replay; do
    name=$(basename "$script" .replay)
    "$native" --headless --replay "$script" --trace "$scratch/$name.native.jsonl"
    wine "$installed/vortanix.com" --headless --replay "$script" --trace "$scratch/$name.installed.jsonl" &&
      cmp -s "$scratch/$name.native.jsonl" "$scratch/$name.installed.jsonl" ||
      { echo "windows: the installed game's trace of $script is not the native one" >&2; code=1; }
  done
  echo "a player's screenshot" >"$installed/vortanix-001.png"
  wine "$setup" /S && wineserver -w
  if ! grep -qx 'start-card = false' "$app_data/vortanix/settings.ini" ||
    [[ ! -f $app_data/vortanix/best-wins.txt || ! -f $installed/vortanix.exe ]]; then
    echo "windows: installing again lost the game or the player's settings and best wins" >&2
    code=1
  fi
  wine "$installed/uninstall.exe" /S && wineserver -w
  if [[ $(ls -A "$installed") != vortanix-001.png || -e $menu ]] ||
    wine reg query "$uninstall_key" >/dev/null 2>&1 ||
    [[ ! -f $app_data/vortanix/settings.ini || ! -f $app_data/vortanix/best-wins.txt ]]; then
    echo "windows: the uninstaller left $(ls -A "$installed" | tr '\n' ' ')or took the player's files" >&2
    code=1
  fi
  rm -rf "$installed" "$app_data/vortanix"
  [[ $code -eq 0 ]] && echo "windows: the installer installs, upgrades in place and uninstalls, keeping the player's files"
  return $code
}
checkInstaller || failed=1

# The game is a window program (no console on a double-click) and vortanix.com its console
# twin, in the zip's folder as a player has it. A command prompt waits for a console program
# only, and runs vortanix.com for the bare name `vortanix`: an interactive cmd (its commands
# read from a file) runs a kept script, a bad command line and a checked replay's outcome
# redirected to a file through the twin, and each %errorlevel% is the game's exit code (a batch
# file waits for vortanix.exe itself, redirected the same way). The
# twin passes the command line on as given (names with blanks, quotes and letters outside
# ASCII), and without the game beside it says so in one line, exit 1.
checkConsoleTwin() {
  local folder=$1 code=0 kind expected
  for kind in "vortanix.exe:Windows GUI" "vortanix.com:Windows CUI"; do
    expected=${kind#*:}
    if [[ $(x86_64-w64-mingw32-objdump -p "$folder/${kind%%:*}") != *"($expected)"* ]]; then
      echo "windows: ${kind%%:*} is not a $expected program" >&2
      code=1
    fi
  done
  cp tests/data/mixed.replay tests/data/win.replay "$folder/"
  (cd "$folder" && "$native" --headless --replay mixed.replay --trace native.jsonl &&
    "$native" --headless --replay mixed.replay --record checked.replay &&
    { "$native" --verify checked.replay --json >native.verify || true; } &&
    { "$native" --fps 2000 2>native.err || true; })
  printf '%s\r\n' 'vortanix --headless --replay mixed.replay --trace twin.jsonl' \
    'echo code-trace %errorlevel%' 'vortanix --fps 2000 2>twin.err' 'echo code-bad %errorlevel%' \
    'vortanix --verify checked.replay --json >twin.verify' 'echo code-verify %errorlevel%' \
    exit >"$folder/commands.txt"
  local said codes
  said=$(cd "$folder" && wine cmd <commands.txt 2>/dev/null | tr -d '\r')
  codes=$(grep -o 'code-[a-z]* [0-9]*' <<<"$said" | tr '\n' ' ')
  if [[ $codes != "code-trace 0 code-bad 2 code-verify 0 " ]] ||
    ! cmp -s "$folder/native.jsonl" "$folder/twin.jsonl" ||
    ! cmp -s "$folder/native.err" "$folder/twin.err" ||
    ! cmp -s "$folder/native.verify" "$folder/twin.verify"; then
    echo "windows: through vortanix.com in cmd: exit codes '$codes' (not 0, 2, 0), or the" \
      "trace, the message or the redirected outcome differ from the native ones" >&2
    code=1
  fi
  # A batch file waits for a window program too: vortanix.exe itself, its message redirected,
  # its outcome redirected into a file, each %errorlevel% the game's exit code.
  printf '%s\r\n' '@vortanix.exe --fps 2000 2>exe.err' '@echo code-bad %errorlevel%' \
    '@vortanix.exe --verify checked.replay --json >exe.verify' '@echo code-verify %errorlevel%' \
    >"$folder/exe.cmd"
  codes=$(cd "$folder" && wine cmd /c exe.cmd 2>/dev/null | tr -d '\r' | tr '\n' ' ')
  if [[ $codes != "code-bad 2 code-verify 0 " ]] ||
    ! cmp -s "$folder/native.err" "$folder/exe.err" ||
    ! cmp -s "$folder/native.verify" "$folder/exe.verify"; then
    echo "windows: vortanix.exe in a batch file: exit codes '$codes' (not 2, 0), or the message or" \
      "the redirected outcome differ from the native ones" >&2
    code=1
  fi
  # Arguments as wine hands them over, quoted for the C library's reading of a command line.
  mkdir -p "$folder/dossier é"
  cp tests/data/win.replay "$folder/partie ü.replay"
  local arguments row build
  for row in '--headless --replay|partie ü.replay|--state|dossier é/état ✓.json' \
    '--headless --replay|win.replay|a "quoted" word|é'; do
    IFS='|' read -r -a arguments <<<"$row"
    for build in native twin; do
      set +e
      if [[ $build == native ]]; then
        (cd "$folder" && "$native" ${arguments[0]} "${arguments[@]:1}" >"$build.out" 2>"$build.err")
      else
        (cd "$folder" && wine "$folder/vortanix.com" ${arguments[0]} "${arguments[@]:1}" \
          >"$build.out" 2>"$build.err")
      fi
      echo $? >"$folder/$build.code"
      set -e
      [[ -f "$folder/dossier é/état ✓.json" ]] && mv "$folder/dossier é/état ✓.json" "$folder/$build.state"
    done
    if ! cmp -s "$folder/native.code" "$folder/twin.code" ||
      ! cmp -s "$folder/native.err" "$folder/twin.err" ||
      ! cmp -s "$folder/native.out" "$folder/twin.out" ||
      { [[ -f $folder/native.state ]] && ! cmp -s "$folder/native.state" "$folder/twin.state"; }; then
      echo "windows: through vortanix.com the arguments ${row//|/ } do not arrive as given" >&2
      code=1
    fi
    rm -f "$folder/native.state" "$folder/twin.state"
  done
  mkdir "$folder/alone"
  cp "$folder/vortanix.com" "$folder/alone/"
  local alone_code=0
  (cd "$folder/alone" && wine cmd /c 'vortanix --version' >alone.out 2>alone.err) || alone_code=$?
  if [[ $alone_code != 1 || -s $folder/alone/alone.out || $(wc -l <"$folder/alone/alone.err") != 1 ]] ||
    grep -q $'\r' "$folder/alone/alone.err" ||
    ! grep -q '^vortanix: cannot start .*vortanix.exe: ' "$folder/alone/alone.err"; then
    echo "windows: vortanix.com without the game beside it gave exit $alone_code, not 1 and one line:" \
      "$(cat "$folder/alone/alone.err")" >&2
    code=1
  fi
  [[ $code -eq 0 ]] && echo "windows: vortanix.exe a window program; vortanix.com waited for by cmd, with the game's" \
    "trace, messages, exit codes and arguments"
  return $code
}
if [[ -n ${top[0]:-} && -f ${top[0]}/vortanix.com ]]; then
  checkConsoleTwin "${top[0]}" || failed=1
else
  failed=1
fi

# The icon in every drawn size and the version information, as Explorer shows them, on the
# game and its twin.
version=$("$native" --version | awk '{ print $2 }')
for program in "$exe" "$twin"; do
  resources=$(wrestool -l "$program")
  if [[ $(grep -c 'type=icon ' <<<"$resources") -ne 6 ]] || ! grep -q 'type=group_icon' <<<"$resources" ||
    ! wrestool -x --raw --type=16 "$program" | tr -d '\0' | grep -aq "ProductVersion$version" ||
    ! wrestool -x --raw --type=16 "$program" | tr -d '\0' | grep -aq "OriginalFilename$(basename "$program")"; then
    echo "windows: $(basename "$program") lacks its icon or its version information ($version)" >&2
    failed=1
  else
    echo "windows: $(basename "$program") carries its icon and version $version"
  fi
done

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

# Bad command lines and bad scripts, and --help: the same output and exit code. The cases'
# folder (tools/command-line-cases.sh) holds their scripts for the table below too.
source tools/command-line-cases.sh
compareCommandLines windows "$scratch" "$native" wine "$exe" || failed=1
cases=$scratch/cases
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
# of a frame: exit 130 as on Linux, the outputs whole, no partial file left. The game is run as
# a prompt runs `vortanix`, through its console twin, whose console it shares (a window program
# started by wine outside any console has none, and no Ctrl+C); the twin leaves Ctrl+C to the
# game and ends with the game's exit code. Ctrl+C is sent as a terminal sends it, to every
# process of the run's own process group, once the trace's partial file holds a first block of
# lines: the run is under way.
"$(dirname "$native")/tools/random_script" 200000 11 "$scratch/long.replay"
checkCtrlC() {
  local name=$1 program=$2 stopped=$scratch/stopped-$1 game tries code=0
  mkdir "$stopped"
  (cd "$stopped" && exec setsid -w wine "$program" --headless --replay ../long.replay \
    --trace t.jsonl --state s.json) &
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
  kill -INT -- -"$game" 2>/dev/null || true
  wait "$game" || code=$?
  if [[ $code != 130 || ! -s $stopped/s.json || -n $(ls "$stopped" | grep '\.part$') ]]; then
    echo "windows: Ctrl+C to $name gave exit $code (not 130), or left a partial file or no" \
      "state: $(ls "$stopped" | tr '\n' ' ')" >&2
    return 1
  elif [[ $(tail -c 1 "$stopped/t.jsonl" | od -An -c | tr -d ' ') != '\n' ]]; then
    echo "windows: the trace of a run of $name stopped by Ctrl+C does not end with a whole line" >&2
    return 1
  fi
  echo "windows: Ctrl+C ends a run of $name with exit 130, its outputs whole"
}
checkCtrlC vortanix.com "$twin" || failed=1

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
