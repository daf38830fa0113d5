# Without a display the game says so, points at the headless runner and exits with 1.
source "$(dirname "$0")/common.sh"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY "$VORTANIX" --mute >out.txt 2>err.txt
code=$?
set -e
[[ $code == 1 ]] || fail "exit code $code, wanted 1"
grep -q '^vortanix: cannot open a window: ' err.txt || fail "message: $(cat err.txt)"
grep -q -- '--headless' err.txt || fail "the message does not mention --headless: $(cat err.txt)"
[[ $(wc -l <err.txt) == 1 ]] || fail "more than one line on stderr: $(cat err.txt)"
