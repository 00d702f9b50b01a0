// One step of the whole-text font level with a 200-sentence lesson open, on
// the Qt host (offscreen unless QT_QPA_PLATFORM says otherwise): from the
// step to the next frame painted in the whole-text view. 60 steps between
// levels 0 and 3, reported as the median and the 95th percentile.
//
//   bench_fonts_frame
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "fonts_lesson.h"
#include "qt/app.h"
#include "qt/media.h"
#include "qt/qt_host.h"

namespace {

class PaintSeen : public QObject {
 public:
  bool seen = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) seen = true;
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qthost::PrepareDisplay();  // as the program does
  qthost::ChooseMediaBackend();  // as the program does, before any thread
  QApplication qapp(argc, argv);
  qthost::ConfigureApplication(qapp);
  bench::Folder folder("fonts-frame-bench");
  auto host = std::make_unique<qthost::QtHost>();
  auto w = std::make_unique<app::MainWindow>();
  qthost::SetUpMainWindow(w->Form1);
  // The lesson has no media: the message that says so is closed unread.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
  });
  closer.start(50);
  bench::OpenFontsLesson(*w);
  w->screens.ModeSelect();
  for (int k = 0; k < 20; ++k) QApplication::processEvents();
  QWidget* view = host->widgetOf(w->reading.AllWordMainPicture);
  if (view == nullptr) {
    std::fprintf(stderr, "the whole-text view has no widget\n");
    return 1;
  }
  PaintSeen paint;
  view->installEventFilter(&paint);
  std::vector<double> ms;
  int missed = 0;
  for (int run = 0; run < 60; ++run) {
    paint.seen = false;
    QElapsedTimer clock;
    clock.start();
    bench::FontStep(*w, run);
    while (!paint.seen && clock.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!paint.seen) ++missed;
    ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    if (qEnvironmentVariableIsSet("TAWEI_BENCH_VERBOSE")) std::fprintf(stderr, "step %d: %.2f ms\n", run, ms.back());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("whole-text font step to the next frame (%s), 200 sentences: median %.2f ms, p95 %.2f ms%s\n",
              qPrintable(QGuiApplication::platformName()), ms[ms.size() / 2], ms[ms.size() * 95 / 100],
              missed ? " (some steps painted nothing)" : "");
  w.reset();
  host.reset();
  return 0;
}
