#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEDIATOOL_TESTS=OFF -DMEDIATOOL_BENCHMARKS=OFF >/dev/null
cmake --build build --parallel
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the program needs an X11 or Wayland display (set DISPLAY)." >&2
  exit 1
fi
exec ./build/bin/mediatool "$@"
