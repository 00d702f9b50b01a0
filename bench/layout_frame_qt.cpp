// The two window layouts on the real Qt host with a 200-sentence lesson open
// on sentence study: the maximise button (SetMaxWindow) and the restore
// button (the NormalCommand click), each timed from the click to the end of
// the main window's next paint. 30 rounds of one maximise and one restore;
// the median and the 95th percentile of each in milliseconds.
//
//   bench_layout_frame_qt
//   TAWEI_BENCH_VERBOSE=1 bench_layout_frame_qt   (each round, with the click's
//                                                  own time and the CPU time)
//
// Runs on whatever platform Qt picks (offscreen when there is no display).
#include <cstdio>
#include <ctime>
#include <vector>

#include "qt_frame.h"

namespace {

// The CPU time of this thread: against the wall clock, what was spent
// waiting (for the window system) rather than working.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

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
      const double cpu0 = CpuMs();
      const double up = paint.Time([&] { w.layout.MaxCommand.RaiseClick(); });
      const double upCpu = CpuMs() - cpu0;
      const double upClick = paint.changeMs();
      if (up < 0)
        ++missedMax;
      else
        maximise.push_back(up);
      const double down = paint.Time([&] { w.layout.NormalCommand.RaiseClick(); });
      if (down < 0)
        ++missedRestore;
      else
        restore.push_back(down);
      if (qEnvironmentVariableIsSet("TAWEI_BENCH_VERBOSE"))
        std::fprintf(stderr, "round %d: maximise %.2f ms (its click %.2f, this thread's CPU %.2f), restore %.2f ms (its click %.2f)\n",
                     round, up, upClick, upCpu, down, paint.changeMs());
    }
    std::printf("%d sentences open on sentence study, %s platform\n", w.AllSenCount,
                qPrintable(QGuiApplication::platformName()));
    Report("SetMaxWindow", maximise, missedMax);
    Report("NormalCommand", restore, missedRestore);
    return maximise.empty() || restore.empty() ? 1 : 0;
  });
}
