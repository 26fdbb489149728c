#!/usr/bin/env bash
# Installs what is missing, builds the program, installs it into its program
# folder and starts it from there. The program folder holds the user's data
# beside the executable (companies, payees, settings, files): it is
# $MEDIATOOL_PROGRAM_DIR, by default ~/.local/share/mediatool, never the build
# folder, so a deleted or rebuilt build leaves that data alone.
set -euo pipefail
cd "$(dirname "$0")"
SOURCE_DIR="$(pwd -P)"
PROGRAM_DIR="$(realpath -m "${MEDIATOOL_PROGRAM_DIR:-$HOME/.local/share/mediatool}")"

# What is missing is said before a long build. A Qt platform chosen by hand
# (offscreen, vnc) needs no display; the program reports one it cannot reach.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: the program needs an X11 or Wayland display (set DISPLAY or WAYLAND_DISPLAY)." >&2
  exit 1
fi
case "$PROGRAM_DIR/" in
  "$SOURCE_DIR"/*)
    echo "The program folder $PROGRAM_DIR is inside the source folder: set MEDIATOOL_PROGRAM_DIR to a folder outside it." >&2
    exit 1 ;;
esac

# Earlier versions ran from build/bin and kept the user's data there: copy it
# once into a program folder that has none yet (build/bin keeps its copy).
if [ -d build/bin/DataSet ] && [ ! -e "$PROGRAM_DIR/DataSet" ]; then
  mkdir -p "$PROGRAM_DIR"
  for f in DataSet UpDownFile XlsTxtInOut Sample TransFormat.dat DefaultSet.dat BankCode.dat; do
    if [ -e "build/bin/$f" ]; then cp -a -n "build/bin/$f" "$PROGRAM_DIR/"; fi
  done
  echo "Copied the data in build/bin into $PROGRAM_DIR."
fi

./scripts/packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEDIATOOL_TESTS=OFF -DMEDIATOOL_BENCHMARKS=OFF >/dev/null
cmake --build build
installed="$(cmake --install build --prefix "$PROGRAM_DIR")"
grep -F -- "-- Kept:" <<<"$installed" || true
echo "Installed into $PROGRAM_DIR"
exec "$PROGRAM_DIR/mediatool" "$@"
