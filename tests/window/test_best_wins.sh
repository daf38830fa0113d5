# The best wins in the window: a replay played back never enters them, though it wins a round
# (the round is won, the result shown, the replay runs to its end); a live game is recorded in
# memory for them and, with --record, into its file as well, whole. (A round won in live play
# entering them is shown by the app tests, which hand the window's keeper a won game's
# answers frame by frame.)
source "$(dirname "$0")/common.sh"
start_x 800x600
play_through --mute --fps 0 --scale 1 --replay "$TEST_DATA/win.replay"
expect_exit 0
[[ ! -e "$XDG_DATA_HOME" ]] || fail "a replay played back made $(find "$XDG_DATA_HOME")"
"$VORTANIX" --best >best.out 2>best.err || fail "--best failed: $(cat best.err)"
[[ $(cat best.out) == "no best wins yet; they are kept in $XDG_DATA_HOME/vortanix" ]] ||
  fail "--best after a replay: $(cat best.out)"

start_game --mute --fps 0 --scale 1 --seed 777 --record live.replay
xdotool mousemove --window "$window" 320 240
waitFor "$WAIT_SECONDS" "the recording to hold the mouse move" recording_holds live.replay "mouse 320 240"
xdotool key Escape
expect_exit 0
"$VORTANIX" --verify live.replay >verify.out || fail "the live recording does not verify: $(cat verify.out)"
grep -q ': verified; ' verify.out || fail "--verify: $(cat verify.out)"
[[ ! -e "$XDG_DATA_HOME" ]] || fail "a game without a win made $(find "$XDG_DATA_HOME")"
