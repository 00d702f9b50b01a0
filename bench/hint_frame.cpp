// A hint key on word-order dictation on the Qt host: from the key event the
// window system would deliver to the next frame the hint popup paints, on
// the real event loop (offscreen unless QT_QPA_PLATFORM says otherwise).
// F2 (one letter) and F1 (the meaning) alternate, each from the popup at
// rest, so every press changes what is painted.
//
//   bench_hint_frame
//
// Prints the median and 95th percentile in milliseconds.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "app/main_window.h"
#include "bench_folder.h"
#include "hint_lesson.h"
#include "qt/app.h"
#include "qt/media.h"
#include "qt/qt_host.h"

namespace {

// Marks the first paint of the popup or of anything inside it.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* popup) : popup_(popup) {}
  bool painted = false;
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::Paint && obj->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(obj);
      if (widget == popup_ || popup_->isAncestorOf(widget)) painted = true;
    }
    return false;
  }

 private:
  QWidget* popup_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TAWEI_MPV_AO", "null", 0);
  setenv("TAWEI_MPV_VO", "null", 0);
  qthost::PrepareDisplay();  // as the program does
  qthost::ChooseMediaBackend();  // as the program does, before any thread
  QApplication app(argc, argv);
  bench::Folder folder("hint-frame");
  qthost::QtHost host;
  // The lesson has no media: the message about it is closed at once.
  QTimer watchdog;
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
  });
  watchdog.start(50);
  app::MainWindow w;
  bench::OpenHintLesson(w);
  QWidget* window = host.widgetOf(w.Form1);
  if (window == nullptr) return 1;
  // A hidden control has no widget yet: the first hint opens the popup.
  QKeyEvent first(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(window, &first);
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  QWidget* popup = host.widgetOf(w.hints.WordCuePicture);
  if (popup == nullptr) return 1;
  PaintWatch watch(popup);
  app.installEventFilter(&watch);
  for (int i = 0; i < 20; ++i) QApplication::processEvents();

  std::vector<double> times;
  constexpr int kRuns = 300;
  for (int i = 0; i < kRuns; ++i) {
    // Back to rest, painted, so that the press changes what is shown.
    w.hints.ResetPopup();
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
    const Qt::Key key = i % 2 == 0 ? Qt::Key_F2 : Qt::Key_F1;
    watch.painted = false;
    QElapsedTimer clock;
    clock.start();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(window, &down);
    while (!watch.painted && clock.elapsed() < 1000) QApplication::processEvents(QEventLoop::AllEvents, 1);
    times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(window, &up);
  }
  std::sort(times.begin(), times.end());
  std::printf("key to the popup's next frame (%s): median %.2f ms   p95 %.2f ms   max %.2f ms\n",
              qPrintable(QGuiApplication::platformName()), times[times.size() / 2], times[times.size() * 95 / 100],
              times.back());
  return 0;
}
