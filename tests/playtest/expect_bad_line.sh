#!/usr/bin/env bash
# A line the driver cannot read fails the run and is named on standard error.
set -u
err=$("$1" "$2" 2>&1 >/dev/null)
rc=$?
echo "$err"
[ $rc -eq 2 ] || { echo "expected exit 2, got $rc"; exit 1; }
grep -qF "line $3: cannot read" <<<"$err"
