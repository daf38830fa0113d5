# A desktop no larger than 640 x 480 (a handheld's): the window opens full screen at scale 1 and
# says so once; a pad's Back and Start held together leave full screen and come back, as
# Alt+Enter does (the choice lands in the settings file), and Back alone still ends the game.
source "$(dirname "$0")/common.sh"
start_x 640x480
start_wm

full_screen() { xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }
not_full_screen() { ! full_screen; }
settings="$XDG_CONFIG_HOME/vortanix/settings.ini"

start_pad_game --mute --fps 10 --seed 777
waitFor "$WAIT_SECONDS" "the window to open full screen" full_screen
waitFor "$WAIT_SECONDS" "the full-screen window to fill the desktop" window_size_is 640x480
said='vortanix: the desktop (640 x 480) is no larger than the game'"'"'s screen; playing full screen at scale 1 (Alt+Enter or a pad'"'"'s Back and Start together leave it)'
[[ $(grep -cxF "$said" game.err) == 1 ]] || fail "the small desktop was not said once: $(cat game.err)"
pad attach
chord() {
  pad button back 1
  pad button start 1
  pad button start 0
  pad button back 0
}
chord
waitFor "$WAIT_SECONDS" "Back and Start to leave full screen" not_full_screen
waitFor "$WAIT_SECONDS" "the chord's choice in the settings file" file_holds "$settings" 'fullscreen = false'
chord
waitFor "$WAIT_SECONDS" "Back and Start to go full screen again" full_screen
waitFor "$WAIT_SECONDS" "the chord's choice in the settings file" file_holds "$settings" 'fullscreen = true'
pad button back 1
pad button back 0
expect_exit 0
exec 7>&-
