#!/usr/bin/env bash
# The Wine runner tells how a program ended, as the tests rely on it:
# - a crash ends the program at once with a code that is neither 0 nor the
#   time limit's 124, and the exception is named;
# - a program that is not there gives 126 and a line naming it;
# - a Windows exit code whose low byte is 0 does not come out as 0;
# - with --gtest, exit code 0 counts only with GoogleTest's closing summary,
#   so a test program killed from outside (Wine records 0) fails, with the
#   runner's line saying so;
# - a program the time limit ended, and abort()'s exit code 3, are named.
# And it keeps to what the project made: every run here has WINEPREFIX naming
# a folder of the user's and HOME an empty folder, and both come back as they
# were; Mesa's shader cache takes a new shader under build/; a folder named by
# PELLAN_WINEPREFIX that the project did not make, or a copy of one it made,
# and that cannot run the probe is refused, named, and left as it was.
#   wine_run_test.sh runner_probe.exe output-dir
set -u
probe=$1
out=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
run=$root/scripts/wine-run
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# A user's folder (a letter) and a user's prefix without its 32-bit half, with
# copies to compare them with at the end.
rm -rf "$out"
mkdir -p "$out/home" "$out/mine/folder" "$out/mine/prefix/drive_c/users/Public/Documents"
echo "Dear Wine," >"$out/mine/folder/letter.txt"
printf 'WINE REGISTRY Version 2\n' >"$out/mine/prefix/system.reg"
echo "Dear Wine," >"$out/mine/prefix/drive_c/users/Public/Documents/letter.txt"
cp -a "$out/mine" "$out/copy"
export HOME=$out/home WINEPREFIX=$out/mine/folder
unset XDG_CACHE_HOME PELLAN_WINEPREFIX

"$run" --timeout 240 "$probe" crash >"$out/crash.out" 2>"$out/crash.err"
rc=$?
[[ $rc -ne 0 && $rc -ne 124 ]] || fail "a crash ended with exit code $rc"
grep -q 'ended by exception 0xc0000005' "$out/crash.err" || fail "the crash's exception is not named"

# A copy of the prefix those runs used, kept by the user with a letter in it
# and without its system.reg, is the user's (checked below).
made=$(realpath "$root/build/wineprefix")
mkdir -p "$out/mine/kept"
cp -a "$made/.made-by-pellan" "$out/mine/kept/" || fail "no mark in the project's prefix $made"
echo "Dear Wine," >"$out/mine/kept/letter.txt"
cp -a "$out/mine/kept" "$out/copy/"
ln -s "$out/mine/kept" "$out/kept-link"

"$run" "$out/no-such-program.exe" 2>"$out/missing.err"
rc=$?
[[ $rc -eq 126 ]] && grep -q 'no-such-program.exe: no such file' "$out/missing.err" ||
  fail "a missing program: exit code $rc, '$(cat "$out/missing.err")'"

"$run" "$probe" exit 256
rc=$?
[[ $rc -ne 0 ]] || fail "exit code 256 came out as 0"
"$run" "$probe" exit 3 2>"$out/abort.err"
grep -q 'exit code 3, as abort() ends' "$out/abort.err" || fail "exit code 3 is not named"
"$run" --timeout 1 "$probe" wait "$out/hung" >/dev/null 2>"$out/hung.err"
rc=$?
[[ $rc -eq 124 ]] && grep -q 'did not end within 1 s' "$out/hung.err" ||
  fail "the time limit: exit code $rc, '$(cat "$out/hung.err")'"

# A 32-bit probe needs the prefix's 32-bit half; a 64-bit one runs in any
# prefix, so it gets a folder that is none.
unfit=$out/mine/prefix why="no 32-bit half"
[[ $("$root/scripts/pe-machine" "$probe") == i386 ]] || unfit=$out/mine/folder why="no system.reg"
PELLAN_WINEPREFIX=$unfit "$run" "$probe" exit 0 2>"$out/unfit.err"
rc=$?
[[ $rc -eq 126 ]] && grep -F "$unfit:" "$out/unfit.err" | grep -qF "$why" ||
  fail "a prefix not ours that cannot run the probe: exit code $rc, '$(cat "$out/unfit.err")'"
for named in "$out/mine/kept" "$out/kept-link"; do
  PELLAN_WINEPREFIX=$named "$run" "$probe" exit 0 2>"$out/kept.err"
  rc=$?
  [[ $rc -eq 126 ]] && grep -F "$out/mine/kept:" "$out/kept.err" | grep -qF "made it in $made, not here" ||
    fail "a copy of a prefix of ours, named as $named: exit code $rc, '$(cat "$out/kept.err")'"
done

# A shader new to the driver adds a file to its cache (no other test runs
# beside this one). The probe lives until the file is seen: a busy machine
# may end it before the driver's thread has written its cache.
cache_files() { find "$root/build/cache" -type f 2>/dev/null | wc -l; }
before=$(cache_files)
"$run" "$probe" shader "$(date +%s%N)" "$out/cache-seen" &
shader_run=$!
deadline=$((SECONDS + 60))
until (($(cache_files) > before)) || ((SECONDS >= deadline)); do
  sleep 0.2
done
(($(cache_files) > before)) || fail "no new shader in build/cache within 60 s"
touch "$out/cache-seen"
wait "$shader_run" || fail "the probe did not link its shader"

"$run" --gtest "$probe" summary >/dev/null
rc=$?
[[ $rc -eq 0 ]] || fail "GoogleTest's summary and exit code 0 gave $rc"
"$run" --gtest "$probe" exit 0 2>/dev/null
rc=$?
[[ $rc -ne 0 ]] || fail "exit code 0 without GoogleTest's summary passed"

# The kill must find the program and be what ends the run: the runner's own
# limit lies far beyond the wait for its end.
rm -f "$out/waiting"
"$run" --timeout 3600 --gtest "$probe" wait "$out/waiting" >/dev/null 2>"$out/killed.err" &
runner=$!
deadline=$((SECONDS + 120))
until [[ -f $out/waiting ]] || ((SECONDS >= deadline)); do
  sleep 0.2
done
if [[ ! -f $out/waiting ]]; then
  fail "the waiting program did not start within 120 s"
elif ! pkill -KILL -f "^$probe wait"; then
  fail "no process of '$probe wait' was there to kill"
fi
end_limit=60
deadline=$((SECONDS + end_limit))
while kill -0 "$runner" 2>/dev/null && ((SECONDS < deadline)); do
  sleep 0.2
done
if kill -0 "$runner" 2>/dev/null; then
  fail "the runner was still running $end_limit s after the kill; ending it"
  kill "$runner"
fi
wait "$runner"
rc=$?
[[ $rc -eq 1 ]] && grep -q 'before its test summary: killed from outside?' "$out/killed.err" ||
  fail "a GoogleTest program killed from outside: exit code $rc, '$(cat "$out/killed.err")'"

diff -r "$out/copy" "$out/mine" || fail "the user's folders changed"
[[ -z $(ls -A "$out/home") ]] || fail "HOME is no longer empty: $(find "$out/home" | head -n 5)"
exit $failed
