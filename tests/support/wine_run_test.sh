#!/usr/bin/env bash
# The Wine runner tells how a program ended, as the tests rely on it:
# - a crash ends the program at once with a code that is neither 0 nor the
#   time limit's 124, and the exception is named;
# - a program that is not there gives 126 and a line naming it;
# - a Windows exit code whose low byte is 0 does not come out as 0;
# - with --gtest, exit code 0 counts only with GoogleTest's closing summary,
#   so a test program killed from outside (Wine records 0) fails.
#   wine_run_test.sh runner_probe.exe output-dir
set -u
probe=$1
out=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
run=$root/scripts/wine-run
mkdir -p "$out"
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

"$run" --timeout 240 "$probe" crash >"$out/crash.out" 2>"$out/crash.err"
rc=$?
[[ $rc -ne 0 && $rc -ne 124 ]] || fail "a crash ended with exit code $rc"
grep -q 'ended by exception 0xc0000005' "$out/crash.err" || fail "the crash's exception is not named"

"$run" "$out/no-such-program.exe" 2>"$out/missing.err"
rc=$?
[[ $rc -eq 126 ]] && grep -q 'no-such-program.exe: no such file' "$out/missing.err" ||
  fail "a missing program: exit code $rc, '$(cat "$out/missing.err")'"

"$run" "$probe" exit 256
rc=$?
[[ $rc -ne 0 ]] || fail "exit code 256 came out as 0"

"$run" --gtest "$probe" summary >/dev/null
rc=$?
[[ $rc -eq 0 ]] || fail "GoogleTest's summary and exit code 0 gave $rc"
"$run" --gtest "$probe" exit 0 2>/dev/null
rc=$?
[[ $rc -ne 0 ]] || fail "exit code 0 without GoogleTest's summary passed"

rm -f "$out/waiting"
"$run" --gtest "$probe" wait "$out/waiting" >/dev/null 2>&1 &
runner=$!
deadline=$((SECONDS + 120))
until [[ -f $out/waiting ]] || ((SECONDS >= deadline)); do
  sleep 0.2
done
[[ -f $out/waiting ]] || fail "the waiting program did not start within 120 s"
pkill -KILL -f "^$probe wait"
wait "$runner"
rc=$?
[[ $rc -ne 0 ]] || fail "a GoogleTest program killed from outside passed"
exit $failed
