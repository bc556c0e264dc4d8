#!/usr/bin/env bash
# A screen unlike its stored image fails the run, names the image and how
# many pixels differ, and leaves the screen and a picture of the differences
# in the current folder.
set -u
playtest="$1" script="$2" dir="$3"
mkdir -p "$dir/changed-screen" && cd "$dir/changed-screen" || exit 1
rm -f pictures.actual.png pictures.diff.png
err=$("$playtest" "$script" 2>&1 >/dev/null)
rc=$?
echo "$err"
[ $rc -eq 3 ] || { echo "expected exit 3, got $rc"; exit 1; }
grep -qE "line 7: screen pictures differs from .*/golden/pictures\.png: [1-9][0-9]* pixels, the first at \([0-9]+, [0-9]+\)" <<<"$err" ||
  { echo "no message naming the difference"; exit 1; }
for f in pictures.actual.png pictures.diff.png; do
  [ "$(head -c 4 "$f" 2>/dev/null | od -An -tx1 | tr -d ' ')" = "89504e47" ] || { echo "no $f written"; exit 1; }
done
