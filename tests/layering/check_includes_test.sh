#!/usr/bin/env bash
# Runs check_includes.sh over small trees of one file each: an include
# against the arrows must fail the check and be named, one along them must
# pass.
set -u
check="$(dirname "$0")/check_includes.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# expected result | file | the line it includes
cases=(
  "fail|src/engine/scene/probe.cpp|#include \"campaign/world.h\""
  "fail|src/engine/probe.h|#include \"launcher/launcher.h\""
  "fail|src/engine/probe.cpp|#include \"battle/records.h\""
  "fail|src/engine/probe.cpp|#include \"effects/effect_table.h\""
  "fail|src/campaign/world/probe.cpp|#include \"battle/records.h\""
  "fail|src/campaign/probe.cpp|  #  include \"effects/pieces/piece.h\""
  "fail|src/battle/field/probe.cpp|#include \"effects/effect_table.h\""
  "fail|src/launcher/probe.cpp|#include \"engine/media/dib.h\""
  "fail|src/launcher/probe.cpp|#include \"campaign/world.h\""
  "fail|src/readers/probe.cpp|#include \"engine/media/substitute.h\""
  "fail|src/readers/probe.cpp|#include \"platform/files.h\""
  "fail|src/readers/probe.cpp|#include \"platform/system.h\""
  "fail|src/platform/probe.cpp|#include \"readers/dib.h\""
  "fail|src/platform/probe.cpp|#include \"engine/random.h\""
  "fail|src/engine/probe.cpp|#include <SDL.h>"
  "fail|apps/varnholt/probe.cpp|#include <unistd.h>"
  "pass|src/engine/probe.cpp|#include \"readers/dib.h\""
  "pass|src/engine/probe.cpp|#include \"platform/system.h\""
  "pass|src/campaign/probe.cpp|#include \"engine/scene/scene.h\""
  "pass|src/battle/probe.cpp|#include \"campaign/world.h\""
  "pass|src/effects/probe.cpp|#include \"battle/records.h\""
  "pass|src/launcher/probe.cpp|#include \"readers/ini_file.h\""
  "pass|src/launcher/probe.cpp|#include \"platform/files.h\""
  "pass|src/readers/probe.cpp|#include \"platform/surface.h\""
  "pass|src/readers/probe.cpp|#include \"platform/codepage.h\""
  "pass|src/platform/probe.cpp|#include <SDL.h>"
  "pass|src/engine/probe.cpp|// #include comments name no library: engine_campaign/x.h"
)

failures=0
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r expect file line <<<"$c"
  n=$((n + 1))
  tree="$work/$n"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$line" >"$tree/$file"
  out=$("$check" "$tree" 2>&1)
  rc=$?
  if [ "$expect" = fail ]; then
    if [ "$rc" -eq 0 ]; then
      echo "not refused: $file: $line"
      failures=$((failures + 1))
    elif ! grep -qF "$file" <<<"$out"; then
      echo "refused without naming $file: $out"
      failures=$((failures + 1))
    fi
  elif [ "$rc" -ne 0 ]; then
    echo "refused: $file: $line"
    echo "$out"
    failures=$((failures + 1))
  fi
done
echo "$n cases, $failures wrong"
[ "$failures" -eq 0 ]
