// The first visit of the masking screen (the tab "翻译练习", screen 3) with
// a long lesson open, on the Qt host: the lesson open on sentence study, a
// click on the tab timed to the end of the main window's next paint, and
// the memory it takes: the resident set's growth from before the click to
// a moment after the paint (what stays) and the peak's growth over the same
// span (VmHWM, brought down to the resident set just before the click: what
// the switch needed at its height). The click's own steps (before the event
// loop paints) are timed beside the whole. Each run is a new program (this
// benchmark starts itself once a run), so that every first visit is a
// first; a second visit in the same program (back to sentence study, then
// the tab again) is timed beside it. Lessons of 200 and 3000 sentences take
// turns, so that a load on the machine falls on both alike.
//
//   bench_masking_switch [runs]       5 runs of each size unless told
//
// Runs on the display it finds (xcb under Xvfb), else offscreen.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "fresh_runs.h"
#include "learner_window.h"
#include "process_memory.h"

namespace {

constexpr int kSentenceStudy = 2, kMasking = 3;
constexpr int kSizes[] = {200, 3000};
// After the paint, before the memory is read: what the switch leaves to the
// event loop (timers, deferred deletes) has run by then.
constexpr int kAfterMs = 500;

// One run: prints "switch <first ms> <its click's ms> <RSS before MB>
// <RSS growth MB> <peak growth MB> <second ms>"; the peak growth is -1 where
// the kernel does not let the peak be brought down.
int OneRun(int argc, char** argv, int sentences) {
  double first = -1, click = -1, before = -1, growth = -1, peakGrowth = -1, second = -1;
  bench::RunAsLearner(argc, argv, "masking-switch", sentences, kSentenceStudy, [&](bench::LearnerWindow& p) {
    p.PickLesson();
    p.w().lessons.OpenLesson();
    bench::Pump(kAfterMs);
    bench::NextPaint paint(p.widget());
    p.app.installEventFilter(&paint);
    auto visit = [&](int tab) { return paint.Time([&] { p.w().screens.TabImage[tab].RaiseClick(); }); };
    const bench::Memory start = bench::MemoryNow();
    const bool peakReset = bench::ResetPeak();
    first = visit(kMasking);
    click = paint.changeMs();
    bench::Pump(kAfterMs);
    const bench::Memory end = bench::MemoryNow();
    before = start.rss;
    growth = end.rss - start.rss;
    if (peakReset) peakGrowth = end.hwm - start.rss;
    visit(kSentenceStudy);
    bench::Pump(200);
    second = visit(kMasking);
    p.app.removeEventFilter(&paint);
    return 0;
  });
  std::printf("switch %.3f %.3f %.1f %.1f %.1f %.3f\n", first, click, before, growth, peakGrowth, second);
  return first < 0 ? 2 : 0;
}

struct Size {
  int sentences;
  std::vector<double> firsts, clicks, befores, growths, peaks, seconds;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--one-run") == 0) return OneRun(argc, argv, std::atoi(argv[2]));
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::vector<Size> sizes;
  for (int n : kSizes) sizes.push_back({n, {}, {}, {}, {}, {}, {}});
  bench::RunSizesInTurn({std::begin(kSizes), std::end(kSizes)}, runs, "--one-run ", "switch",
                        [&](std::size_t i, const std::vector<double>& got) {
                          if (got.size() < 6 || got[0] < 0) return false;
                          Size& size = sizes[i];
                          size.firsts.push_back(got[0]);
                          size.clicks.push_back(got[1]);
                          size.befores.push_back(got[2]);
                          size.growths.push_back(got[3]);
                          if (got[4] >= 0) size.peaks.push_back(got[4]);
                          if (got[5] >= 0) size.seconds.push_back(got[5]);
                          return true;
                        });
  std::printf("first visit of the masking screen from sentence study, click to the next paint, a new program\n"
              "each run (ms: the whole, and the click's own steps; memory in MB: resident before the click, its\n"
              "growth, the peak's growth)\n");
  std::printf("  %9s %5s %10s %10s %10s %10s %10s %10s %10s %10s\n", "sentences", "runs", "first med", "first p95",
              "click med", "RSS before", "RSS grow", "peak grow", "peak max", "second med");
  for (const Size& s : sizes) {
    if (s.firsts.empty()) continue;
    const auto med = [](const std::vector<double>& v) { return v.empty() ? -1.0 : bench::Percentile(v, 0.5); };
    std::printf("  %9d %5zu %10.2f %10.2f %10.2f %10.1f %10.1f %10.1f %10.1f %10.2f\n", s.sentences, s.firsts.size(),
                med(s.firsts), bench::Percentile(s.firsts, 0.95), med(s.clicks), med(s.befores), med(s.growths),
                med(s.peaks), s.peaks.empty() ? -1.0 : bench::Percentile(s.peaks, 1.0), med(s.seconds));
  }
  if (sizes[0].peaks.empty() && !sizes[0].firsts.empty())
    std::printf("  (the kernel did not let the peak be brought down: no peak growth)\n");
  return sizes[0].firsts.empty() || sizes[1].firsts.empty() ? 1 : 0;
}
