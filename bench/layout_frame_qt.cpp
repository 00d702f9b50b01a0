// The two window layouts on the real Qt host with a 200-sentence lesson open
// on sentence study: the maximise button (SetMaxWindow) and the restore
// button (the NormalCommand click), each timed from the click to the end of
// the main window's next paint. 30 rounds of one maximise and one restore;
// the median and the 95th percentile of each in milliseconds.
//
//   bench_layout_frame_qt
//
// Runs on whatever platform Qt picks (offscreen when there is no display).
#include <cstdio>
#include <vector>

#include "qt_frame.h"

namespace {

constexpr int kRounds = 30;

void Report(const char* what, const std::vector<double>& ms, int missed) {
  if (ms.empty()) {
    std::printf("%s: no paint followed\n", what);
    return;
  }
  std::printf("%s to the next paint: median %.2f ms, p95 %.2f ms (%zu timed, %d without a paint)\n", what,
              bench::Percentile(ms, 0.5), bench::Percentile(ms, 0.95), ms.size(), missed);
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunOnQt(argc, argv, "layout-frame-qt", 2, [](app::MainWindow& w, bench::NextPaint& paint) {
    std::vector<double> maximise, restore;
    int missedMax = 0, missedRestore = 0;
    for (int round = 0; round < kRounds; ++round) {
      const double up = paint.Time([&] { w.layout.MaxCommand.RaiseClick(); });
      if (up < 0)
        ++missedMax;
      else
        maximise.push_back(up);
      const double down = paint.Time([&] { w.layout.NormalCommand.RaiseClick(); });
      if (down < 0)
        ++missedRestore;
      else
        restore.push_back(down);
    }
    std::printf("%d sentences open on sentence study, %s platform\n", w.AllSenCount,
                qPrintable(QGuiApplication::platformName()));
    Report("SetMaxWindow", maximise, missedMax);
    Report("NormalCommand", restore, missedRestore);
    return maximise.empty() || restore.empty() ? 1 : 0;
  });
}
