// The cloze screen on the test host with a 200-sentence lesson open: one
// sentence change (ShowSentence, then GetWord, which settles and blanks the
// current word and looks it up) and one step to the next key word (the walk,
// which shows that word's sentence).
//
//   bench_drills [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <memory>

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
  Program()
      : LessonProgram("drills-bench", kRow, Record, 9, [](bench::LessonProgram& p) {
          bench::Folder::Write(lesson::ResultsFilePath(p.course), u"^☆1^☆2^");
          bench::Folder::Write(u"\\lib.dll", u"$word0[wɜːd]n. 词$word5[wɜːd]n. 词$");
          p.w->DictText.setDocument(platform::sys::ReadFileBytes(u"\\lib.dll"));
        }) {}
};

void BM_ClozeSentenceChange200(benchmark::State& state) {
  Program p;
  int i = 1;
  for (auto _ : state) {
    i = i % 200 + 1;
    p.w->CurrentSenIndex = i;
    p.w->lessons.ShowSentence();
    p.w->drills.GetWord();
  }
  state.counters["sentences"] = p.w->AllSenCount;
}
BENCHMARK(BM_ClozeSentenceChange200)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_ClozeNextKeyWord200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
