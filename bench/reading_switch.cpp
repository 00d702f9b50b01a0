// The switch to the whole-text screen on the Qt host, with the sample
// library's long paragraph lesson open: from the tab click until the window's
// next frame has been painted and handed to the window system, timed over 30
// switches (each from sentence study) and reported as the median and 95th
// percentile.
//
//   bench_reading_switch [program-folder]
//
// The program folder holds the sample library (tools/make_sample_library);
// without one, the library is made in a temp folder first (espeak-ng and
// ffmpeg needed; this takes a while).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "next_paint.h"
#include "qt/app.h"
#include "qt/media.h"
#include "qt/qt_host.h"
#include "sample_folder.h"

namespace {

constexpr int kParagraphCourseRow = 40;  // lesson 3 is the long one
constexpr int kRuns = 30;

using bench::Percentile;
using bench::Pump;

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TAWEI_MPV_AO", "null", 0);
  setenv("TAWEI_MPV_VO", "null", 0);
  qthost::PrepareDisplay();  // as the program does
  qthost::ChooseMediaBackend();  // as the program does, before any thread
  QApplication app(argc, argv);
  qthost::ConfigureApplication(app);

  bench::SampleFolder folder(argc, argv, "reading-bench");
  if (!folder.ok()) return 1;

  int status = 0;
  {
    qthost::QtHost host;
    app::MainWindow w;
    qthost::SetUpMainWindow(w.Form1);
    bench::CloseMessageBoxes closer;  // a message box would wait for a learner
    w.startup.Form_Load();
    Pump(1500);
    const platform::Str course(lesson::BuiltInBooks()[kParagraphCourseRow - 1].name);
    w.LessonNodeIndex = *lesson::LessonToNode(course, 3);
    w.lessons.GetNodeLesson();
    w.SavedSenIndex = 1;
    w.lessons.OpenLesson();
    w.screens.TabImage_Click(1);
    Pump(300);
    QWidget* view = host.widgetOf(w.reading.AllWordTextPicture);
    if (view == nullptr) {
      std::fprintf(stderr, "the whole-text view has no widget\n");
      return 1;
    }
    // The clock stops once the frame the click brings has been painted and
    // handed on, not when its paint begins.
    bench::NextPaint paint(view->window());
    app.installEventFilter(&paint);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
      w.screens.TabImage_Click(2);
      Pump(100);
      const double ms = paint.Time([&] { w.screens.TabImage_Click(1); });
      if (ms < 0) {
        status = 2;
        continue;
      }
      times.push_back(ms);
    }
    app.removeEventFilter(&paint);
    if (times.empty()) {
      std::fprintf(stderr, "no paint after any switch\n");
      return 2;
    }
    std::printf("switch to the whole text (%d labels), click to the frame painted, ms: median %.2f, p95 %.2f (%zu runs)\n",
                w.AllWordCount, Percentile(times, 0.5), Percentile(times, 0.95), times.size());
  }
  return status;
}
