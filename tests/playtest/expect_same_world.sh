#!/usr/bin/env bash
# Runs script A and then script B over the same program folder, each with
# settings of its own, and checks that they end in the same world: the
# world files each wrote last ("worldfile" lines) are equal byte for byte,
# and the report lines are equal: every one of them with "all", the last
# state, owners and army lines with "last". The save slot file SLOT is
# removed before and after.
set -u
playtest="$1" a="$2" b="$3" dir="$4" slot="$5" compare="$6"
mkdir -p "$dir/same-world" && cd "$dir/same-world" || exit 1
rm -f "$slot"
trap 'rm -f "$slot"' EXIT
run() {
  rm -rf "$1" && mkdir -p "$1" && cd "$1" || exit 1
  XDG_CONFIG_HOME="$PWD/config" "$playtest" --last-screen "$PWD/last.png" "$2" > out.txt
  local rc=$?
  cat out.txt
  cd ..
  [ $rc -eq 0 ] || { echo "$2 ended with $rc; its last screen is in $PWD/$1/last.png"; exit 1; }
}
run first "$a"
run second "$b"
report() {
  local lines
  lines=$(grep -E '^(state|owners|army|battle|formation|selection|handover|movie|province|event) ' "$1/out.txt")
  if [ "$compare" = last ]; then
    for kind in state owners army; do grep "^$kind " <<<"$lines" | tail -1; done
  else
    echo "$lines"
  fi
}
first=$(report first) second=$(report second)
[ -n "$first" ] || { echo "no report lines"; exit 1; }
[ "$first" = "$second" ] || { diff <(echo "$first") <(echo "$second"); echo "the runs' reports differ"; exit 1; }
wa=$(sed -n 's/^worldfile //p' first/out.txt | tail -1) wb=$(sed -n 's/^worldfile //p' second/out.txt | tail -1)
[ -n "$wa" ] && [ -n "$wb" ] || { echo "a run wrote no world file"; exit 1; }
cmp "first/$wa" "second/$wb" || { echo "the world files differ"; exit 1; }
echo "the same world: $wa and $wb"
