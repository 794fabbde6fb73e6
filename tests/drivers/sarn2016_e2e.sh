#!/usr/bin/env bash
# The underwater game Sarn2016 as a player meets it, under Wine on an X
# display: the level loads from the repository's data; the first frame shows
# the room under water (blue water, a picture with depth, not one flat
# colour); Space held swims and Left held turns (each moves the view); seaweed
# shows; Escape pauses (the picture stands and shows the water); resumed, the
# keys move the view again; closing the window ends the driver with exit
# code 0.
#   sarn2016_e2e.sh sarn2016_driver_scripted.exe output-dir
# Screenshots are kept in output-dir.
set -u
driver=$1
out=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/e2e/play.sh"
title='^ZELL 7 Pellan & Ormadine$'

shows_water() { # name: blue water over a picture with depth
  count_where "$1" "b>r+0.08 && b>0.2"
  ((measured > 50000)) || fail "$1: no blue water on screen ($measured pixels)"
  # Distinct colours after a light quantisation.
  read_number "the colours of shot $1" "$(convert "$out/$1.png" -colors 64 -unique-colors \
    -format "%w" info: 2>&1)"
  ((number > 20)) || fail "$1: the picture is flat ($number colours)"
}
# view_moved a b: the pillars and walls stand elsewhere: in a band across
# the walls above the help card (1280 x 120), the pixels of bluish stone
# (hue past half the circle; the wall's grass is green) differ in over
# 10,000 places. The water's light brightens stone but leaves it stone: left
# alone, 370 places at most change in 3 s; 1.5 s of Space and Left changes
# 52,000 to 76,000.
view_moved() {
  local name
  for name in "$1" "$2"; do
    convert "$out/$name.png" -crop 1280x120+0+330 +repage -colorspace HSL -channel R -separate \
      +channel -threshold 50% "$out/$name-stone.png"
  done
  changed "$1-stone" "$2-stone"
  echo "  stone moved in $changed places from $1 to $2"
  ((changed > 10000))
}

if start_game sarn2016 "$driver"; then
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [[ $WIDTH == 1280 && $HEIGHT == 720 ]] || fail "the window is ${WIDTH}x$HEIGHT"
  sleep 3 # past the room's fade-in
  shot room
  shows_water room

  hold 1.5 space
  shot swum
  view_moved room swum || fail "Space did not swim: the scene did not move"
  hold 1.5 Left
  shot turned
  view_moved swum turned || fail "Left did not turn the view"
  # Seaweed is drawn untinted, far greener than the grass of the floor and
  # walls, which the water tints (no pixel of those passes). The scripted
  # build places the same field every run, but how far the diver gets in the
  # held keys varies with the frame rate (a busy machine draws few frames):
  # swim on, a few times at most, until the weed comes into view.
  weed=0
  for view in room swum turned turn-1 turn-2 turn-3; do
    if [[ $view == turn-* ]]; then
      hold 1.5 space Left
      shot $view
    fi
    count_where $view "g>1.8*r && g>1.6*b && g>0.15"
    ((measured <= weed)) || weed=$measured
    [[ $weed -gt 500 ]] && break
  done
  [[ $weed -gt 500 ]] || fail "no seaweed on screen ($weed pixels)"

  press Escape
  shot paused-1
  sleep 1
  shot paused-2
  same_picture paused-1 paused-2 || fail "the picture moved while paused"
  shows_water paused-2
  press Escape
  hold 1.5 space Left
  shot resumed
  view_moved paused-2 resumed || fail "Space and Left did not move the scene after the pause"
  shows_water resumed

  close_game sarn2016
  if own_errors sarn2016 | grep -v '^[0-9.e-]*$' | grep -q .; then
    fail "lines on the error stream: $(own_errors sarn2016 | head -n3)"
  fi
fi

echo "screenshots in $out"
exit $failed
