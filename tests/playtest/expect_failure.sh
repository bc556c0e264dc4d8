#!/usr/bin/env bash
set -u
out=$("$1" "$2" 2>&1)
rc=$?
echo "$out"
[ $rc -ne 0 ] || { echo "expected a failed start"; exit 1; }
grep -q "^box Varnholt: " <<<"$out"
