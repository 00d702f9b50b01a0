// bare_window: the yardstick of the start-up benchmark (cold_start.cpp). It
// starts Qt exactly as the program starts it (the same environment, display
// settings, session-bus choice and application settings: start_settings.h)
// and shows an empty top-level widget of the main window's size, and nothing
// else. With TAWEI_REPORT_FIRST_PAINT set it reports its first
// paint exactly as the program does (hosts/qt/main.cpp): one line
// "first-paint <microseconds on the monotonic clock>" on standard output once
// the window system has the picture.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "qt/start_settings.h"

namespace {

class FirstPaintReport : public QObject {
 public:
  explicit FirstPaintReport(QWidget* window) : window_(window) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == window_) {
      QCoreApplication::instance()->removeEventFilter(this);
      QTimer::singleShot(0, [] {
        using std::chrono::microseconds, std::chrono::steady_clock;
        const auto now = std::chrono::duration_cast<microseconds>(steady_clock::now().time_since_epoch());
        std::printf("first-paint %lld\n", static_cast<long long>(now.count()));
        std::fflush(stdout);
      });
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

int main(int argc, char** argv) {
  qthost::PrepareProcess();
  QApplication app(argc, argv);
  qthost::ConfigureApplication(app);
  QWidget window;
  window.resize(800, 533);  // the main window's 12000 x 8000 twips at 96 dpi
  FirstPaintReport firstPaint(&window);
  if (std::getenv("TAWEI_REPORT_FIRST_PAINT") != nullptr) app.installEventFilter(&firstPaint);
  window.show();
  return QApplication::exec();
}
