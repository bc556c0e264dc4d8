#!/usr/bin/env bash
# Saves a game with one play-test script, starts the program again with a
# second over the same folder, and checks that the loaded game shows the
# state and owners the saved one showed.
set -eu
playtest="$1" save="$2" load="$3" dir="$4" slot_file="$5"
cd "$dir"
rm -f "$slot_file"
trap 'rm -f "$slot_file"' EXIT
saved=$("$playtest" "$save")
echo "$saved"
[ -s "$slot_file" ] || { echo "no save file $slot_file"; exit 1; }
loaded=$("$playtest" "$load")
echo "$loaded"
want=$(grep -E '^(state|owners) ' <<<"$saved")
got=$(grep -E '^(state|owners) ' <<<"$loaded")
grep -q '^state scene=map .*mode=0 ' <<<"$want" || { echo "the save was not made from the command menu"; exit 1; }
[ "$want" = "$got" ] || { echo "loaded: $got"; echo "saved:  $want"; exit 1; }
if grep -qE '^pixel [0-9]+ [0-9]+ 0 0 0$' <<<"$loaded"; then echo "a pixel the script looked at is black"; exit 1; fi
