# Sourced by the scripts that start Windows programs (scripts/wine-run, ./x,
# tests/support/display.sh): which Wine prefix they use, where its locks are,
# and whether this project made it. Needs $root (the repository).
#
# The prefix is build/wineprefix, or the one PELLAN_WINEPREFIX names; a
# WINEPREFIX in the environment (a user's own prefix) is never used. Only a
# prefix that holds the mark scripts/wine-run writes when it makes one is ever
# remade, configured, or has its Wine processes ended. The mark names the
# folder it was made in: a marked folder copied or moved elsewhere is the
# user's. The checkout's own prefixes under build/ stay ours wherever the
# checkout moves.

# use_project_prefix: exports WINEPREFIX and sets prefix_lock and server_lock,
# kept under build/ (never beside a prefix of the user's).
use_project_prefix() {
  local key
  WINEPREFIX=$(realpath -m "${PELLAN_WINEPREFIX:-$root/build/wineprefix}")
  export WINEPREFIX
  key=$(printf '%s' "$WINEPREFIX" | md5sum)
  mkdir -p "$root/build/wine-locks"
  prefix_lock=$root/build/wine-locks/$(basename "$WINEPREFIX")-${key:0:12}.lock
  server_lock=${prefix_lock%.lock}.server-lock
  prefix_mark=$WINEPREFIX/.made-by-pellan
}

# mark_prefix: marks the prefix as made by this project, in its folder.
mark_prefix() {
  printf 'Made by %s, which may delete and remake it, in this folder:\n%s\n' \
    "$root/scripts/wine-run" "$WINEPREFIX" >"$prefix_mark"
}

# made_in: the folder the prefix's mark names (none for a mark that names
# none, as older ones did).
made_in() { sed -n 2p "$prefix_mark" 2>/dev/null; }

# own_place: the prefix is one of the checkout's own, build/wineprefix or
# build/wineprefix-play (./x play), at its real place, not through a link.
own_place() {
  local build
  build=$(realpath -m "$root/build")
  [[ $WINEPREFIX == "$build/wineprefix" || $WINEPREFIX == "$build/wineprefix-play" ]]
}

# prefix_is_ours: the prefix holds the mark, made in this folder; at the
# checkout's own places any mark will do, as a moved checkout takes its build/
# along.
prefix_is_ours() {
  [[ -f $prefix_mark ]] && { [[ $(made_in) == "$WINEPREFIX" ]] || own_place; }
}

# prefix_moved: the prefix is ours, but its mark names another folder (the
# checkout moved) or none; scripts/wine-run then marks it anew, so that a
# copy of it names where it came from.
prefix_moved() { prefix_is_ours && [[ $(made_in) != "$WINEPREFIX" ]]; }

# not_ours_why: why a prefix is not ours.
not_ours_why() {
  local made
  made=$(made_in)
  if [[ ! -f $prefix_mark ]]; then
    echo "this project did not make it"
  elif [[ -n $made ]]; then
    echo "this project made it in $made, not here"
  else
    echo "its mark does not say which folder this project made it in"
  fi
}

# end_prefix_server: ends every Wine process of the prefix if this project
# made it; the caller holds prefix_lock alone.
end_prefix_server() {
  if prefix_is_ours; then
    wineserver -k 2>/dev/null
  fi
  return 0
}

# end_prefix_server_in_turn: the same, once it holds prefix_lock alone (other
# runs hold it while they use the prefix).
end_prefix_server_in_turn() {
  use_project_prefix
  (
    flock 9
    end_prefix_server
  ) 9>"$prefix_lock"
}

# keep_caches_in_build: the caches of what we start (Mesa's shaders,
# fontconfig) go under build/, not into the user's home.
keep_caches_in_build() {
  export XDG_CACHE_HOME=$root/build/cache
}
