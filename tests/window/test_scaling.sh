# Scaling in full screen on a 1600 x 1200 desktop (2.5 times): sharp gives every stroke of the
# band's text the same width, nearest gives strokes 2 and 3 pixels wide; integer shows the
# picture at twice its size between black borders. And --scale past the desktop opens at the
# largest scale that fits, with one line saying so.
source "$(dirname "$0")/common.sh"
start_x 1600x1200
start_wm

# The widths of the light strokes along one row of the window (y), from x 0 to `length`: each
# stroke's width counts its pixels by their brightness against the text's (a pixel half as
# bright counts half), to one decimal.
stroke_widths() {
  import -window "$window" grab.png
  convert grab.png -crop "${2}x1+0+$1" +repage -colorspace gray -depth 8 txt:- |
    awk -F'[(,)]' 'NR > 1 { v[n++] = $3; if ($3 > top) top = $3 }
      END { for (i = 0; i < n; ++i) { b = v[i] / top; if (b > 0.05) { w += b } else if (w > 0) { printf "%.1f\n", w; w = 0 } } }'
}

# The stroke widths along row 21 into FILE, once they are those of a line of text (more than 50).
text_found() {
  stroke_widths 21 1320 >"$1"
  seen=$(wc -l <"$1")
  ((seen > 50))
}
doubled_between_borders() {
  grab && [[ $(pixel 160 120) == 000000 && $(pixel 170 1070) == AA0000 && $(pixel 150 1070) == 000000 &&
    $(pixel 1430 1070) == AA0000 && $(pixel 1450 1070) == 000000 ]]
}

# Row 8 of the screen is in the middle of the first line of text: row 21 of a 2.5 times picture.
for scaling in sharp nearest; do
  start_game --mute --fps 2 --fullscreen --scaling "$scaling" --seed 1
  waitFor "$WAIT_SECONDS" "$scaling: a full-screen window" window_size_is 1600x1200
  waitFor "$WAIT_SECONDS" "$scaling: the text of the band" text_found "$scaling.widths"
  xdotool key Escape
  expect_exit 0
done
# Sharp: every stroke a whole number of screen pixels, each 2.5 wide.
awk '{ r = $1 / 2.5 - int($1 / 2.5 + 0.5); if (r < -0.12 || r > 0.12) bad = bad " " $1 } END { if (bad) { print bad; exit 1 } }' \
  sharp.widths >bad.txt || fail "sharp scaling gives strokes of uneven widths:$(cat bad.txt)"
grep -qx '2.0' nearest.widths && grep -qx '3.0' nearest.widths ||
  fail "nearest scaling does not give strokes 2 and 3 wide: $(sort -u nearest.widths | tr '\n' ' ')"

# Integer: twice the size, centred, black borders around it.
start_game --mute --fps 2 --fullscreen --scaling integer --seed 1
waitFor "$WAIT_SECONDS" "integer: a full-screen window" window_size_is 1600x1200
waitFor "$WAIT_SECONDS" "integer scaling to show the picture twice its size between borders" \
  doubled_between_borders
xdotool key Escape
expect_exit 0

# --scale 3 on a 1024 x 768 desktop: scale 1, and one line.
stop "$wm_pid"; wm_pid=""
stop "$xvfb_pid"; xvfb_pid=""
start_x 1024x768
start_game --mute --fps 2 --scale 3
window_geometry
[[ "${win_w}x${win_h}" == 640x480 ]] || fail "--scale 3 opened ${win_w}x${win_h}, wanted 640x480"
grep -q '^vortanix: --scale 3 does not fit the desktop (1024 x 768); using 1$' game.err ||
  fail "no notice of the scale: $(cat game.err)"
xdotool key Escape
expect_exit 0
