#!/usr/bin/env bash
# Writes an input script of random play to standard output: the mouse wanders in small steps,
# holds still, jumps off the screen to the 16-bit extremes, buttons are held and let go, keys
# are pressed (never Esc, so the script plays to its end). The same FRAMES and SEED give the
# same script on every machine (a MINSTD generator, exact in awk's doubles).
# Usage: tools/random_script.sh FRAMES [SEED]
set -euo pipefail
frames=${1:?usage: $0 FRAMES [SEED]}
seed=${2:-1}
awk -v frames="$frames" -v seed="$seed" '
function rand_below(n) { state = (state * 48271) % 2147483647; return state % n }
BEGIN {
  state = seed % 2147483646 + 1
  split("a z 7 ~ ! enter space tab backspace shift ctrl alt f1 f5 f10 f11 f12 up down left right", keys, " ")
  split(" left| right| left right", held, "|")
  print "vortanix-replay 1"
  print "# Random play, made by tools/random_script.sh " frames " " seed "."
  printf "seed %d.%02d\n", rand_below(86400), rand_below(100)
  x = 320; y = 240; buttons = ""; played = 0
  while (played < frames) {
    kind = rand_below(20)
    if (kind < 12) {
      x += rand_below(41) - 20; y += rand_below(41) - 20
      if (x < -60) x = -60; if (x > 700) x = 700
      if (y < -60) y = -60; if (y > 540) y = 540
      if (rand_below(8) == 0) { b = rand_below(5); buttons = b < 4 ? held[b] : "" }
      n = 1
    } else if (kind < 16) {
      x = rand_below(640); y = rand_below(480); n = 2 + rand_below(40)
    } else if (kind < 17) {
      split("-32768 32767 -1 0 639 640", ends, " ")
      x = ends[1 + rand_below(6)]; y = ends[1 + rand_below(6)]; n = 1 + rand_below(3)
    } else {
      print "key " keys[1 + rand_below(21)]
      n = 1 + rand_below(4)
    }
    if (n > frames - played) n = frames - played
    print "mouse " x " " y buttons
    print "frames " n
    played += n
  }
}'
