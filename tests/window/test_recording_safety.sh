# A recording survives what ends the game badly: after SIGKILL its partial file beside the
# final name plays back with all but the last moments; a lost display (the X server killed)
# ends the game like a closed window, with the recording in place; a full disk is reported at
# once, in one line, and the game goes on.
source "$(dirname "$0")/common.sh"

# Moves the pointer twice, each time until the game has taken the move into the recording
# into FILE (saved as it goes).
play_a_little() {
  xdotool mousemove --window "$window" 200 100
  waitFor "$WAIT_SECONDS" "the move to 200 100 saved into $1" recording_holds "$1" 'mouse 200 100'
  xdotool mousemove --window "$window" 300 150
  waitFor "$WAIT_SECONDS" "the move to 300 150 saved into $1" \
    recording_holds "$1" 'mouse 200 100' 'mouse 300 150'
}
# True once the window shows another picture than before.png.
picture_changed() { import -window "$window" now.png && differ before.png now.png; }

# The partial file of a recording (one, beside its name).
partial_of() {
  local parts=("$1".*.part)
  [[ ${#parts[@]} == 1 && -e ${parts[0]} ]] || fail "wanted one partial file of $1: ${parts[*]}"
  echo "${parts[0]}"
}

start_x 1024x768

# SIGKILL: nothing runs at the end, the partial file is what is left.
start_game --mute --fps 20 --scale 1 --record killed.replay
play_a_little killed.replay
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
  xdotool mousemove --window "$window" 200 100
  waitFor "$WAIT_SECONDS" "the full disk reported during the game" \
    grep -q "No space left on device; the play goes on unrecorded" game.err
  # The play goes on: the window shows new pictures after the report.
  import -window "$window" before.png
  xdotool mousemove --window "$window" 100 100
  waitFor "$WAIT_SECONDS" "the play to go on after the report" picture_changed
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
play_a_little lost.replay
kill -KILL "$xvfb_pid"
xvfb_pid=""
expect_exit 0
[[ ! -s game.err ]] || fail "a lost display printed: $(cat game.err)"
grep -qx 'mouse 300 150' lost.replay || fail "the recording lost its end: $(cat lost.replay)"
"$VORTANIX" --headless --replay lost.replay || fail "the recording does not play back"
