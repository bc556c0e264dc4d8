#!/usr/bin/env bash
# Preprocesses one header of each library with the include folders a target
# gets from the libraries it links: those libraries' headers are found, the
# others' are not, so an include against the arrows fails to compile.
# Usage: check_include_roots.sh CXX SOURCE_ROOT "VISIBLE..." "HIDDEN..." -I...
set -u
cxx="$1" root="$2" visible="$3" hidden="$4"
shift 4
status=0
probe() {  # library; prints the include line of one of its headers
  local header
  header=$(cd "$root/src" && find "$1" -name '*.h' | sort | head -1)
  [ -n "$header" ] && printf '#include "%s"\n' "$header"
}
for library in $visible $hidden; do
  [ -d "$root/src/$library" ] || continue
  line=$(probe "$library") || continue
  if printf '%s\n' "$line" | "$cxx" -std=c++20 -E -x c++ "$@" - >/dev/null 2>&1; then found=1; else found=0; fi
  case " $visible " in
    *" $library "*) [ "$found" = 1 ] || { echo "not found though linked: $line"; status=1; } ;;
    *) [ "$found" = 0 ] || { echo "found though not linked: $line"; status=1; } ;;
  esac
done
[ "$status" -eq 0 ] && echo "include folders ok"
exit "$status"
