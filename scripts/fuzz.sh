#!/usr/bin/env bash
# Runs every fuzz target under libFuzzer for a while: ./scripts/fuzz.sh [seconds] [Name...]
# (default 60 seconds each, every target). Installs clang and its libFuzzer
# runtime when missing, builds the targets in build-fuzz with clang, then
# runs each target from its seeds (fuzz/corpus/<Name>/, read only) with a
# working corpus in build-fuzz/corpus/<Name>/; FUZZ_JOBS=N runs N targets at
# once. An input that makes a target fail is written into
# fuzz/regressions/<Name>/, where ./test.sh replays it from then on; keep it
# there once the fault is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"
shift || true

./scripts/packages.sh clang libclang-rt-14-dev

TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  # Every target there is: one fuzz/<Name>Fuzz.cpp each.
  for f in fuzz/*Fuzz.cpp; do TARGETS+=("$(basename "$f" Fuzz.cpp)"); done
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DMEDIATOOL_SANITIZE=ON -DMEDIATOOL_FUZZ=ON -DMEDIATOOL_BENCHMARKS=OFF >/dev/null
JOBS="${FUZZ_BUILD_JOBS:-3}"
cmake --build build-fuzz --parallel "$JOBS" --target $(printf '%sFuzz ' "${TARGETS[@]}")

# FUZZ_JOBS targets run side by side (default 1: one after another).
PARALLEL="${FUZZ_JOBS:-1}"
run_target() {
  local name="$1" work="build-fuzz/corpus/$1" found="fuzz/regressions/$1"
  mkdir -p "$work" "$found"
  # -artifact_prefix puts a failing input straight among the regressions.
  if ! "build-fuzz/bin/${name}Fuzz" "$work" "fuzz/corpus/$name" \
        -max_total_time="$SECONDS_EACH" -max_len=8192 -timeout=20 -rss_limit_mb=4096 \
        -artifact_prefix="$found/" -print_final_stats=1 2>"build-fuzz/$name.log"; then
    echo "== $name: FAILED"
    grep -E "^$name: |ERROR: |SUMMARY: |Test unit written" "build-fuzz/$name.log" || tail -n 30 "build-fuzz/$name.log"
    return 1
  fi
  echo "== $name: ran ${SECONDS_EACH}s"
  grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "build-fuzz/$name.log" || true
}

failed=()
declare -A running=()
for name in "${TARGETS[@]}"; do
  while [ "${#running[@]}" -ge "$PARALLEL" ]; do
    wait -n || true
    for pid in "${!running[@]}"; do
      if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" || failed+=("${running[$pid]}")
        unset "running[$pid]"
      fi
    done
  done
  run_target "$name" &
  running[$!]="$name"
done
for pid in "${!running[@]}"; do
  wait "$pid" || failed+=("${running[$pid]}")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Failing targets: ${failed[*]} (inputs in fuzz/regressions/<Name>/, logs in build-fuzz/<Name>.log)"
  exit 1
fi
echo "Every target ran ${SECONDS_EACH}s without a failure."
