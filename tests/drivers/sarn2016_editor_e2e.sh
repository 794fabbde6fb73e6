#!/usr/bin/env bash
# The underwater game's placement editor under Wine: a click on a pillar draws
# the four handles over it (magenta centre, red, green and blue axes); pressing
# the centre handle and dragging it with the mouse moves the pillar sideways.
#   sarn2016_editor_e2e.sh sarn2016_driver_scripted.exe output-dir
# Screenshots are kept in output-dir.
set -u
driver=$1
out=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/e2e/play.sh"
title='^ZELL 7 Pellan & Ormadine$'

magenta="r>0.8 && g<0.3 && b>0.8"
# stone name: pixels of the pillar's bluish stone where it stands, above the
# diver and the help card (30 x 130): the wall behind it is green. Left
# alone, the water's light moves 56 of its 3,900 pixels at most; the pillar
# dragged away leaves 330 at most.
stone() { # name: in $measured
  measure count "$1" "b>g" -crop 30x130+610+330 +repage
}

if start_game sarn2016 "$driver"; then
  sleep 4 # past the room's fade-in, the camera settled
  shot before
  count_where before "$magenta"
  ((measured < 5)) || fail "handles before any click ($measured pixels)"

  focus
  click 625 340 # the pillar straight ahead, beyond the diver
  shot selected
  wait_for 5 grep -q '^Intersection' "$out/sarn2016.out" || fail "the click hit nothing"
  count_where selected "$magenta"
  ((measured > 30)) || fail "no centre handle drawn ($measured pixels)"
  for axis in "r>0.8 && g<0.3 && b<0.3" "g>0.8 && r<0.3 && b<0.3" "b>0.8 && r<0.3 && g<0.3"; do
    count_where selected "$axis"
    ((measured > 3)) || fail "no axis handle where $axis ($measured pixels)"
  done

  measure centre selected "$magenta"
  read -r hx hy <<<"$measured"
  move "$hx" $((720 - hy))
  button_down
  next_frames 2
  for step in 1 2 3 4 5 6; do
    move $((hx + 30 * step)) $((720 - hy))
  done
  button_up
  next_frames 2
  shot dragged
  measure centre dragged "$magenta"
  read -r mx _ <<<"$measured"
  ((mx > hx + 100)) || fail "the handles did not follow the drag ($hx to $mx)"
  # Where the pillar stood, the wall behind it shows now.
  stone selected
  stood=$measured
  stone dragged
  left=$measured
  ((stood > 1950 && left < 1950)) ||
    fail "the pillar did not move ($stood of 3900 pixels stone before the drag, $left after)"

  close_game sarn2016
  if own_errors sarn2016 | grep -v '^[0-9.e-]*$' | grep -q .; then
    fail "lines on the error stream: $(own_errors sarn2016 | head -n3)"
  fi
fi

echo "screenshots in $out"
exit $failed
