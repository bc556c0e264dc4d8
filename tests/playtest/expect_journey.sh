#!/usr/bin/env bash
# Runs a journey script in DIR with settings of its own and checks that every
# expected pattern (an extended regular expression) matches a whole printed
# line, that a pattern starting with "!" matches none, that no message box
# came up, and that every compared screen was as stored. The settings the
# run left are printed as "setting KEY=VALUE" lines, for patterns too. Off its
# path the journey fails with its last state and its last screen. The save
# slot file SLOT is removed before and after the run.
set -u
playtest="$1" script="$2" dir="$3" slot="$4"
shift 4
name=$(basename "$script" .txt)
mkdir -p "$dir/$name" && cd "$dir/$name" || exit 1
export XDG_CONFIG_HOME="$PWD/config"
rm -rf "$XDG_CONFIG_HOME" lost.png last.png
rm -f "$slot"
trap 'rm -f "$slot"' EXIT
out=$("$playtest" --last-screen "$PWD/last.png" "$script")
rc=$?
out+=$'\n'$(cat "$XDG_CONFIG_HOME"/*/settings.ini 2>/dev/null | sed -n 's/^\([A-Za-z]*=.*\)$/setting \1/p')
echo "$out"
fail() {
  echo "$1"
  echo "the journey's last state: $(grep '^state ' <<<"$out" | tail -1)"
  echo "its last screen: $PWD/last.png"
  exit 1
}
[ $rc -eq 0 ] || fail "the play-test ended with $rc"
if grep -q '^box ' <<<"$out"; then fail "a message box came up: $(grep '^box ' <<<"$out" | head -1)"; fi
for pattern in "$@"; do
  if [ "${pattern:0:1}" = "!" ]; then
    if grep -qxE "${pattern:1}" <<<"$out"; then fail "unexpected: ${pattern:1}"; fi
  else
    grep -qxE "$pattern" <<<"$out" || fail "missing: $pattern"
  fi
done
exit 0
