#!/usr/bin/env bash
# no_display_test.sh PROGRAM
# With no window system to reach, the program says what it needs and ends with
# status 1 (not an abort), whichever platform it was asked for.
set -uo pipefail
program="$1"
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
status=0
for platform in wayland xcb ""; do
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" XDG_RUNTIME_DIR="$runtime" \
         "$program" 2>&1)"
  rc=$?
  if [ "$rc" -ne 1 ] || ! grep -q "mediatool: no display could be opened" <<<"$out"; then
    echo "FAIL: QT_QPA_PLATFORM='$platform': status $rc, output:" >&2
    echo "$out" >&2
    status=1
  fi
done
exit "$status"
