#!/usr/bin/env bash
# The orbit prototype Sarn2015 as a player meets it, under Wine on an X
# display: every file loads; the disc of grass shows with its trees; Space
# then an arrow turns the view (the screen changes); F2 switches the
# projection (it changes again, and still shows the disc with its trees);
# closing the window ends the driver with exit code 0. Left alone, the view
# stands still: not one pixel changes.
#   sarn2015_e2e.sh sarn2015_driver.exe output-dir
# Screenshots are kept in output-dir.
set -u
driver=$1
out=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/e2e/play.sh"

# shows_disc name ground trees: the disc of ground and its trees, in more
# pixels than given. Grass is yellow-green (red above blue), the pines
# blue-green.
shows_disc() {
  count_where "$1" "g>r && g>b+0.15 && r>b+0.05"
  ((measured > $2)) || fail "$1: no disc of ground on screen ($measured pixels)"
  count_where "$1" "g>r+0.12 && g>b+0.12 && b>r"
  ((measured > $3)) || fail "$1: no trees on screen ($measured pixels)"
}

if start_game sarn2015 "$driver"; then
  sleep 3
  shot disc
  shows_disc disc 40000 2000
  # Thirty frames later, left alone: the same picture.
  next_frames 30
  shot still
  same_picture disc still || fail "left alone, the view moved ($changed pixels changed in 30 frames)"

  press space
  hold 1.2 Down
  shot orbit
  differs disc orbit || fail "Space then Down did not turn the view"

  press F2
  shot orthographic
  differs orbit orthographic || fail "F2 did not switch the projection"
  # How far the view turned varies with the frame rate: from afar, the disc
  # may fill 28,000 pixels only.
  shows_disc orthographic 10000 500

  close_game sarn2015
  if own_errors sarn2015 | grep -q .; then
    fail "lines on the error stream: $(own_errors sarn2015 | head -n3)"
  fi
fi

echo "screenshots in $out"
exit $failed
