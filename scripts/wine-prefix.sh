# Sourced by the scripts that start Windows programs (scripts/wine-run, ./x,
# tests/support/display.sh): which Wine prefix they use, where its locks are,
# and whether this project made it. Needs $root (the repository).
#
# The prefix is build/wineprefix, or the one PELLAN_WINEPREFIX names; a
# WINEPREFIX in the environment (a user's own prefix) is never used. Only a
# prefix that holds the mark scripts/wine-run writes when it makes one is ever
# remade, configured, or has its Wine processes ended.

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

prefix_is_ours() { [[ -f $prefix_mark ]]; }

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
