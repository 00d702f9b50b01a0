#!/usr/bin/env bash
# Builds and runs the benchmarks (Release), with the engines' null outputs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAWEI_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc 2>/dev/null || echo 2)"
export QT_QPA_PLATFORM=offscreen TAWEI_MPV_AO=null TAWEI_MPV_VO=null
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
done
