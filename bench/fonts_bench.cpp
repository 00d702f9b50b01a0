// One step of the whole-text font level with a 200-sentence lesson open, on
// the test host: the whole text's and the masking rows' labels resized, both
// views laid out again, the text boxes and the key-word list (100 rows)
// following. 60 steps between levels 0 and 3 are timed one by one and
// reported as the median and the 95th percentile.
//
//   bench_fonts
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "fonts_lesson.h"
#include "sim/sim_host.h"

int main() {
  bench::Folder folder("fonts-bench");
  sim::SimHost host;
  auto w = std::make_unique<app::MainWindow>();
  bench::OpenFontsLesson(*w);
  std::vector<double> ms;
  for (int run = 0; run < 60; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    bench::FontStep(*w, run);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("whole-text font step, 200 sentences (%d labels, %d list rows): median %.2f ms, p95 %.2f ms\n",
              w->AllWordCount, w->words.WordRowCount, ms[ms.size() / 2], ms[ms.size() * 95 / 100]);
  return 0;
}
