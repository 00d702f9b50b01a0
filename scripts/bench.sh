#!/usr/bin/env bash
# Builds and runs the benchmarks (Release), with the engines' null outputs.
#
#   bash scripts/bench.sh               every benchmark
#   bash scripts/bench.sh cold_start    only those named (bench_<name>)
#
# bench_sound_onset times the read button's first sound on the null sink's
# monitor, 50 presses on each engine by default (a few minutes); fewer:
#   build-bench/bench/bench_sound_onset 10
#
# bench_cold_start starts its own virtual X server and times the real
# program's start on the sample and on the full library against a bare Qt
# window, and reports the program's resident memory at its first paint and
# once it has settled. To compare two builds on the same load:
#   build-bench/bench/bench_cold_start 20 /path/to/the/other/tawei
#
# The first opening of a lesson (bench_lesson_open's BM_FirstOpenLesson,
# bench_lesson_open_qt) and the first visit of the masking screen
# (bench_masking_switch) start their own executable again for each run, so
# that every run is a new program's first; the sizes take turns. Fewer runs:
#   build-bench/bench/bench_lesson_open --benchmark_filter=FirstOpen --first-open-runs=5
#   build-bench/bench/bench_masking_switch 3
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAWEI_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc 2>/dev/null || echo 2)"
export QT_QPA_PLATFORM=offscreen TAWEI_MPV_AO=null TAWEI_MPV_VO=null
# bench_sound_onset listens to the null sink (it gives engine 1 its real
# sound output itself).
source scripts/start-pulse.sh || echo "bench.sh: no null sink; bench_sound_onset will fail" >&2
if (($#)); then
  benches=()
  for name in "$@"; do benches+=("build-bench/bench/bench_${name#bench_}"); done
else
  shopt -s nullglob
  benches=(build-bench/bench/bench_*)
fi
for b in "${benches[@]}"; do
  [ -x "$b" ] || { echo "no benchmark $b" >&2; exit 1; }
  echo "== $(basename "$b")"
  "$b"
done
