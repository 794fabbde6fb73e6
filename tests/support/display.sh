# Sourced by the test scripts that drive Windows programs on an X display.
# Without DISPLAY they get a private Xvfb, ended with every Wine process of the
# prefix (if this project made it) when the script exits. Needs $root (the
# repository).
source "$root/scripts/wine-prefix.sh"

# end_tree pid: a process and all it started (a game left running by a
# failed script would stay on the display, under its title, until its
# runner's limit).
end_tree() {
  local child
  for child in $(pgrep -P "$1"); do
    end_tree "$child"
  done
  kill "$1" 2>/dev/null
}

xvfb_pid=
end_private_display() {
  if [[ -n $xvfb_pid ]]; then
    # No Wine process may outlive this display.
    end_prefix_server_in_turn
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  fi
}

use_private_display_if_none() {
  [[ -n ${DISPLAY:-} ]] && return
  use_private_display
}

# A private Xvfb in any case, with extra Xvfb arguments if given (such as
# "-extension GLX" for a display without OpenGL).
use_private_display() {
  start_xvfb "$@" || exit 1
}

# start_xvfb [Xvfb arguments...]: a new Xvfb on a free display, its PID in
# xvfb_pid and DISPLAY exported, once it has said which display it took (a
# busy machine can take seconds); fails, saying so, when it has not within
# 60 s. Also used by ./x and scripts/wine-run.
start_xvfb() {
  local fdfile number deadline=$((SECONDS + 60))
  mkdir -p "$root/build"
  fdfile=$(mktemp "$root/build/xvfb-display.XXXXXX")
  keep_caches_in_build
  # It gets no lock of its caller's (scripts/wine-run holds the prefix's on
  # fd 9): a display left behind must not hold up later runs.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp "$@" 3>"$fdfile" 2>/dev/null 8>&- 9>&- &
  xvfb_pid=$!
  until [[ -s $fdfile ]] || ! kill -0 "$xvfb_pid" 2>/dev/null || ((SECONDS >= deadline)); do
    sleep 0.05
  done
  number=$(head -n1 "$fdfile")
  rm -f "$fdfile"
  if [[ -z $number ]]; then
    echo "FAIL: Xvfb named no display within 60 s" >&2
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    return 1
  fi
  export DISPLAY=:$number
}
