/*
 * Arranges the start's work around the first picture: some goes to worker threads, some waits
 * until the window has painted. An event filter on the application object spots that paint, and
 * measuring labels, starting engines and restoring the thread pool's size all hang on it. The
 * application object must therefore exist before a watch is set. The window function is called
 * again at widget paints until the watch stops, so it may return null until the window is made.
 */
#include "qt/app.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QDBusConnection>
#include <QEvent>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include "platform/host.h"
#include "platform/richtext/gbk.h"
#include "platform/ui/form.h"

#if TAWEI_WITH_MPV
#include "mpv/mpv_player.h"
#endif

namespace qthost {

std::thread ConnectSessionBusAside() {
  try {
    return std::thread([] { (void)QDBusConnection::sessionBus(); });
  } catch (const std::system_error&) {
    // An empty thread is not joinable, so the caller has to test joinable() before joining.
    return {};
  }
}

std::string CacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // A relative path is passed over: with XDG_CACHE_HOME "cache" and HOME "/home/u" the result is
  // "/home/u/.cache/tawei".
  if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/tawei";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/tawei";
  return {};
}

std::thread PrepareTextAside() {
  try {
    return std::thread([] {
      (void)FcInit();
      (void)platform::richtext::Gbk();
    });
  } catch (const std::system_error&) {
    return {};
  }
}

void MeasureWhenShown(platform::ui::Form& form, std::function<QWidget*()> window) {
  constexpr int kMeasureAfterMs = 500;
  // The form is held by reference and must outlive the paint and the delay after it.
  AfterFirstPaint(std::move(window), kMeasureAfterMs, [&form] { form.MeasurePending(); });
}

void SetUpMainWindow(platform::ui::Form& form) {
  constexpr double kWidth = 12000, kHeight = 8000;
  form.setCaption(u"塔维软件");
  double left = 0, top = 0;
  if (platform::Host* host = platform::CurrentHost()) {
    const platform::ScreenInfo s = host->Screen();
    // A work area 19200 wide from 0 gives left 3600; one 10000 wide would give -1000, and the
    // clamp keeps the frame's left edge at 0.
    left = std::max(0.0, s.workArea.left + (s.workArea.width - kWidth) / 2);
    top = std::max(0.0, s.workArea.top + (s.workArea.height - kHeight) / 2);
  }
  form.Move(left, top, kWidth, kHeight);
}

namespace {

// Watches every widget's paint for the first one of `window()`; then runs
// `then` once that picture has been handed to the window system.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(std::function<QWidget*()> window, std::function<void()> then)
      : window_(std::move(window)), then_(std::move(then)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == window_()) {
      // Stopping first means no later paint finds then_ already moved from. The filter sees the
      // event before the widget does, so the zero timer lets the painting finish before then_
      // runs.
      Stop();
      QTimer::singleShot(0, std::move(then_));
    }
    return false;
  }
  void Stop() { QCoreApplication::instance()->removeEventFilter(this); }

 private:
  std::function<QWidget*()> window_;
  std::function<void()> then_;
};

constexpr int kStartEnginesAnywayMs = 2000;  // a window never painted (started minimised)

}  // namespace

QObject* OnFirstPaint(std::function<QWidget*()> window, std::function<void()> then) {
  auto* watch = new FirstPaintWatch(std::move(window), std::move(then));
  // The watch stays alive after it has fired, until the application object goes, so callers can
  // keep using the pointer meanwhile.
  watch->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(watch);
  return watch;
}

QObject* AfterFirstPaint(std::function<QWidget*()> window, int delayMs, std::function<void()> then) {
  return OnFirstPaint(std::move(window), [delayMs, then = std::move(then)] { QTimer::singleShot(delayMs, then); });
}

void StartEnginesWhenShown(std::function<QWidget*()> window) {
#if TAWEI_WITH_MPV
  mpvhost::DeferEngineStarts();
  // Once more round the event loop: what the paint itself queued goes first.
  QObject* watch = AfterFirstPaint(std::move(window), 0, [] { mpvhost::StartDeferredPlayers(); });
  // The watch is the timer's context, so nothing fires once it is destroyed. After a normal paint,
  // Stop() finds no filter to remove and the second start concerns only players still waiting.
  QTimer::singleShot(kStartEnginesAnywayMs, watch, [watch] {
    // By now the watch is over either way: it never looks at a window again.
    static_cast<FirstPaintWatch*>(watch)->Stop();
    mpvhost::StartDeferredPlayers();
  });
#else
  (void)window;
#endif
}

void PaintOnOneThreadUntilShown(std::function<QWidget*()> window) {
  QThreadPool* pool = QThreadPool::globalInstance();
  // Read before the limit is lowered, and carried by value to the callback that restores it.
  const int usual = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  OnFirstPaint(std::move(window), [usual] { QThreadPool::globalInstance()->setMaxThreadCount(usual); });
}

}  // namespace qthost
