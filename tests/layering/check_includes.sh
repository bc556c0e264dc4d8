#!/usr/bin/env bash
# The layer rules, checked over the includes of a source tree (its root is
# the argument):
# - nothing above the platform layer includes a system or library header that
#   only the platform may use;
# - our libraries include one another only along the arrows, and the file
#   readers see only the platform's pure parts.
set -u
root="$1"
sources=(--include='*.h' --include='*.cpp' --include='*.inc')
status=0

pattern='#[[:space:]]*include[[:space:]]*[<"](SDL|ft2build|freetype|fontconfig|libav|libsw|iconv\.h|unistd\.h|fcntl\.h|dlfcn\.h|pthread\.h|spawn\.h|zlib\.h|png\.h|sys/)'
hits=$(grep -rnE "$pattern" "$root/src" "$root/apps" "$root/tools" "${sources[@]}" 2>/dev/null \
  | grep -v "^$root/src/platform/" | grep -v "^$root/tools/mkmedia/movie/")
if [ -n "$hits" ]; then
  echo "platform-only headers included above src/platform:"
  echo "$hits"
  status=1
fi

# Each library and the libraries it may include, its own first.
arrows=(
  "platform:platform"
  "readers:readers platform"
  "engine:engine readers platform"
  "campaign:campaign engine readers platform"
  "battle:battle campaign engine readers platform"
  "effects:effects battle campaign engine readers platform"
  "launcher:launcher readers platform"
)
libraries="platform readers engine campaign battle effects launcher"
for arrow in "${arrows[@]}"; do
  library="${arrow%%:*}"
  allowed=" ${arrow#*:} "
  [ -d "$root/src/$library" ] || continue
  for other in $libraries; do
    case "$allowed" in *" $other "*) continue ;; esac
    hits=$(grep -rnE "#[[:space:]]*include[[:space:]]*[<\"]$other/" "$root/src/$library" "${sources[@]}" 2>/dev/null)
    if [ -n "$hits" ]; then
      echo "$library includes $other, against the arrows:"
      echo "$hits"
      status=1
    fi
  done
done

# The readers take bytes and give values or surfaces: of the platform they
# see only what opens no file and shows nothing.
pure='surface\.h|geometry\.h|codepage\.h'
hits=$(grep -rnE "#[[:space:]]*include[[:space:]]*[<\"]platform/" "$root/src/readers" "${sources[@]}" 2>/dev/null \
  | grep -vE "[<\"]platform/($pure)[>\"]")
if [ -n "$hits" ]; then
  echo "readers include more of the platform than its pure parts:"
  echo "$hits"
  status=1
fi

[ "$status" -eq 0 ] && echo "layering ok"
exit "$status"
