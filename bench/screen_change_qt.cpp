// A screen change on the real Qt host with a 200-sentence lesson open: a
// click on a tab (ModeSelect and the click's own steps) timed from the
// click to the end of the next paint of the main window, that is until
// the window system has the new picture. 30 rounds over the eight tabs an
// audio lesson shows; the median and the 95th percentile in milliseconds,
// over all changes and then for each tab (the screens differ tenfold in what
// they show).
//
//   bench_screen_change_qt
//
// Runs on whatever platform Qt picks (offscreen when there is no display).
#include <cstdio>
#include <map>
#include <vector>

#include "qt_frame.h"

namespace {

constexpr int kRounds = 30;
constexpr int kTabs[] = {1, 3, 2, 10, 8, 6, 9, 4};

}  // namespace

int main(int argc, char** argv) {
  return bench::RunOnQt(argc, argv, "screen-change-qt", 2, [](app::MainWindow& w, bench::NextPaint& paint) {
    std::vector<double> ms;
    std::map<int, std::vector<double>> byTab;
    int missed = 0;
    for (int round = 0; round < kRounds; ++round) {
      for (int tab : kTabs) {
        const double t = paint.Time([&] { w.screens.TabImage[tab].RaiseClick(); });
        if (t < 0) {
          ++missed;
        } else {
          ms.push_back(t);
          byTab[tab].push_back(t);
        }
      }
    }
    if (ms.empty()) {
      std::printf("no paint followed a screen change\n");
      return 1;
    }
    std::printf("screen change to the next paint, %d sentences open, %zu changes (%d without a paint)\n",
                w.AllSenCount, ms.size(), missed);
    std::printf("median %.2f ms, p95 %.2f ms\n", bench::Percentile(ms, 0.5), bench::Percentile(ms, 0.95));
    for (const auto& [tab, times] : byTab)
      std::printf("  tab %2d: median %.2f ms, p95 %.2f ms\n", tab, bench::Percentile(times, 0.5),
                  bench::Percentile(times, 0.95));
    return 0;
  });
}
