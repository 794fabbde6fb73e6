#!/usr/bin/env bash
# ./x checks its arguments before it sets up or builds anything: a wrong
# command, game or extra argument is named, with the usage, and exit code 2;
# -h, --help and help print the usage, exit code 0.
# The package and build tools it would call first are stand-ins that note
# their call, so any set-up shows.
#   x_usage_test.sh output-dir
set -u
out=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out/bin"
for tool in dpkg dpkg-query apt-get cmake; do
  printf '#!/bin/sh\necho %s >>"%s/calls"\nexit 1\n' "$tool" "$out" >"$out/bin/$tool"
  chmod +x "$out/bin/$tool"
done
failed=0

# The complaint names each case's last word.
for words in frobnicate "play frobnicate" "test now" "bench now" "play game_gl twice"; do
  named=${words##* }
  rm -f "$out/calls"
  PATH=$out/bin:$PATH "$root/x" $words >"$out/stdout" 2>"$out/stderr"
  rc=$?
  if [[ $rc -ne 2 ]] || ! grep -q "^\./x: .*'$named'" "$out/stderr" ||
    ! grep -q '^usage: ./x test' "$out/stderr" || [[ -e $out/calls ]]; then
    echo "FAIL: ./x $words: exit code $rc, set-up calls: $(cat "$out/calls" 2>/dev/null | xargs)"
    cat "$out/stdout" "$out/stderr"
    failed=1
  fi
done
# Asked for, the usage goes to the standard output, with exit code 0.
for word in -h --help help; do
  rm -f "$out/calls"
  PATH=$out/bin:$PATH "$root/x" $word >"$out/stdout" 2>"$out/stderr"
  rc=$?
  if [[ $rc -ne 0 ]] || ! grep -q '^usage: ./x test' "$out/stdout" || [[ -s $out/stderr || -e $out/calls ]]; then
    echo "FAIL: ./x $word: exit code $rc, set-up calls: $(cat "$out/calls" 2>/dev/null | xargs)"
    cat "$out/stdout" "$out/stderr"
    failed=1
  fi
done
exit $failed
