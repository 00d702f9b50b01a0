// The drill screens on the test host with a 200-sentence lesson open: one
// sentence change on the cloze and ordering screens (ShowSentence, then
// GetWord, which settles and blanks the current word and looks it up), one
// step to the next key word (the walk, which shows that word's sentence),
// and opening the lesson with the masking view (its 200 rows built and
// covered). Each reports its median and 95th percentile over repetitions.
//
//   bench_drills [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "sim/sim_host.h"
#include "lesson_program.h"

namespace {

using platform::Str;
using platform::rt::CStr;

constexpr int kRow = 21;

Str Word(const Str& w, bool key) { return w + u"$" + w + u"$" + (key ? u"◆" : u"") + u"$$$$^"; }

// Eight words, the first and sixth of them key words, and a full stop.
Str Record(int i) {
  Str tokens = u"^";
  for (int k = 0; k < 8; ++k) {
    tokens += Word(u"word" + CStr(k), k % 5 == 0);
    tokens += k + 1 < 8 ? Str(u" ^") : Str(u".^");
  }
  return tokens + u"#这是第" + CStr(i) + u"句的中文。#" + CStr(i * 3) + u".25#" + CStr(i * 3 + 2) + u".5###";
}

struct Program : bench::LessonProgram {
  explicit Program(int mode = 9)
      : LessonProgram("drills-bench", kRow, Record, mode, [](bench::LessonProgram& p) {
          bench::Folder::Write(lesson::ResultsFilePath(p.course), u"^☆1^☆2^");
          bench::Folder::Write(u"\\lib.dll", u"$word0[wɜːd]n. 词$word5[wɜːd]n. 词$");
          p.w->DictText.setDocument(platform::sys::ReadFileBytes(u"\\lib.dll"));
        }) {}
};

// The 95th percentile of the repetitions' times.
double P95(const std::vector<double>& v) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  return s.empty() ? 0 : s[static_cast<size_t>(0.95 * static_cast<double>(s.size() - 1))];
}

void SentenceChanges(benchmark::State& state, int mode) {
  Program p(mode);
  int i = 1;
  for (auto _ : state) {
    i = i % 200 + 1;
    p.w->CurrentSenIndex = i;
    p.w->lessons.ShowSentence();
    p.w->drills.GetWord();
  }
  state.counters["sentences"] = p.w->AllSenCount;
}
void BM_ClozeSentenceChange200(benchmark::State& state) { SentenceChanges(state, 9); }
void BM_OrderingSentenceChange200(benchmark::State& state) { SentenceChanges(state, 10); }
BENCHMARK(BM_ClozeSentenceChange200)->Unit(benchmark::kMicrosecond)->Repetitions(20)->ComputeStatistics("p95", P95);
BENCHMARK(BM_OrderingSentenceChange200)->Unit(benchmark::kMicrosecond)->Repetitions(20)->ComputeStatistics("p95", P95);

// OpenLesson on the masking screen: the rows made (first run) or refilled
// and covered by the sub-mode, the list at its top.
void BM_OpenLessonMaskingView200(benchmark::State& state) {
  Program p(3);
  for (auto _ : state) {
    p.w->SavedSenIndex = 1;
    p.w->lessons.OpenLesson();
  }
  state.counters["rows"] = p.w->AllSenCount;
}
BENCHMARK(BM_OpenLessonMaskingView200)->Unit(benchmark::kMillisecond)->Repetitions(20)->ComputeStatistics("p95", P95);

// The masking view alone on an open 200-sentence lesson: every row covered
// by a sub-mode, reset to the top, and the current sentence centred.
void BM_MaskingView200(benchmark::State& state) {
  Program p(3);
  for (auto _ : state) {
    p.w->drills.PointEnglishChinese();
    p.w->drills.ResetTextMode();
    p.w->drills.TextSen();
  }
  state.counters["rows"] = p.w->AllSenCount;
}
BENCHMARK(BM_MaskingView200)->Unit(benchmark::kMicrosecond)->Repetitions(20)->ComputeStatistics("p95", P95);

void BM_ClozeNextKeyWord200(benchmark::State& state) {
  Program p;
  for (auto _ : state) {
    if (p.w->drills.Command1.Enabled()) {
      p.w->drills.NextKeyWord();
    } else {
      p.w->drills.WordFrist();
    }
  }
  state.counters["key_words"] = platform::rt::Val(p.w->lessons.WordCountLabel.Caption());
}
BENCHMARK(BM_ClozeNextKeyWord200)->Unit(benchmark::kMicrosecond)->Repetitions(20)->ComputeStatistics("p95", P95);

}  // namespace

BENCHMARK_MAIN();
