// The switch to the whole-text screen on the Qt host, with the sample
// library's long paragraph lesson open: from the tab click to the next paint
// of the whole-text view, timed over 30 switches (each from sentence study)
// and reported as the median and 95th percentile.
//
//   bench_reading_switch [program-folder]
//
// The program folder holds the sample library (tools/make_sample_library);
// without one, the library is made in a temp folder first (espeak-ng and
// ffmpeg needed; this takes a while).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "qt/app.h"
#include "qt/qt_host.h"
#include "sample_folder.h"

namespace {

constexpr int kParagraphCourseRow = 40;  // lesson 3 is the long one
constexpr int kRuns = 30;

void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// Notes the moment of the first paint after it is armed.
class PaintWatch : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (armed && e->type() == QEvent::Paint) {
      armed = false;
      elapsedMs = clock.nsecsElapsed() / 1e6;
    }
    return QObject::eventFilter(o, e);
  }
  void Arm() {
    armed = true;
    elapsedMs = -1;
    clock.start();
  }
  bool armed = false;
  double elapsedMs = -1;
  QElapsedTimer clock;
};

double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TAWEI_MPV_AO", "null", 0);
  setenv("TAWEI_MPV_VO", "null", 0);
  qthost::PrepareDisplay();  // as the program does
  QApplication app(argc, argv);
  qthost::ConfigureApplication(app);

  bench::SampleFolder folder(argc, argv, "reading-bench");
  if (!folder.ok()) return 1;

  int status = 0;
  {
    qthost::QtHost host;
    app::MainWindow w;
    qthost::SetUpMainWindow(w.Form1);
    // A message box would wait for a learner: it is closed.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
    });
    watchdog.start(50);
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
    PaintWatch watch;
    view->installEventFilter(&watch);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
      w.screens.TabImage_Click(2);
      Pump(100);
      watch.Arm();
      w.screens.TabImage_Click(1);
      QElapsedTimer limit;
      limit.start();
      while (watch.armed && limit.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 1);
      if (watch.elapsedMs < 0) {
        status = 2;
        continue;
      }
      times.push_back(watch.elapsedMs);
    }
    if (times.empty()) {
      std::fprintf(stderr, "no paint after any switch\n");
      return 2;
    }
    std::printf("switch to the whole text (%d labels), click to next paint, ms: median %.2f, p95 %.2f (%zu runs)\n",
                w.AllWordCount, Percentile(times, 0.5), Percentile(times, 0.95), times.size());
  }
  return status;
}
