# Closing the window, SIGTERM, Ctrl+C (SIGINT) and a closed terminal (SIGHUP) end the game with exit code 0, and the replay
# being recorded is kept whole: it runs headless to its end.
source "$(dirname "$0")/common.sh"
start_x 1024x768
start_wm

# Ends a recording game one way and checks what it left.
end_recording() {
  local how=$1
  # A shell leaves SIGINT ignored in the programs it starts in the background; give the game
  # the default so that it can handle Ctrl+C as from a terminal.
  GAME_WRAPPER="env --default-signal=INT" start_game --mute --fps 20 --scale 1 --record "$how.replay"
  xdotool mousemove --window "$window" 200 100
  waitFor "$WAIT_SECONDS" "$how: the move to 200 100 in the recording" \
    recording_holds "$how.replay" 'mouse 200 100'
  xdotool mousemove --window "$window" 300 150
  waitFor "$WAIT_SECONDS" "$how: the move to 300 150 in the recording" \
    recording_holds "$how.replay" 'mouse 200 100' 'mouse 300 150'
  local game
  game=$(pgrep -P "$game_pid" | head -1)
  case $how in
    close) wmctrl -i -c "$window" ;;  # the window manager asks the window to close
    term) kill -TERM "$game" ;;
    int) kill -INT "$game" ;;
    hup) kill -HUP "$game" ;;
  esac
  expect_exit 0
  [[ -s $how.replay ]] || fail "$how: no replay kept"
  grep -qx 'mouse 300 150' "$how.replay" || fail "$how: the replay lost its end: $(cat "$how.replay")"
  "$VORTANIX" --headless --replay "$how.replay" || fail "$how: the replay does not run headless"
}

end_recording close
end_recording term
end_recording int
end_recording hup
