# Sourced by the play-throughs (tests/e2e/play.sh) and by `./x play`: a game
# under Wine on an X display, started, waited for, shot and closed, and how it
# ended, whatever way that was. Needs $root (the repository), $out (where its
# console, exit code and shots go), $title (its window's title as a regular
# expression), play_limit (seconds the whole run may take) and a function
# fail that says what went wrong. The game in play is $game_name, its program
# $game_exe, its window $wid.

source "$root/tests/support/display.sh"
source "$root/scripts/frame-trace.sh"
# ImageMagick's scratch files go under build/: a tool cut short leaves its
# file there, not in /tmp.
export MAGICK_TEMPORARY_PATH=$root/build
declare -gA run_of
play_deadline=$((play_limit - 60))
wid= game_name= game_exe= playing= paused= described= box=

# end_run name: ends the run's program (scripts/wine-run ends all it started)
# and waits, within 20 s, for its end, so that its window is gone.
end_run() {
  playing=
  pkill -P "${run_of[$1]}" 2>/dev/null
  wait_for 20 test -f "$out/$1.rc"
}
# end_games: keys and buttons held down are let go (a key left down would stay
# down for every later program on the display) and every run ends. For the
# way out, in silence.
held=()
end_games() {
  local input pid
  {
    for input in "${held[@]}"; do
      xdotool "${input% *}" "${input#* }"
    done
    for pid in "${run_of[@]}"; do
      end_tree "$pid"
    done
  } >/dev/null 2>&1
}

