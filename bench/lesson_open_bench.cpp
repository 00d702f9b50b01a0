// Opening a lesson, showing a sentence and changing the screen, on the test
// host: a 200-sentence lesson opened again and again (its controls made on
// the first opening), its first opening in a new program for lessons of 50,
// 200, 1000 and 3000 sentences (median and 95th percentile of 20 runs of 5
// programs, 2 for 3000; then the growth from 200 to 3000 sentences against
// linear time), a sentence of 100 tokens shown on every screen, and a
// tab click (ModeSelect and the click's own steps) with a 200-sentence lesson
// open, timed over 30 runs and reported as the median and 95th percentile
// of the runs' time per click; the key-word list of such a lesson rebuilt;
// the whole-text layout of such a lesson.
//
//   bench_lesson_open [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "sim/sim_host.h"
#include "bench_folder.h"

namespace {

using platform::Str;
using platform::rt::CStr;

constexpr int kRow = 21;

using bench::Folder;

Str Word(const Str& w, bool key = false) { return w + u"$" + w + u"$" + (key ? u"◆" : u"") + u"$$$$^"; }

// A sentence of `words` words with spaces between them and a full stop:
// 2 * words tokens.
Str Record(int i, int words) {
  Str tokens = u"^";
  for (int k = 0; k < words; ++k) {
    tokens += Word(u"word" + CStr(k % 7), k % 5 == 0);
    tokens += k + 1 < words ? Str(u" ^") : Str(u".^");
  }
  Str rec = tokens;
  rec += u"#这是第" + CStr(i) + u"句的中文。#" + CStr(i * 3) + u".25#" + CStr(i * 3 + 2) + u".5###";
  return rec;
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

struct Program {
  Folder folder{"lesson-open-bench"};
  sim::SimHost host;
  std::unique_ptr<app::MainWindow> w = std::make_unique<app::MainWindow>();
  Str course = Str(lesson::BuiltInBooks()[kRow - 1].name);

  Program() {
    for (const lesson::Book& b : lesson::BuiltInBooks()) {
      w->BookName = Str(b.name);
      w->lessons.AddBookList();
    }
    w->ModeIndex = 2;
    w->Form1.Show();
    Folder::Write(lesson::ResultsFilePath(course), u"^☆1^☆2^");
  }
  void WriteLesson(int n, int sentences, int words) {
    Str text = u"*";
    for (int i = 1; i <= sentences; ++i) text += Record(i, words) + u"*";
    Folder::Write(lesson::LessonFilePath(course, n), text);
  }
  void Open(int n) {
    w->LessonNodeIndex = *lesson::LessonToNode(course, n);
    w->lessons.GetNodeLesson();
    w->SavedSenIndex = 1;
    w->lessons.OpenLesson();
  }
};

void BM_OpenLesson200(benchmark::State& state) {
  Program p;
  p.WriteLesson(1, 200, 8);
  p.Open(1);  // the controls are made once
  for (auto _ : state) p.Open(1);
  state.counters["labels"] = p.w->AllWordCount;
}
BENCHMARK(BM_OpenLesson200)->Unit(benchmark::kMillisecond);

// The first opening in a new program: every control of the lesson is made
// then. One new program a run, made and ended off the clock.
void BM_FirstOpenLesson(benchmark::State& state) {
  const int sentences = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<Program>();
    p->WriteLesson(1, sentences, 8);
    state.ResumeTiming();
    p->Open(1);
    state.PauseTiming();
    state.counters["labels"] = p->w->AllWordCount;
    p.reset();
    state.ResumeTiming();
  }
}
void FirstOpenSizes(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->Repetitions(20)
      ->ComputeStatistics("p95", [](const std::vector<double>& v) { return Percentile(v, 0.95); })
      ->ReportAggregatesOnly(true);
}
BENCHMARK(BM_FirstOpenLesson)->Arg(50)->Arg(200)->Arg(1000)->Iterations(5)->Apply(FirstOpenSizes);
BENCHMARK(BM_FirstOpenLesson)->Arg(3000)->Iterations(2)->Apply(FirstOpenSizes);

void BM_ShowSentence100Tokens(benchmark::State& state) {
  Program p;
  p.WriteLesson(1, 3, 50);  // 100 tokens a sentence
  p.Open(1);
  int i = 1;
  for (auto _ : state) {
    p.w->CurrentSenIndex = i;
    p.w->lessons.ShowSentence();
    i = i % 3 + 1;
  }
  state.counters["tokens"] = p.w->SenWordCount;
}
BENCHMARK(BM_ShowSentence100Tokens)->Unit(benchmark::kMicrosecond);

// The key-word list of a 200-sentence lesson with 100 key words (one in
// every other sentence), rebuilt as a key-word toggle rebuilds it, with a
// dictionary that knows every word.
void BM_LoadWordList200(benchmark::State& state) {
  Program p;
  Str text = u"*";
  for (int i = 1; i <= 200; ++i) {
    Str rec = Record(i, 8);
    // Record marks words 0 and 5; keep one mark, and only in odd sentences.
    for (int drop = i % 2 == 1 ? 1 : 2; drop > 0; --drop) rec.erase(rec.rfind(u"◆"), 1);
    text += rec + u"*";
  }
  Folder::Write(lesson::LessonFilePath(p.course, 1), text);
  Str dict = u"$";
  for (int k = 0; k < 7; ++k) dict += u"word" + CStr(k) + u"[wɜːd]n. 单词" + CStr(k) + u"$";
  Folder::Write(u"\\lib.dll", dict);
  p.w->DictText.setDocument(platform::sys::ReadFileBytes(u"\\lib.dll"));
  p.Open(1);
  for (auto _ : state) p.w->words.LoadWordList();
  state.counters["rows"] = p.w->words.WordRowCount;
}
BENCHMARK(BM_LoadWordList200)->Unit(benchmark::kMillisecond);

// The screens the strip reaches on an audio lesson, in tab order.
constexpr int kTabs[] = {1, 3, 2, 10, 8, 6, 9, 4};


void BM_TabClick200(benchmark::State& state) {
  Program p;
  p.WriteLesson(1, 200, 8);
  p.w->WriteMode = 2;
  p.Open(1);
  size_t i = 0;
  for (auto _ : state) {
    p.w->screens.TabImage[kTabs[i]].RaiseClick();
    i = (i + 1) % std::size(kTabs);
  }
  state.counters["sentences"] = p.w->AllSenCount;
}
BENCHMARK(BM_TabClick200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(30)
    ->ComputeStatistics("p95", [](const std::vector<double>& v) { return Percentile(v, 0.95); })
    ->ReportAggregatesOnly(true);

// The whole-text layout of a 200-sentence lesson (3,400 word and end
// labels) with its Chinese lines, as a font change or the Chinese switch
// lays it out again.
void BM_WholeTextLayout200(benchmark::State& state) {
  Program p;
  p.WriteLesson(1, 200, 8);
  p.w->ModeIndex = 1;
  p.Open(1);
  for (auto _ : state) p.w->reading.LayOutAllText();
  state.counters["labels"] = p.w->AllWordCount;
}
BENCHMARK(BM_WholeTextLayout200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(30)
    ->ComputeStatistics("p95", [](const std::vector<double>& v) { return Percentile(v, 0.95); })
    ->ReportAggregatesOnly(true);

// Reports as the console does, and keeps the median first openings to print
// their growth with the lesson's length at the end.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_name.function_name == "BM_FirstOpenLesson" && r.aggregate_name == "median")
        medians_[std::atoi(r.run_name.args.c_str())] = r.GetAdjustedRealTime();
  }
  void PrintGrowth() const {
    for (auto it = medians_.begin(); it != medians_.end() && std::next(it) != medians_.end(); ++it) {
      const auto next = std::next(it);
      const double ratio = next->second / it->second;
      std::printf("first opening %d -> %d sentences: x%.2f (exponent %.2f; 1 is linear)\n", it->first, next->first,
                  ratio, std::log(ratio) / std::log(static_cast<double>(next->first) / it->first));
    }
    if (medians_.contains(200) && medians_.contains(3000)) {
      const double growth = medians_.at(3000) / medians_.at(200);
      std::printf("growth of the first opening, 3000 against 200 sentences: x%.2f (aim: no more than x16): %s\n",
                  growth, growth <= 16 ? "met" : "NOT met");
    }
  }

 private:
  std::map<int, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GrowthReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintGrowth();
  benchmark::Shutdown();
  return 0;
}
