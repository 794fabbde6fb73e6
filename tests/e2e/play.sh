# Sourced by the end-to-end scripts: a game under Wine on an X display, driven
# by xdotool and checked on screenshots. Needs $root (the repository) and $out
# (where screenshots and console files go); $title is the game window's title
# as a regular expression (game_gl's unless set), $wid the window that shots
# and keys go to.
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

source "$root/tests/support/display.sh"
source "$root/scripts/frame-trace.sh"
declare -A run_of
# A process and all it started: a game left running by a failed script would
# stay on the display, under its title, until its runner's limit.
end_tree() { # pid
  local child
  for child in $(pgrep -P "$1"); do
    end_tree "$child"
  done
  kill "$1" 2>/dev/null
}
# end_run name: ends the run's program (scripts/wine-run ends all it started)
# and waits, within 20 s, for its end, so that its window is gone.
end_run() {
  playing=
  pkill -P "${run_of[$1]}" 2>/dev/null
  wait_for 20 test -f "$out/$1.rc"
}
# Every way out (the end, a failure, a closed terminal, Ctrl+C, a kill) ends
# what the run started, in silence. SIGPIPE is caught throughout (caught, not
# ignored: the tools the script runs keep their own): once the terminal or
# ctest's pipe is gone, any line (bash's own "Hangup" for a child the signal
# ended) would end the script before it ended its display, which takes the
# terminal's SIGHUP as a reset and stays. Keys and buttons held down are let
# go: a key left down would stay down for every later program on the display.
held=()
finish() {
  trap '' HUP INT TERM
  local input
  {
    for input in "${held[@]}"; do
      xdotool "${input% *}" "${input#* }"
    done
    for pid in "${run_of[@]}"; do
      end_tree "$pid"
    done
    end_private_display
  } >/dev/null 2>&1
}
trap : PIPE
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
use_private_display_if_none

