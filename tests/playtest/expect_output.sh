#!/usr/bin/env bash
# Runs a play-test script in DIR and checks that every expected line was
# printed and that nothing the script named was missing.
set -eu
playtest="$1" script="$2" dir="$3"
shift 3
cd "$dir"
out=$("$playtest" "$script") || { rc=$?; echo "$out"; echo "exit $rc"; exit 1; }
echo "$out"
for line in "$@"; do
  grep -qxF "$line" <<<"$out" || { echo "missing: $line"; exit 1; }
done
if grep -qE '^no (picture|sheet) ' <<<"$out"; then exit 1; fi
for f in $(sed -n 's/^snap //p' <<<"$out"); do
  [ -s "$f" ] || { echo "empty snapshot $f"; exit 1; }
  case "$f" in
    *.png) [ "$(head -c 4 "$f" | od -An -tx1 | tr -d ' ')" = "89504e47" ] ;;
    *.bmp) [ "$(stat -c %s "$f")" -eq $((54 + 480 * 1920)) ] ;;
  esac
done
