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

# A display that is named but has no server there: the message says which one could not be
# opened, not that none was named.
number=99
while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do number=$((number + 1)); done
set +e
env -u WAYLAND_DISPLAY DISPLAY=:$number "$VORTANIX" --mute >out.txt 2>err.txt
code=$?
set -e
[[ $code == 1 ]] || fail "DISPLAY=:$number: exit code $code, wanted 1"
grep -q "^vortanix: cannot open a window: cannot open the display :$number named by DISPLAY" err.txt ||
  fail "DISPLAY=:$number: message: $(cat err.txt)"
if grep -q 'neither' err.txt; then fail "DISPLAY=:$number: says no display is named: $(cat err.txt)"; fi
[[ $(wc -l <err.txt) == 1 ]] || fail "DISPLAY=:$number: more than one line on stderr: $(cat err.txt)"
