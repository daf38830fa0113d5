# A recording survives what ends the game badly: after SIGKILL its partial file beside the
# final name plays back with all but the last moments; a lost display (the X server killed)
# ends the game like a closed window, with the recording in place; a full disk is reported at
# once, in one line, and the game goes on.
source "$(dirname "$0")/common.sh"

# Moves the pointer, and gives the game a moment to take it in.
play_a_little() {
  xdotool mousemove --window "$window" 200 100
  sleep 0.5
  xdotool mousemove --window "$window" 300 150
  sleep 1.5
}

# The partial file of a recording (one, beside its name).
partial_of() {
  local parts=("$1".*.part)
  [[ ${#parts[@]} == 1 && -e ${parts[0]} ]] || fail "wanted one partial file of $1: ${parts[*]}"
  echo "${parts[0]}"
}

start_x 1024x768

# SIGKILL: nothing runs at the end, the partial file is what is left.
start_game --mute --fps 20 --scale 1 --record killed.replay
play_a_little
eventually 'grep -qsx "mouse 300 150" killed.replay.*.part' || fail "the move was never saved"
kill -KILL "$(pgrep -P "$game_pid" | head -1)"
expect_exit 137
[[ ! -e killed.replay ]] || fail "a killed game put its recording in place"
part=$(partial_of killed.replay)
grep -qx 'mouse 300 150' "$part" || fail "the partial file lost more than its last second: $(cat "$part")"
"$VORTANIX" --headless --replay "$part" || fail "the partial file does not play back"

# A full disk: reported while the game goes on.
mkdir disk
if mount -t tmpfs -o size=64k tmpfs disk 2>/dev/null; then
  trap 'umount disk 2>/dev/null || true; cleanup' EXIT
  head -c 1M /dev/zero >disk/filler 2>/dev/null || true
  start_game --mute --fps 20 --scale 1 --record disk/full.replay
  play_a_little
  eventually 'grep -q "No space left on device; the play goes on unrecorded" game.err' ||
    fail "the full disk was not reported during the game: $(cat game.err)"
  xdotool mousemove --window "$window" 100 100
  sleep 0.3
  game=$(pgrep -P "$game_pid" | head -1)
  [[ -n $game && ! -s game.rc ]] || fail "the game did not go on"
  kill -TERM "$game"
  expect_exit 1
  [[ $(grep -c . game.err) == 1 ]] || fail "more than one line about the full disk: $(cat game.err)"
  umount disk
else
  echo "skipped the full-disk case: cannot mount a tmpfs here (needs root)"
fi

# The X server killed mid-game: the game ends as if its window were closed.
start_game --mute --fps 20 --scale 1 --record lost.replay
play_a_little
eventually 'grep -qsx "mouse 300 150" lost.replay.*.part' || fail "the move was never saved"
kill -KILL "$xvfb_pid"
xvfb_pid=""
expect_exit 0
[[ ! -s game.err ]] || fail "a lost display printed: $(cat game.err)"
grep -qx 'mouse 300 150' lost.replay || fail "the recording lost its end: $(cat lost.replay)"
"$VORTANIX" --headless --replay lost.replay || fail "the recording does not play back"
