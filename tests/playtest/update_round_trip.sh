#!/usr/bin/env bash
# --update stores the screens a script expects into the golden folder; the
# next run compares equal; a missing image fails the run and says how to
# store it.
set -u
playtest="$1" script="$2" dir="$3"
work="$dir/update-round-trip" golden="$dir/update-round-trip/golden"
rm -rf "$work"
mkdir -p "$golden" && cd "$work" || exit 1
fail() { echo "$1"; exit 1; }
err=$("$playtest" --golden "$golden" "$script" 2>&1 >/dev/null)
[ $? -eq 3 ] || fail "a missing stored screen did not fail the run"
grep -qF "playtest --update stores it" <<<"$err" || fail "no hint to store it: $err"
out=$("$playtest" --update --golden "$golden" "$script") || fail "--update failed"
grep -qxF "stored pictures" <<<"$out" || fail "nothing stored: $out"
[ -s "$golden/pictures.png" ] || fail "no stored image"
out=$("$playtest" --golden "$golden" "$script") || fail "the stored screen did not compare equal"
grep -qxF "same pictures" <<<"$out" || fail "no comparison: $out"
