#!/usr/bin/env bash
# game_gl and game_dx12 are one game: their scripted builds (every random draw
# 0, so both start the same level) are shot at the same moments, the first
# screen and then the key taken into slot 0 with the pointer on it (its name
# card drawn at half size), and each pair may differ in at most 0.1% of its
# pixels, a pixel counting as different beyond 3% of the colour range
# (filtering differences aside). The measured fractions are printed.
#   parity.sh game_gl_scripted.exe game_dx12_scripted.exe output-dir
# game_gl_scripted.exe comes from the OpenGL edition's build; without it the test is
# skipped, except on CI, where that fails.
set -u
gl=$1
dx12=$2
out=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
if [[ ! -f $gl ]]; then
  if [[ ${CI:-} == true ]]; then
    echo "FAIL: $gl is not built (OpenGL edition)"
    exit 1
  fi
  echo "SKIP: $gl is not built (OpenGL edition)"
  exit 77
fi
source "$root/tests/e2e/play.sh"

# shoot_edition edition exe: the two shots of one edition.
shoot_edition() {
  title=$(edition_title "$1")
  start_game "$1" "$2" || return
  move 1000 650 # over the wall: nothing is hovered
  expect_level 30 "$1-start" 1 "$1, within 30 s"
  click 748 418 # the key on spot 0
  move 80 60
  shot "$1-key"
  ! is_white "$1-key" 80 60 || fail "$1: the key did not reach slot 0"
  close_game "$1"
}
shoot_edition game_gl "$gl"
shoot_edition game_dx12 "$dx12"

limit=0.001
for moment in start key; do
  read_number "comparing the editions' shots of $moment" "$(compare -metric AE -fuzz 3% \
    "$out/game_gl-$moment.png" "$out/game_dx12-$moment.png" "$out/difference-$moment.png" 2>&1)"
  differing=$number
  fraction=$(awk -v n="$differing" 'BEGIN { printf "%.6f", n / (1280 * 720) }' 2>/dev/null)
  echo "$moment: $differing pixels differ, fraction $fraction (limit $limit)"
  awk -v f="$fraction" -v l="$limit" 'BEGIN { exit !(f != "" && f + 0 <= l) }' ||
    fail "$moment: the editions differ in $differing pixels"
done
echo "screenshots in $out"
exit $failed
