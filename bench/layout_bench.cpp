// The two window layouts on the test host with a 200-sentence lesson open
// on sentence study: one maximise (SetMaxWindow) and one restore (the
// NormalCommand click), each timed alone while the other brings the window
// back between rounds.
//
//   bench_layout [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "lesson_program.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/runtime/numbers.h"
#include "sim/sim_host.h"

namespace {

using platform::Str;
using platform::rt::CStr;

constexpr int kRow = 21;

// Twelve words and a full stop, long enough to wrap on the normal window.
Str Record(int i) {
  Str tokens = u"^";
  for (int k = 0; k < 12; ++k) {
    const Str word = u"sentence" + CStr(k);
    tokens += word + u"$" + word + u"$$$$$^";
    tokens += k + 1 < 12 ? Str(u" ^") : Str(u".^");
  }
  return tokens + u"#这是第" + CStr(i) + u"句的中文，长到在正常窗口里要换行。#" + CStr(i * 3) + u".25#" +
         CStr(i * 3 + 2) + u".5###";
}

struct Program : bench::LessonProgram {
  Program() : LessonProgram("layout-bench", kRow, Record, 2) { w->layout.NormalCommand_Click(); }
};

// Times `timed` alone in every round, `between` untimed; the median and
// the 95th percentile of the rounds are reported in microseconds.
template <class Timed, class Between>
void Rounds(benchmark::State& state, Timed timed, Between between) {
  std::vector<double> us;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    timed();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    us.push_back(took.count() * 1e6);
    between();
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p95_us"] = us[std::min(us.size() - 1, static_cast<size_t>(us.size() * 0.95))];
}

void BM_SetMaxWindow200(benchmark::State& state) {
  Program p;
  Rounds(
      state, [&] { p.w->layout.SetMaxWindow(); }, [&] { p.w->layout.NormalCommand_Click(); });
  state.counters["sentences"] = p.w->AllSenCount;
}
BENCHMARK(BM_SetMaxWindow200)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_NormalCommand200(benchmark::State& state) {
  Program p;
  p.w->layout.SetMaxWindow();
  Rounds(
      state, [&] { p.w->layout.NormalCommand_Click(); }, [&] { p.w->layout.SetMaxWindow(); });
  state.counters["sentences"] = p.w->AllSenCount;
}
BENCHMARK(BM_NormalCommand200)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
