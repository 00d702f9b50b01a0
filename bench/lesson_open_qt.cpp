// The opening a learner waits for: the first OpenLesson of a lesson of 50,
// 200, 1000 and 3000 sentences in a freshly started program on the Qt host,
// from the call to the end of the main window's next paint. Every run is a
// new program (this benchmark starts itself once a run), so no run finds the
// fonts, the text measurements or the controls of an earlier one; a second
// opening of the same lesson in that program is timed beside it. The sizes
// take turns, so that a load on the machine falls on all of them alike, and
// the growth from 200 to 3000 sentences is printed against the aim of
// linear time (no more than 16 times, for 15 times the sentences). Each
// program's peak resident memory (VmHWM) is read once it has opened the
// lesson twice.
//
//   bench_lesson_open_qt [runs]       20 runs of each size unless told
//
// Runs on the display it finds (xcb under Xvfb), else offscreen.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QEvent>

#include "fresh_runs.h"
#include "learner_window.h"
#include "process_memory.h"

namespace {

constexpr int kSizes[] = {50, 200, 1000, 3000};

// One run: a new program opens a lesson of `sentences` sentences twice;
// prints "open <first ms> <second ms> <peak MB> <close ms>", the closing
// being the window's unload and the destruction of all its controls and widgets.
int OneRun(int argc, char** argv, int sentences) {
  double first = -1, second = -1, peak = -1, closeMs = -1;
  bench::RunAsLearner(argc, argv, "lesson-open-qt", sentences, 2, [&](bench::LearnerWindow& p) {
    bench::NextPaint paint(p.widget());
    p.app.installEventFilter(&paint);
    auto open = [&] {
      p.PickLesson();
      return paint.Time([&] { p.w().lessons.OpenLesson(); });
    };
    first = open();
    bench::Pump(200);
    second = open();
    peak = bench::MemoryNow().hwm;
    p.app.removeEventFilter(&paint);
    const auto closing = std::chrono::steady_clock::now();
    p.w().Form1.Unload();
    p.window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - closing).count();
    return 0;
  });
  std::printf("open %.3f %.3f %.1f %.3f\n", first, second, peak, closeMs);
  return first < 0 || second < 0 ? 2 : 0;
}

struct Size {
  int sentences;
  std::vector<double> firsts, seconds, peaks, closes;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--one-run") == 0) return OneRun(argc, argv, std::atoi(argv[2]));
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::vector<Size> sizes;
  for (int n : kSizes) sizes.push_back({n, {}, {}, {}, {}});
  bench::RunSizesInTurn({std::begin(kSizes), std::end(kSizes)}, runs, "--one-run ", "open",
                        [&](std::size_t i, const std::vector<double>& got) {
                          // A negative time: no paint followed the opening.
                          if (got.size() < 4 || got[0] < 0 || got[1] < 0) return false;
                          Size& size = sizes[i];
                          size.firsts.push_back(got[0]);
                          size.seconds.push_back(got[1]);
                          size.peaks.push_back(got[2]);
                          size.closes.push_back(got[3]);
                          return true;
                        });
  std::printf("OpenLesson to the next paint, a new program each run (ms; peak memory VmHWM in MB)\n");
  std::printf("  %9s %5s %12s %12s %12s %12s %12s %12s\n", "sentences", "runs", "first med", "first p95",
              "second med", "peak med", "peak max", "close med");
  for (const Size& size : sizes) {
    if (size.firsts.empty()) continue;
    std::printf("  %9d %5zu %12.2f %12.2f %12.2f %12.1f %12.1f %12.2f\n", size.sentences, size.firsts.size(),
                bench::Percentile(size.firsts, 0.5), bench::Percentile(size.firsts, 0.95),
                bench::Percentile(size.seconds, 0.5), bench::Percentile(size.peaks, 0.5),
                bench::Percentile(size.peaks, 1.0), bench::Percentile(size.closes, 0.5));
  }
  // Growth between neighbouring sizes as an exponent: 1 is linear.
  for (size_t k = 1; k < sizes.size(); ++k) {
    const Size &a = sizes[k - 1], &b = sizes[k];
    if (a.firsts.empty() || b.firsts.empty()) continue;
    const double ratio = bench::Percentile(b.firsts, 0.5) / bench::Percentile(a.firsts, 0.5);
    std::printf("  first opening %d -> %d sentences: x%.2f (exponent %.2f)\n", a.sentences, b.sentences, ratio,
                std::log(ratio) / std::log(static_cast<double>(b.sentences) / a.sentences));
  }
  const Size &s200 = sizes[1], &s3000 = sizes[3];
  if (s200.firsts.empty() || s3000.firsts.empty()) return 1;
  const double growth = bench::Percentile(s3000.firsts, 0.5) / bench::Percentile(s200.firsts, 0.5);
  std::printf("growth of the first opening, 3000 against 200 sentences: x%.2f (aim: no more than x16): %s\n", growth,
              growth <= 16 ? "met" : "NOT met");
  std::printf("first opening of 3000 sentences: median %.2f ms (aim on a quiet machine: under 250 ms)\n",
              bench::Percentile(s3000.firsts, 0.5));
  std::printf("closing the window of 3000 sentences: median %.2f ms (x%.2f the 200-sentence one)\n",
              bench::Percentile(s3000.closes, 0.5),
              bench::Percentile(s3000.closes, 0.5) / bench::Percentile(s200.closes, 0.5));
  return 0;
}
