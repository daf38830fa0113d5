# Bad command lines and bad scripts, run through a cross build and the native game: the same
# standard output, standard error and exit code for each (sourced by the cross checks).
# compareCommandLines NAME SCRATCH NATIVE RUNNER... names the cross build NAME in its messages,
# works in the folder SCRATCH and runs the cross build as RUNNER (a command and its first
# arguments); it returns 1 when any case differs. Each case is run in a folder holding the
# scripts below; EXIT is the code both give. (No script is named after a device of Windows',
# such as NUL or CON: those names are taken there.)
compareCommandLines() {
  local name=$1 scratch=$2 native=$3
  shift 3
  local runner=("$@") cases failed=0 row expected arguments build kind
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
  local table=(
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
    for build in native "$name"; do
      set +e
      if [[ $build == native ]]; then
        (cd "$cases" && "$native" $arguments >"../$build.out" 2>"../$build.err")
      else
        (cd "$cases" && "${runner[@]}" $arguments >"../$build.out" 2>"../$build.err")
      fi
      echo $? >"$scratch/$build.code"
      set -e
      rm -f "$cases/s.json"
    done
    if [[ $(cat "$scratch/native.code") != "$expected" ]]; then
      echo "$name: the native game gives exit $(cat "$scratch/native.code"), not $expected, for: $arguments" >&2
      failed=1
    fi
    for kind in code out err; do
      if ! cmp -s "$scratch/native.$kind" "$scratch/$name.$kind"; then
        echo "$name: another $kind than the native game's for: $arguments" >&2
        diff "$scratch/native.$kind" "$scratch/$name.$kind" | head -6 >&2 || true
        failed=1
      fi
    done
  done
  echo "$name: ${#table[@]} command lines compared"
  # --help alike but for its last line, which says where to read more (the manual page beside
  # the program or installed, the README on Windows).
  "$native" --help | head -n -1 >"$scratch/native.help"
  "${runner[@]}" --help | head -n -1 >"$scratch/$name.help"
  if ! cmp -s "$scratch/native.help" "$scratch/$name.help"; then
    echo "$name: another --help than the native game's:" >&2
    diff "$scratch/native.help" "$scratch/$name.help" | head -6 >&2 || true
    failed=1
  fi
  return $failed
}
