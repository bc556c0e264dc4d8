#!/usr/bin/env bash
# Runs a play-test script in DIR and checks that every expected pattern (an
# extended regular expression) matches a whole printed line, that no pixel
# the script looked at is black, and that the snapshots were written.
set -eu
playtest="$1" script="$2" dir="$3"
shift 3
cd "$dir"
out=$("$playtest" "$script")
echo "$out"
for pattern in "$@"; do
  grep -qxE "$pattern" <<<"$out" || { echo "missing: $pattern"; exit 1; }
done
if grep -qE '^pixel [0-9]+ [0-9]+ 0 0 0$' <<<"$out"; then echo "a pixel the script looked at is black"; exit 1; fi
for f in $(sed -n 's/^snap //p' <<<"$out"); do
  [ -s "$f" ] || { echo "empty snapshot $f"; exit 1; }
done
