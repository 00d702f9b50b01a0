// A hint key pressed on word-order dictation, through the window's key
// dispatcher to its hint in the popup, on the test host: F1 (the meaning,
// the popup placed and widened), F2 (one letter more) and F6 (the next step
// of the sequence, which finishes the word and moves to the next blank every
// sixth press); and on sentence recall F1 and F2 for the word last clicked,
// which make it the current word and count the lesson's key words. A
// 12-word sentence of a 200-sentence lesson.
//
//   bench_hint_keys
//
// Prints the median and 95th percentile of a key-down and key-up pair.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "bench_folder.h"
#include "hint_lesson.h"
#include "sim/sim_host.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kF1 = 112;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Program {
  bench::Folder folder{"hints-bench"};
  sim::SimHost host;
  std::unique_ptr<app::MainWindow> w = std::make_unique<app::MainWindow>();

  explicit Program(int mode) {
    bench::OpenHintLesson(*w, mode);
    w->CueWordIndex = 1;  // recall: the word last clicked
  }
};

void Case(const char* name, int key, int runs, int mode = 4) {
  Program p(mode);
  std::vector<double> times;
  times.reserve(static_cast<size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    // A fresh sentence whenever this one is done, outside the timing.
    if (p.w->screens.P7(5).Visible()) {
      p.w->CurrentSenIndex = p.w->CurrentSenIndex % 200 + 1;
      p.w->lessons.ShowSentence();
    }
    const auto start = Clock::now();
    p.host.keyDown(p.w->Form1, key);
    p.host.keyUp(p.w->Form1, key);
    times.push_back(Micros(Clock::now() - start));
  }
  std::sort(times.begin(), times.end());
  std::printf("%-28s median %7.2f us   p95 %7.2f us\n", name, times[times.size() / 2], times[times.size() * 95 / 100]);
}

}  // namespace

int main() {
  constexpr int kRuns = 5000;
  Case("F1 meaning", kF1, kRuns);
  Case("F2 letters", kF1 + 1, kRuns);
  Case("F6 sequence step", kF1 + 5, kRuns);
  constexpr int kRecall = 8;
  Case("F1 meaning, recall", kF1, kRuns, kRecall);
  Case("F2 letters, recall", kF1 + 1, kRuns, kRecall);
  return 0;
}
