#!/usr/bin/env bash
set -eu
playtest="$1" script="$2" dir="$3"
cd "$dir"
rm -f start.png start.bmp
out=$("$playtest" "$script")
echo "$out"
grep -qx "snap start.png" <<<"$out"
grep -qx "snap start.bmp" <<<"$out"
grep -qx "ended" <<<"$out"
# PNG signature and a 640x480 24-bit BMP (54-byte header + 480 rows of 1920 bytes).
[ "$(head -c 4 start.png | od -An -tx1 | tr -d ' ')" = "89504e47" ]
[ "$(stat -c %s start.bmp)" -eq $((54 + 480 * 1920)) ]
