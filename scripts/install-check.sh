#!/usr/bin/env bash
# Shows that the user's data outlives the build: copies this source tree into a
# temporary folder and, with a temporary HOME (the real user's folders are
# never touched), runs ./run.sh there on a virtual display until the main
# window is up, checks that the data lives in the program folder, plays the
# user's part (companies, payees, settings, a downloaded bank list), deletes
# the build folder and runs ./run.sh again: the main window comes up and every
# file of the user's is unchanged. Two full builds: minutes, so ./test.sh
# leaves it out (its install test checks the same rules on the test build).
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs; MEDIATOOL_KEEP_CHECK=1
# keeps the temporary folder for a look.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/packages.sh x11-utils   # xwininfo

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  if [ "${MEDIATOOL_KEEP_CHECK:-}" = 1 ]; then echo "Kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The tree as it stands (tracked and new files, not ignored ones such as build*/).
mkdir "$work/src" "$work/home"
git ls-files -z --cached --others --exclude-standard \
  | tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$work/src"
export HOME="$work/home"
unset MEDIATOOL_PROGRAM_DIR QT_QPA_PLATFORM WAYLAND_DISPLAY
program="$HOME/.local/share/mediatool"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

# run_to_main_window LOG: ./run.sh in the copy, until the main window shows.
run_to_main_window() {
  "$work/src/run.sh" >"$1" 2>&1 &
  local pid=$!
  pids+=("$pid")
  until xwininfo -root -tree 2>/dev/null | grep -q '"Korvane工具程式"'; do
    kill -0 "$pid" 2>/dev/null || { tail -n 30 "$1" >&2; fail "./run.sh ended before the main window showed"; }
    sleep 1
  done
  echo "Main window up ($1)"
  kill "$pid"; wait "$pid" 2>/dev/null || true
}

run_to_main_window "$work/first.log"
[ -x "$program/mediatool" ] || fail "no program in $program"
for f in DataSet/Company.dat DataSet/Customer.dat UpDownFile XlsTxtInOut BankCode.dat DefaultSet.dat; do
  [ -e "$program/$f" ] || fail "$f is not in the program folder"
done
[ ! -e "$work/src/build/bin/DataSet" ] || fail "the program made its data in the build folder"

# The user's part: two companies, two payees, settings, a downloaded bank list.
cp "$work/src/fuzz/corpus/CompanyData/two-companies" "$program/DataSet/Company.dat"
cp "$work/src/fuzz/corpus/CustomerData/two-customers" "$program/DataSet/Customer.dat"
cp "$work/src/fuzz/corpus/DefaultSet/filled" "$program/DefaultSet.dat"
head -n 3 "$program/BankCode.dat" >"$program/BankCode.new" && mv "$program/BankCode.new" "$program/BankCode.dat"
printf 'user file\r\n' >"$program/UpDownFile/OBTDTA.TXT"
(cd "$program" && find DataSet UpDownFile XlsTxtInOut Sample DefaultSet.dat BankCode.dat -type f \
   -exec md5sum {} + | sort -k2) >"$work/before"

rm -rf "$work/src/build"
run_to_main_window "$work/second.log"
(cd "$program" && find DataSet UpDownFile XlsTxtInOut Sample DefaultSet.dat BankCode.dat -type f \
   -exec md5sum {} + | sort -k2) >"$work/after"
diff "$work/before" "$work/after" || fail "the second ./run.sh changed the user's data"
echo "The user's data in $program outlived rm -rf build."
