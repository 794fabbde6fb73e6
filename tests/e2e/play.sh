# Sourced by the end-to-end scripts: a game under Wine on an X display, driven
# by xdotool and checked on screenshots. Needs $root (the repository) and $out
# (where screenshots and console files go); $title is the game window's title
# as a regular expression (game_gl's unless set), $wid the window that shots
# and keys go to. Starting, waiting for, shooting and closing a game are
# tests/support/game_session.sh's, which `./x play` shares.
#
# Without a tool the script exits 77 (skipped), except on CI, where that fails.

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
  # The first failure while a game is on screen says what the display held.
  [[ -z ${wid:-} ]] || describe_screen "fail"
}

for tool in Xvfb xdotool xwininfo import compare convert wine gcc; do
  if ! command -v "$tool" >/dev/null; then
    if [[ ${CI:-} == true ]]; then
      echo "FAIL: $tool is missing"
      exit 1
    fi
    echo "SKIP: $tool is missing"
    exit 77
  fi
done

# The shots' measurer, built once for each checkout with the host's compiler
# (ImageMagick's -fx takes seconds of CPU for one shot; this, milliseconds).
shot_pixels=$root/build/deps/shot_pixels
shot_pixels_source=$root/tests/support/shot_pixels.c
if [[ ! -x $shot_pixels || $shot_pixels_source -nt $shot_pixels ]]; then
  mkdir -p "$(dirname "$shot_pixels")"
  if ! (
    flock 8
    [[ -x $shot_pixels && ! $shot_pixels_source -nt $shot_pixels ]] ||
      { gcc -O2 -Wall -Wextra -o "$shot_pixels.tmp" "$shot_pixels_source" &&
        mv "$shot_pixels.tmp" "$shot_pixels"; }
  ) 8>"$shot_pixels.lock"; then
    echo "FAIL: cannot build $shot_pixels"
    exit 1
  fi
fi

mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.out "$out"/*.err "$out"/*.rc

# Every way out (the end, a failure, a closed terminal, Ctrl+C, a kill) ends
# what the run started, in silence. SIGPIPE is caught throughout (caught, not
# ignored: the tools the script runs keep their own): once the terminal or
# ctest's pipe is gone, any line (bash's own "Hangup" for a child the signal
# ended) would end the script before it ended its display, which takes the
# terminal's SIGHUP as a reset and stays.
finish() {
  trap '' HUP INT TERM
  end_games
  end_private_display >/dev/null 2>&1
}

# The play-through's limit: PELLAN_PLAY_LIMIT seconds in all (ctest's, which
# CMake passes in). Its waits give up a minute before it, time enough to say
# where they were, what the display held and to end what the run started.
play_limit=${PELLAN_PLAY_LIMIT:-300}
source "$root/tests/support/game_session.sh"
trap : PIPE
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
use_private_display_if_none

edition_title() { # game_gl|game_dx12: its window title as a regular expression
  case $1 in
    game_gl) echo '^ZELL 7 Pellan & Ormadine$' ;;
    game_dx12) echo '^DX12 Pellan$' ;;
  esac
}
title=$(edition_title game_gl)

# Measurements of a shot, each into a variable, never through $(...): one
# that gives no number ends the play-through, saying which shot and check it
# was (see read_number), where an empty one would read as 0.
# pixel name x y: the colour at x, y (from the left and the bottom, like the
# game's own units) in $colour, as "srgb(r,g,b)".
pixel() {
  colour=$(convert "$out/$1.png" -format "%[pixel:p{$2,$((720 - $3))}]" info: 2>&1)
  [[ $colour =~ ^srgb\([0-9]+,[0-9]+,[0-9]+\)$ ]] && return
  fail "the colour at $2, $3 of shot $1 could not be read (${colour:-nothing})$(steps)"
  exit 1
}
is_white() { pixel "$@" && [[ $colour == "srgb(255,255,255)" ]]; }
is_black() { pixel "$@" && [[ $colour == "srgb(0,0,0)" ]]; }
# measure how name condition [convert options...]: the shot (cropped or
# otherwise changed by the options) measured by tests/support/shot_pixels.c
# where the condition holds, over channels r, g and b from 0 to 1; the
# result in $measured ("x y" for centre, -1 where none holds).
measure() {
  local text how=$1 name=$2 condition=$3
  shift 3
  text=$(convert "$out/$name.png" "$@" -depth 8 ppm:- 2>/dev/null | "$shot_pixels" "$how" "$condition" 2>&1)
  if [[ $how == centre ]]; then
    [[ $text =~ ^-?[0-9]+\ -?[0-9]+$ ]] ||
      read_number "centre of shot $name where $condition" "not \"x y\": $text"
    measured=$text
    return
  fi
  read_number "$how of shot $name where $condition" "$text"
  measured=$number
}
count_where() { # name condition: pixels where it holds, in $measured
  measure count "$@"
}
# changed a b [compare options...]: pixels that differ between the shots, in
# $changed.
changed() {
  local text
  text=$(compare -metric AE "${@:3}" "$out/$1.png" "$out/$2.png" null: 2>&1)
  read_number "comparing shots $1 and $2" "$text"
  changed=$number
}
same_picture() { # a b: not one pixel changed
  changed "$1" "$2" && ((changed == 0))
}
differs() { # a b: more than 2% of the pixels changed
  changed "$1" "$2" -fuzz 3% && ((changed > 18432))
}

# The level number: digit images over the room picture, at 1:1 scale.
# digit_off name n: pixels of the shot's digit box off digit n, in $off.
digit_off() {
  local expected=$out/digit-$2.png text
  [[ -f $expected ]] || convert "$root/data/Sarn2017/room.png" -crop 40x40+960+680 +repage \
    "$root/data/Sarn2017/$2.png" -composite "$expected"
  convert "$out/$1.png" -crop 40x40+1240+680 +repage ${3:+-separate -swap 0,2 -combine} \
    "$out/$1-digit.png"
  text=$(compare -metric AE -fuzz 6% "$out/$1-digit.png" "$expected" null: 2>&1)
  read_number "the level digit of shot $1" "$text"
  off=$number
}
shows_level() { # name n (one digit)
  digit_off "$1" "$2" && ((off <= 16))
}
level_becomes() { # name n
  shot "$1" && shows_level "$1" "$2"
}
# expect_level seconds name n what: shot name shows level n, within the
# seconds (0: the first shot); otherwise fails, saying what and what the shot
# showed.
expect_level() {
  if (($1 > 0)); then
    wait_for "$1" level_becomes "$2" "$3" && return
  else
    level_becomes "$2" "$3" && return
  fi
  [[ -f $out/$2.png ]] || return 1 # the shot failed, saying why
  level_shown "$2"
  [[ $shown == "level $3"* ]] || shown+=", not level $3"
  fail "$4: shot $2 shows $shown"
}
# level_shown name: what the shot's digit box shows, in $shown: the level, or
# the nearest digit and how far off it is, and whether its colours come out
# with red and blue swapped.
level_shown() {
  local n best=1600 nearest swapped=
  for n in 0 1 2 3 4 5 6 7 8 9; do
    digit_off "$1" $n
    ((off >= best)) || { best=$off nearest=$n swapped=; }
    digit_off "$1" $n swap
    ((off >= best)) || { best=$off nearest=$n swapped=1; }
  done
  if ((best <= 16)); then
    shown="level $nearest${swapped:+ with red and blue swapped}"
  else
    shown="no level digit (nearest: $nearest${swapped:+ in red and blue swapped}, $best of 1600 pixels off)"
  fi
}

button_down() {
  xdotool mousedown 1
  held+=("mouseup 1")
}
button_up() {
  xdotool mouseup 1
  let_go "mouseup 1"
}
# press key [seconds]: the key held over two frames' ends (and for the
# seconds given), then let go and seen up. Escape acts through its key-down
# messages, each of which pauses or resumes the game: it is tapped, since a
# key held long repeats.
press() {
  focus
  if [[ $1 == Escape ]]; then
    xdotool key Escape
    if [[ -n $paused ]]; then paused=; else paused=1; fi
    next_frames 1
    return
  fi
  key_down "$1"
  [[ -z ${2:-} ]] || sleep "$2"
  next_frames 2
  key_up "$1"
  next_frames 2
}
# hold seconds key...: the keys held together for the seconds and over two
# frames' ends at least.
hold() {
  local seconds=$1 key
  shift
  focus
  for key in "$@"; do key_down "$key"; done
  sleep "$seconds"
  next_frames 2
  for key in "$@"; do key_up "$key"; done
  next_frames 2
}
# hold_until key seconds command...: holds the key down until the command
# succeeds, within the limit; a busy machine draws few frames to sample it in.
hold_until() {
  local key=$1 rc=0
  shift
  focus
  key_down "$key"
  wait_for "$@" || rc=1
  key_up "$key"
  next_frames 2
  return $rc
}
# The mouse, in the game's units: x from the left, y from the bottom.
move() {
  xdotool mousemove --window "$wid" "$1" $((720 - $2))
  next_frames 2
}
click() {
  move "$1" "$2"
  button_down
  next_frames 2
  button_up
  next_frames 2
}
drag() {
  move "$1" "$2"
  button_down
  next_frames 2
  move $((($1 + $3) / 2)) $((($2 + $4) / 2))
  move "$3" "$4"
  button_up
  next_frames 2
}
# The first screen of any level 1: a 1280 x 720 client area, the black panel
# with its 12 white slots, the room picture and the digit "1".
check_first_screen() { # name
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [[ $WIDTH == 1280 && $HEIGHT == 720 ]] || fail "$1: the window is ${WIDTH}x$HEIGHT"
  expect_level 30 "$1" 1 "$1, within 30 s"
  local slot x y
  for slot in $(seq 0 11); do
    x=$((80 + 120 * (slot % 2)))
    y=$((60 + 120 * (slot / 2)))
    is_white "$1" $x $y || fail "$1: slot $slot is $colour"
    is_black "$1" $((x - 40)) $y || fail "$1: panel left of slot $slot is $colour"
  done
  is_black "$1" 140 700 || fail "$1: the panel's top is $colour"
  for point in "300 700" "1270 700" "1000 600" "400 100"; do
    # shellcheck disable=SC2086
    set -- "$1" $point
    ! is_black "$1" "$2" "$3" && ! is_white "$1" "$2" "$3" ||
      fail "$1: the room at $2, $3 is $colour"
  done
}

# F4 starts the next level, but not while Escape has paused the game; a
# second Escape resumes it. Expects level 1 on screen.
check_pause() {
  press F4
  expect_level 10 f4 2 "F4, within 10 s"
  press Escape # pause
  expect_level 0 paused 2 "paused"
  press F4 # held over two frames' ends: seen, were the game not paused
  press Escape # resume; F4 is up by now
  next_frames 2
  expect_level 0 paused-f4 2 "F4 while paused"
  press F4
  expect_level 10 resumed-f4 3 "F4 after the pause, within 10 s"
}

# The scripted builds (every random draw 0) start with the locked door on the
# end spot and the key on spot 0.
take_key() {
  click 748 418 # the key on spot 0
  shot key-taken
  ! is_white key-taken 80 60 || fail "the key did not reach slot 0"
}
# With the key in slot 0: drag it onto the door, open the door, go through.
finish_first_level() {
  drag 80 60 548 398
  shot door-unlocked
  is_white door-unlocked 80 60 || fail "the key was not used up on the door"
  click 548 398 # closed door -> open door
  click 548 398 # through the open door
  expect_level 10 finished 2 "level 1 finished, within 10 s"
}
# Once the scripted build has ended and its console is complete.
check_generator_lines() { # name
  grep -q '^Objet change en: closed_door' "$out/$1.out" || fail "$1: generator lines missing"
  grep -q '^Objet ajoute: key' "$out/$1.out" || fail "$1: the key was not added"
}

# Started where there is no data folder: the message box, then exit code 1
# once it is closed.
check_no_data() { # exe
  local empty=$out/no-data
  mkdir -p "$empty"
  rm -rf "${empty:?}"/*
  game_name=nodata game_exe=$1 wid= described=
  start nodata "$1" "$empty"
  if await_window nodata "$1" '^An error occurred$'; then
    wid=$found
    shot message-box
    xdotool windowfocus "$wid" key --window "$wid" Return 2>/dev/null
    wait_for 20 test -f "$out/nodata.rc" || fail "still running 20 s after the message box was closed"
    ended_with nodata 1 || fail "exit code $(cat "$out/nodata.rc" 2>/dev/null), expected 1"
  fi
  grep -q '^Could not load object catalogue: data/Sarn2017/objects/objects.json' "$out/nodata.err" ||
    fail "no catalogue message on the error stream"
}
