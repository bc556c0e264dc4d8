#!/usr/bin/env bash
# A journey off its path stops at the waypoint: exit 4, the line and the
# screen it found named on standard error, the last state printed and the
# screen written to lost.png; nothing after the waypoint runs.
set -u
playtest="$1" script="$2" dir="$3" line="$4" found="$5" wanted="$6"
mkdir -p "$dir/off-the-path" && cd "$dir/off-the-path" || exit 1
rm -f lost.png
out=$("$playtest" "$script" 2>err.txt)
rc=$?
err=$(cat err.txt)
echo "$out"
echo "$err"
[ $rc -eq 4 ] || { echo "expected exit 4, got $rc"; exit 1; }
grep -qF "line $line: the journey left its path: the screen is $found, not $wanted" <<<"$err" ||
  { echo "no message naming the waypoint"; exit 1; }
[ "$(grep -c '^state ' <<<"$out")" -eq 1 ] || { echo "expected the one state of the stop"; exit 1; }
grep -qE "^state scene=$found " <<<"$out" || { echo "no last state"; exit 1; }
[ "$(head -c 4 lost.png 2>/dev/null | od -An -tx1 | tr -d ' ')" = "89504e47" ] || { echo "no lost.png written"; exit 1; }
