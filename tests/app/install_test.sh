#!/usr/bin/env bash
# install_test.sh BUILD_DIR SOURCE_DIR
# Installs the program into an empty folder, starts it from there, plays the
# user's part (companies, payees, settings, a downloaded bank list, files of
# their own) and installs again: what ships is replaced, what is the user's is
# kept byte for byte.
set -euo pipefail
build="$1"
data="$2/data"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
pid=""
prefix="$work/program"
fail() { echo "FAIL: $*" >&2; exit 1; }

shipped=(Country.dat CurrencyCode.dat RemitGroup.dat RemitSubGroup.dat
         DataType.txt FIS4TxItem.txt RemitType.txt)

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in mediatool GuideLine.pdf translations/qtbase_zh_TW.qm; do
  [ -s "$prefix/$f" ] || fail "$f not installed"
done
for f in "${shipped[@]}" DefaultSet.dat BankCode.dat; do
  cmp -s "$data/$f" "$prefix/$f" || fail "$f not installed as shipped"
done
[ ! -e "$prefix/DataSet" ] || fail "the install made DataSet/"

# Started from elsewhere, the program makes its folders beside its executable.
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && QT_QPA_PLATFORM=offscreen exec "$prefix/mediatool" >/dev/null 2>&1) &
pid=$!
for _ in $(seq 600); do
  [ -e "$prefix/DataSet/FCust.dat" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended at start-up"
  sleep 0.1
done
kill "$pid"; wait "$pid" 2>/dev/null || true
for d in DataSet UpDownFile XlsTxtInOut Sample; do
  [ -d "$prefix/$d" ] || fail "the program did not make $d/ in its own folder"
done
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the program wrote into the working folder"

# The user's part, and a damaged shipped list that the next install mends.
user=(DataSet/Company.dat DataSet/Customer.dat UpDownFile/OBTDTA.TXT
      XlsTxtInOut/Customer_20240101000000.xls Sample/a.txt TransFormat.dat
      DefaultSet.dat BankCode.dat)
for f in "${user[@]}"; do
  printf 'user %s\r\n' "$f" >"$prefix/$f"
done
printf 'XX-damaged\r\n' >"$prefix/Country.dat"
rm "$prefix/RemitType.txt"
mkdir -p "$work/before"
(cd "$prefix" && cp --parents "${user[@]}" "$work/before/")

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in "${user[@]}"; do
  cmp -s "$work/before/$f" "$prefix/$f" || fail "the second install changed $f"
done
for f in "${shipped[@]}"; do
  cmp -s "$data/$f" "$prefix/$f" || fail "the second install did not replace $f"
done
echo "install keeps the user's data and replaces what ships"
