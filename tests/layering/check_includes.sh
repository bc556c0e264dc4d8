#!/usr/bin/env bash
# Nothing above the platform layer includes a system or library header that
# only the platform may use.
set -u
root="$1"
pattern='#[[:space:]]*include[[:space:]]*[<"](SDL|ft2build|freetype|fontconfig|libav|libsw|iconv\.h|unistd\.h|fcntl\.h|dlfcn\.h|pthread\.h|spawn\.h|zlib\.h|png\.h|sys/)'
hits=$(grep -rnE "$pattern" "$root/src" "$root/apps" "$root/tools" --include='*.h' --include='*.cpp' --include='*.inc' 2>/dev/null \
  | grep -v "^$root/src/platform/" | grep -v "^$root/tools/mkmedia/movie/")
if [ -n "$hits" ]; then
  echo "platform-only headers included above src/platform:"
  echo "$hits"
  exit 1
fi
echo "layering ok"
