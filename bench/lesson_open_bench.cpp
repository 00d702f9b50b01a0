// Opening a lesson, showing a sentence and changing the screen, on the test
// host: a 200-sentence lesson opened again and again (its controls made on
// the first opening), a sentence of 100 tokens shown on every screen, and a
// tab click (ModeSelect and the click's own steps) with a 200-sentence lesson
// open, timed over 30 runs and reported as the median and 95th percentile
// of the runs' time per click; the key-word list of such a lesson rebuilt;
// the whole-text layout of such a lesson.
//
// BM_FirstOpenLesson: the first opening of a lesson of 50, 200, 1000 and
// 3000 sentences, each run in a process of its own (the benchmark starts
// itself once a run), so that no run finds what an earlier opening or an
// earlier benchmark left warm; the sizes take turns, so that a load on the
// machine falls on all of them alike. Median and 95th percentile of the
// runs, then the growth between sizes against linear time.
//
//   bench_lesson_open [--first-open-runs=N] [--benchmark_filter=...]
//
// N runs of each size for the first openings (20 unless told).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "sim/sim_host.h"
#include "bench_folder.h"
#include "fresh_runs.h"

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

// One first opening: a new program (this process) opens a lesson of
// `sentences` sentences; prints "first-open <ms> <labels>".
int OneFirstOpen(int sentences) {
  Program p;
  p.WriteLesson(1, sentences, 8);
  const auto started = std::chrono::steady_clock::now();
  p.Open(1);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  std::printf("first-open %.3f %d\n", ms, p.w->AllWordCount);
  return 0;
}

constexpr int kFirstOpenSizes[] = {50, 200, 1000, 3000};

int g_firstOpenRuns = 20;

// Every size in turn, g_firstOpenRuns times, each in a new process; the
// figures are printed and kept as the benchmark's counters (ms).
void BM_FirstOpenLesson(benchmark::State& state) {
  std::map<int, std::vector<double>> ms;
  std::map<int, int> labels;
  for (auto _ : state) {
    bench::RunSizesInTurn({std::begin(kFirstOpenSizes), std::end(kFirstOpenSizes)}, g_firstOpenRuns,
                          "--one-first-open=", "first-open", [&](std::size_t i, const std::vector<double>& got) {
                            if (got.size() < 2) return false;
                            const int n = kFirstOpenSizes[i];
                            ms[n].push_back(got[0]);
                            labels[n] = static_cast<int>(got[1]);
                            return true;
                          });
  }
  std::printf("first OpenLesson, a new process each run (ms)\n");
  std::printf("  %9s %5s %8s %10s %10s\n", "sentences", "runs", "labels", "median", "p95");
  for (int n : kFirstOpenSizes) {
    if (ms[n].empty()) continue;
    std::printf("  %9d %5zu %8d %10.2f %10.2f\n", n, ms[n].size(), labels[n], Percentile(ms[n], 0.5),
                Percentile(ms[n], 0.95));
    state.counters["median_" + std::to_string(n)] = Percentile(ms[n], 0.5);
    state.counters["p95_" + std::to_string(n)] = Percentile(ms[n], 0.95);
  }
  for (size_t k = 1; k < std::size(kFirstOpenSizes); ++k) {
    const int a = kFirstOpenSizes[k - 1], b = kFirstOpenSizes[k];
    if (ms[a].empty() || ms[b].empty()) continue;
    const double ratio = Percentile(ms[b], 0.5) / Percentile(ms[a], 0.5);
    std::printf("first opening %d -> %d sentences: x%.2f (exponent %.2f; 1 is linear)\n", a, b, ratio,
                std::log(ratio) / std::log(static_cast<double>(b) / a));
  }
  if (ms[200].empty() || ms[3000].empty()) {
    state.SkipWithError("a size gave no figure");
    return;
  }
  const double growth = Percentile(ms[3000], 0.5) / Percentile(ms[200], 0.5);
  state.counters["growth_3000_200"] = growth;
  std::printf("growth of the first opening, 3000 against 200 sentences: x%.2f (aim: no more than x16): %s\n", growth,
              growth <= 16 ? "met" : "NOT met");
}
BENCHMARK(BM_FirstOpenLesson)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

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

// Takes "--name=value" out of the arguments; the value, or -1 without one.
int TakeFlag(int& argc, char** argv, const std::string& name) {
  const std::string prefix = "--" + name + "=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0) continue;
    const int value = std::atoi(argv[i] + prefix.size());
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    argv[--argc] = nullptr;
    return value;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int sentences = TakeFlag(argc, argv, "one-first-open"); sentences > 0) return OneFirstOpen(sentences);
  if (const int runs = TakeFlag(argc, argv, "first-open-runs"); runs > 0) g_firstOpenRuns = runs;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