# steps: where its caller was called from, as " < function (file:line)" links.
steps() {
  local i steps=
  for ((i = 2; i < ${#FUNCNAME[@]}; i++)); do
    steps+=" < ${FUNCNAME[i]} ($(basename "${BASH_SOURCE[i]}"):${BASH_LINENO[i - 1]})"
  done
  echo "$steps"
}
# out_of_time what...: the run ran out of time while it waited for what: says
# so, with the steps it was in and what the display held, and ends.
out_of_time() {
  described=
  fail "out of time: $SECONDS s of the run's $play_limit s passed, waiting for '$*'$(steps)"
  describe_screen out-of-time
  exit 1
}
# read_number what text: the text as a whole number in $number. Anything else
# (nothing at all, a tool's error text) ends the run, naming what gave no
# number and the check that asked for it: read as 0, it would pass checks.
read_number() {
  if [[ $2 =~ ^-?[0-9]+([.][0-9]+)?(e[+-]?[0-9]+)?$ ]]; then
    printf -v number '%.0f' "$2"
    return 0
  fi
  fail "$1 gave no number (${2:-nothing})$(steps)"
  exit 1
}

# start name exe folder: runs exe from folder, console into $out/name.out/.err,
# exit code into $out/name.rc when it ends. Wine's trace of the program's
# frames goes to its .err too (see console_errors). The program's own limit is
# what is left of the run's: it ends no game while its script still works.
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
# console_errors name: what the program wrote on its error stream, with Wine's
# errors, which tell how a program that failed inside Wine ended.
console_errors() {
  grep -Ev "$wine_trace_line" "$out/$1.err"
}
# own_errors name: what the program itself wrote on its error stream.
own_errors() {
  grep -Ev "$wine_line" "$out/$1.err"
}

# wait_for seconds command...: true once the command succeeds, tried until
# that many seconds have passed. A game in play that ends meanwhile ends the
# run at once (see stop_if_ended).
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
# says how and when ($playing: "during play", or before what it was waited
# for) and ends the run: every later step would only wait for it.
stop_if_ended() {
  [[ -n $playing && -f $out/$game_name.rc ]] || return 0
  local when=$playing
  playing= wid= # nothing left on the display to describe
  ended_early "$game_name" "$when"
  exit 1
}
# await_window name exe [title]: the program's window in $found once it is on
# screen; gives up, saying why, when the program has ended (a program that
# cannot start never opens one), when it shows its start-up failure's
# message box instead (see boxed) or after 60 s.
await_window() {
  local deadline=$((SECONDS + 60))
  found= box=
  until found=$(program_window "$2" "${3:-}") && [[ -n $found ]]; do
    ended_early "$1" && return 1
    [[ ${3:-} == '^An error occurred$' ]] || ! boxed "$1" "$2" || return 1
    ((SECONDS < play_deadline)) || out_of_time "the window of $2"
    if ((SECONDS >= deadline)); then
      fail "$1: no window${3:+ '$3'} on screen within 60 s"
      return 1
    fi
    sleep 0.2
  done
}

other_windows() { # [own window]: the others on the display, with their programs
  local window names=
  for window in $(search --onlyvisible --name .); do
    [[ $window == "${1:-}" ]] ||
      names+="'$(xdotool getwindowname "$window" 2>/dev/null)' of $(window_program "$window") "
  done
  [[ -n $names ]] && echo "$names"
}
window_program() { # window: its program's process, as "name (pid N)"
  local pid
  pid=$(xdotool getwindowpid "$1" 2>/dev/null) && [[ -n $pid ]] || {
    echo "an unknown program"
    return
  }
  echo "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | sed 's/.*[\\/]//; s/ *$//') (pid $pid)"
}
# others_on_display [own window]: true, saying so, when other windows show on
# the display: they cover the game's window, whose covered parts then come out
# black in shots, and may take its keys. A program that has ended may leave
# its windows a moment, while Wine ends its process: they get 20 s to go.
others_on_display() {
  local names deadline=$((SECONDS + 20))
  names=$(other_windows "${1:-}") || return 1
  echo "  other windows on the display $DISPLAY: ${names}; waiting for them to go"
  while names=$(other_windows "${1:-}"); do
    if ((SECONDS >= deadline)); then
      fail "other windows on the display $DISPLAY, still there after 20 s: ${names}"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# boxed name exe: the program shows the message box of a start-up failure
# (its window in $box); says so.
boxed() {
  box=$(program_window "$2" '^An error occurred$')
  [[ -n $box ]] || return 1
  fail "$1: it could not start: its message box 'An error occurred' is up"
}
# drawn_or_boxed n: the game has drawn n frames, or has shown its start-up
# failure's message box (a game's window opens before it loads its data).
drawn_or_boxed() {
  frames_reached "$1" || boxed "$game_name" "$game_exe"
}

# start_game name exe [folder] [frames]: starts exe from folder (the
# repository unless given) and waits for its window, which must be alone on
# the display, and for its first frames (2 unless given). The game in play is
# then $game_name, its program $game_exe, its window $wid. When it cannot be
# played it says why (a game that ends meanwhile, at once, with how it
# ended), and a game it started is ended.
start_game() {
  wid= game_name=$1 game_exe=$2 paused= described=
  others_on_display && return 1
  frame_trace "$2"
  start "$1" "$2" "${3:-$root}"
  if await_window "$1" "$2"; then
    wid=$found
    # Shots show the game once it has drawn (game_dx12 on a busy machine
    # takes most of a minute to its first frame).
    playing="before it drew ${4:-2} frames"
    if ! wait_for 120 drawn_or_boxed "${4:-2}"; then
      fail "$1: no frame drawn within 120 s of its window"
    elif [[ -z $box ]] && ! others_on_display "$wid"; then
      playing="during play"
      return 0
    fi
  fi
  playing= wid=
  # ./x play reads a message box before the game goes.
  [[ -n $box && -n ${keep_message_box:-} ]] || end_run "$1"
  return 1
}

# The game's frames so far: its buffer swaps or presents in Wine's trace.
frames() { grep -c "$frame_line" "$out/$game_name.err" 2>/dev/null; }
frames_reached() { (($(frames) >= $1)); }
# next_frames n: once the game has drawn n frames more, within 30 s. A game
# samples its keys and mouse once a frame: input held over two frames' ends is
# seen, and a busy machine may draw a frame a second. While paused, game_gl
# swaps its buffers without sampling anything and game_dx12 presents nothing:
# within a second then. A game that lives on without a frame for a minute
# hangs: the run ends there.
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

# shot name: the game's window into $out/name.png. import waits for a click
# when the window is gone: a shot of a window that is no more ends the run,
# and import has a limit. A black or missing picture fails: no game shows one.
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
  local brightest
  brightest=$(convert "$out/$1.png" -format '%[max]' info: 2>&1)
  read_number "the brightest pixel of shot $1" "$brightest"
  ((number > 0)) && return
  describe_screen "$1"
  fail "shot $1: all black"
  return 1
}
# describe_screen name: what the display held when a shot came out wrong or
# a check failed: a shot of the whole display ($out/name-display.png), every
# window of the game's program with its state, and the window tree. Once for
# each game.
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

# Every key and button that goes down is let go on the way out (see end_games).
key_down() {
  xdotool keydown "$1"
  held+=("keyup $1")
}
key_up() {
  xdotool keyup "$1"
  let_go "keyup $1"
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