# The play-through's limit: PELLAN_PLAY_LIMIT seconds in all (ctest's, which
# CMake passes in). Its waits give up a minute before it, time enough to say
# where they were, what the display held and to end what the run started.
play_limit=${PELLAN_PLAY_LIMIT:-300}
play_deadline=$((play_limit - 60))
# out_of_time what...: the play-through ran out of time while it waited for
# what: says so, with the steps it was in and what the display held, and ends.
out_of_time() {
  local i game_exe=${game_exe:-} steps=
  for ((i = 1; i < ${#FUNCNAME[@]}; i++)); do
    steps+=" < ${FUNCNAME[i]} ($(basename "${BASH_SOURCE[i]}"):${BASH_LINENO[i - 1]})"
  done
  described=
  fail "out of time: $SECONDS s of the play-through's $play_limit s passed, waiting for '$*'$steps"
  describe_screen out-of-time
  exit 1
}

# start name exe folder: runs exe from folder, console into $out/name.out/.err,
# exit code into $out/name.rc when it ends. Wine's trace of the program's
# frames goes to its .err too (see console_errors). The program's own limit is
# the play-through's: it ends no game while its script still works.
start() {
  local frame_debug frame_line limit=$((play_limit - SECONDS))
  ((limit > 0)) || limit=1
  frame_trace "$2"
  (
    cd "$3" &&
      WINEDEBUG=$frame_debug "$root/scripts/wine-run" --timeout $limit "$2" >"$out/$1.out" 2>"$out/$1.err"
    echo $? >"$out/$1.rc"
  ) &
  run_of[$1]=$!
}
# console_errors name: what the program itself wrote on its error stream.
console_errors() {
  grep -Ev "$wine_trace_line" "$out/$1.err"
}

# wait_for seconds command...: true once the command succeeds, tried until
# that many seconds have passed. A game in play that ends meanwhile ends the
# play-through at once (see stop_if_ended).
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    stop_if_ended
    ((SECONDS < play_deadline)) || out_of_time "$@"
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# search [xdotool search arguments...]: xdotool's search, tried again when a
# window went away while it was read: Xlib then ends xdotool with an X error
# and no output at all, and a starting game makes and drops helper windows.
# Without a result in five tries it fails.
search() {
  local result try
  for try in 1 2 3 4 5; do
    result=$(xdotool search "$@" 2>"$out/search.err")
    if ! grep -q 'X Error' "$out/search.err"; then
      [[ -z $result ]] || echo "$result"
      return 0
    fi
  done
  return 1
}

edition_title() { # game_gl|game_dx12: its window title as a regular expression
  case $1 in
    game_gl) echo '^ZELL 7 Pellan & Ormadine$' ;;
    game_dx12) echo '^DX12 Pellan$' ;;
  esac
}
title=$(edition_title game_gl)

# program_window exe [title]: the program's window of the title (the game's
# unless given) once it is on screen. Wine names each X window's class after
# its program's file, so no other program's window of the same title can
# stand in for it (a shot of a covered window comes out black); a window
# still being made, not yet mapped, is not taken either.
program_window() {
  local window
  for window in $(program_windows "$1" --onlyvisible); do
    if [[ $(xdotool getwindowname "$window" 2>/dev/null) =~ ${2:-$title} ]]; then
      echo "$window"
      return
    fi
  done
}
program_windows() { # exe [xdotool search option]: every window of the program
  search ${2:-} --classname "^$(basename "$1" | sed 's/[.]/[.]/g')\$"
}

# ended_early name [when]: the program ended before it showed what was waited
# for (its window unless said); says so with how it ended.
ended_early() {
  [[ -f $out/$1.rc ]] || return 1
  fail "$1: ended ${2:-before its window opened}, $(how_it_ended "$1")"
  last_lines "$1"
}
# last_lines name: the end of its error stream, where the runner's and Wine's
# lines (an exception, a limit) come.
last_lines() {
  console_errors "$1" | tail -n 20 | sed 's/^/    /'
}
how_it_ended() { # name: its exit code; the runner's limit names a hang
  local rc
  rc=$(cat "$out/$1.rc")
  if [[ $rc == 124 ]]; then
    echo "hung: the runner's limit ended it (exit code 124)"
  else
    echo "exit code $rc"
  fi
}
# stop_if_ended: once the game in play has ended (its exit code is there),
# says how and ends the play-through: every later step would only wait for it.
playing=
stop_if_ended() {
  [[ -n $playing && -f $out/$game_name.rc ]] || return 0
  playing= wid= # nothing left on the display to describe
  ended_early "$game_name" "during play"
  exit 1
}
# await_window name exe [title]: the program's window in $found once it is on
# screen; gives up, saying why, when the program has ended (a program that
# cannot start never opens one) or after 60 s.
await_window() {
  local deadline=$((SECONDS + 60))
  found=
  until found=$(program_window "$2" "${3:-}") && [[ -n $found ]]; do
    ended_early "$1" && return 1
    ((SECONDS < play_deadline)) || out_of_time "the window of $2"
    if ((SECONDS >= deadline)); then
      fail "$1: no window${3:+ '$3'} on screen within 60 s"
      return 1
    fi
    sleep 0.2
  done
}

# others_on_display [own window]: true, saying so, when other windows show on
# the display (another run sharing it): they cover the game's window, whose
# covered parts then come out black in shots, and may take its keys.
others_on_display() {
  local window names=
  for window in $(search --onlyvisible --name .); do
    [[ $window == "${1:-}" ]] || names+="'$(xdotool getwindowname "$window" 2>/dev/null)' "
  done
  [[ -n $names ]] || return 1
  fail "other windows on the display $DISPLAY: ${names}(shared with another run?)"
}

# start_game name exe [folder]: starts exe from folder (the repository unless
# given) and waits for its window, which must be alone on the display, and
# for its first frames. The game in play is then $game_name, its program
# $game_exe, its window $wid. When it cannot be played it says why, and a
# game it started is ended.
start_game() {
  wid= game_name=$1 game_exe=$2 paused= described=
  others_on_display && return 1
  frame_trace "$2"
  start "$1" "$2" "${3:-$root}"
  if await_window "$1" "$2"; then
    wid=$found
    # Shots show the game once it has drawn (game_dx12 on a busy machine
    # takes most of a minute to its first frame).
    if ! wait_for 120 frames_reached 2; then
      fail "$1: no frame drawn within 120 s of its window"
    elif ! others_on_display "$wid"; then
      playing=1
      return 0
    fi
  fi
  wid=
  end_run "$1"
  return 1
}

# The game's screen: x from the left, y from the bottom, like the game's own units.
# import waits for a click when the window is gone: a shot of a window that
# is no more ends the play-through, and import has a limit.
# A black or missing picture fails the play-through: no game shows one.
shot() {
  stop_if_ended
  if ! xdotool getwindowname "$wid" >/dev/null 2>&1; then
    # The game's end, once its runner has written it down.
    wait_for 20 test -f "$out/$game_name.rc"
    stop_if_ended
    fail "shot $1: the game's window is gone, yet it runs"
    exit 1
  fi
  rm -f "$out/$1.png"
  if ! timeout 30 import -window "$wid" "$out/$1.png" 2>/dev/null; then
    describe_screen "$1"
    fail "shot $1: import failed or took over 30 s"
    return 1
  fi
  [[ $(convert "$out/$1.png" -format '%[max]' info: 2>/dev/null) =~ ^[1-9] ]] && return
  describe_screen "$1"
  fail "shot $1: all black"
  return 1
}
# describe_screen name: what the display held when a shot came out wrong or
# a check failed: a shot of the whole display ($out/name-display.png), every
# window of the game's program with its state, and the window tree. Once for
# each game.
described=
describe_screen() {
  [[ -z $described ]] || return 0
  described=1
  echo "  what the display held ($1):"
  timeout 30 import -window root "$out/$1-display.png" 2>/dev/null &&
    echo "    the whole display: $out/$1-display.png"
  local window
  for window in $(program_windows "$game_exe"); do
    echo "    window $window of $game_exe$([[ $window == "$wid" ]] && echo " (the one shot)"):"
    xwininfo -id "$window" 2>&1 | grep -E 'xwininfo: Window id|Absolute|Width|Height|Depth|Visual:|Map State' |
      sed 's/^ */      /'
  done
  xwininfo -root -tree 2>&1 | grep -Ev '^$|has no name\): \(\)  1x1' | sed 's/^/    /' | head -n 40
}
pixel() { # name x y
  convert "$out/$1.png" -format "%[pixel:p{$2,$((720 - $3))}]" info: 2>/dev/null
}
is_white() { [[ $(pixel "$@") == "srgb(255,255,255)" ]]; }
is_black() { [[ $(pixel "$@") == "srgb(0,0,0)" ]]; }
# measure how name condition [convert options...]: the shot (cropped or
# otherwise changed by the options) measured by tests/support/shot_pixels.c
# where the condition holds, over channels r, g and b from 0 to 1.
measure() {
  convert "$out/$2.png" "${@:4}" -depth 8 ppm:- 2>/dev/null | "$shot_pixels" "$1" "$3"
}
count_where() { # name condition: pixels where it holds
  measure count "$@"
}
same_picture() { # a b: not one pixel changed
  [[ $(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1) == 0 ]]
}
differs() { # a b: more than 2% of the pixels changed
  local changed
  changed=$(count_of "$(compare -metric AE -fuzz 3% "$out/$1.png" "$out/$2.png" null: 2>&1)") &&
    ((changed > 18432))
}
# count_of text: compare's count of pixels as a whole number; anything else
# (its error text for a missing or unreadable picture) fails, saying so.
count_of() {
  if [[ ! $1 =~ ^[0-9]+(\.[0-9]+)?(e\+?[0-9]+)?$ ]]; then
    echo "  no pixel count from compare: $1" >&2
    return 1
  fi
  printf '%.0f\n' "$1"
}

# The level number: digit images over the room picture, at 1:1 scale.
shows_level() { # name n (one digit)
  local expected=$out/digit-$2.png
  convert "$root/data/Sarn2017/room.png" -crop 40x40+960+680 +repage \
    "$root/data/Sarn2017/$2.png" -composite "$expected"
  convert "$out/$1.png" -crop 40x40+1240+680 +repage "$out/$1-digit.png"
  local differ
  differ=$(compare -metric AE -fuzz 6% "$out/$1-digit.png" "$expected" null: 2>&1)
  [[ ${differ%%.*} -le 16 ]]
}
level_becomes() { # name n
  shot "$1" && shows_level "$1" "$2"
}

# The game's frames so far: its buffer swaps or presents in Wine's trace.
frames() { grep -c "$frame_line" "$out/$game_name.err" 2>/dev/null; }
frames_reached() { (($(frames) >= $1)); }
# next_frames n: once the game has drawn n frames more, within 30 s. A game
# samples its keys and mouse once a frame: input held over two frames' ends is
# seen, and a busy machine may draw a frame a second. While paused, game_gl
# swaps its buffers without sampling anything and game_dx12 presents nothing:
# within a second then. A game that lives on without a frame for a minute
# hangs: the play-through ends there.
next_frames() {
  local target=$(($(frames) + $1))
  if [[ -n $paused ]]; then
    wait_for 1 frames_reached "$target"
    return 0
  fi
  wait_for 30 frames_reached "$target" && return
  echo "  $game_name drew no frame for 30 s"
  wait_for 30 frames_reached "$target" && return
  fail "$game_name hangs: it runs, but drew no frame for 60 s"
  exit 1
}

# Every key and button that goes down is let go on the way out (see finish).
key_down() {
  xdotool keydown "$1"
  held+=("keyup $1")
}
key_up() {
  xdotool keyup "$1"
  let_go "keyup $1"
}
button_down() {
  xdotool mousedown 1
  held+=("mouseup 1")
}
button_up() {
  xdotool mouseup 1
  let_go "mouseup 1"
}
let_go() {
  local i
  for i in "${!held[@]}"; do
    [[ ${held[i]} != "$1" ]] || unset 'held[i]'
  done
}

focus() {
  xdotool windowfocus "$wid" 2>/dev/null
  next_frames 1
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
ended_with() { # name code
  [[ -f $out/$1.rc && $(cat "$out/$1.rc") == "$2" ]]
}
# close_game name: Alt+F4 ends the game, which must still be there to be
# asked: one that quit by itself fails, whatever its exit code.
close_game() {
  focus
  stop_if_ended
  xdotool getwindowname "$wid" >/dev/null 2>&1 || fail "$1: its window was gone before Alt+F4"
  playing=
  xdotool key alt+F4
  wait_for 20 test -f "$out/$1.rc" || fail "$1: still running 20 s after Alt+F4"
  if ! ended_with "$1" 0; then
    fail "$1: $(how_it_ended "$1" 2>/dev/null), expected exit code 0"
    last_lines "$1"
  fi
  local left
  left=$(program_windows "$game_exe") || left="(the windows could not be read)"
  [[ -z $left ]] || fail "$1: its window is still there"
}

# The first screen of any level 1: a 1280 x 720 client area, the black panel
# with its 12 white slots, the room picture and the digit "1".
check_first_screen() { # name
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [[ $WIDTH == 1280 && $HEIGHT == 720 ]] || fail "$1: the window is ${WIDTH}x$HEIGHT"
  wait_for 30 level_becomes "$1" 1 || fail "$1: no level 1 on screen within 30 s"
  local slot x y
  for slot in $(seq 0 11); do
    x=$((80 + 120 * (slot % 2)))
    y=$((60 + 120 * (slot / 2)))
    is_white "$1" $x $y || fail "$1: slot $slot is $(pixel "$1" $x $y)"
    is_black "$1" $((x - 40)) $y || fail "$1: panel left of slot $slot is $(pixel "$1" $((x - 40)) $y)"
  done
  is_black "$1" 140 700 || fail "$1: the panel's top is $(pixel "$1" 140 700)"
  for point in "300 700" "1270 700" "1000 600" "400 100"; do
    # shellcheck disable=SC2086
    set -- "$1" $point
    ! is_black "$1" "$2" "$3" && ! is_white "$1" "$2" "$3" ||
      fail "$1: the room at $2, $3 is $(pixel "$1" "$2" "$3")"
  done
}

# F4 starts the next level, but not while Escape has paused the game; a
# second Escape resumes it. Expects level 1 on screen.
check_pause() {
  press F4
  wait_for 10 level_becomes f4 2 || fail "F4 did not start level 2 within 10 s"
  press Escape # pause
  level_becomes paused 2 || fail "the paused picture does not show level 2"
  press F4 # held over two frames' ends: seen, were the game not paused
  press Escape # resume; F4 is up by now
  next_frames 2
  level_becomes paused-f4 2 || fail "F4 while paused started a level"
  press F4
  wait_for 10 level_becomes resumed-f4 3 || fail "F4 after the pause did not start level 3 within 10 s"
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
  wait_for 10 level_becomes finished 2 || fail "finishing level 1 did not show level 2 within 10 s"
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
