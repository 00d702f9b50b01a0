#include "qt/app.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <langinfo.h>
#include <unistd.h>

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QDBusConnection>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QStyleFactory>

#include "platform/host.h"
#include "platform/ui/form.h"

#if TAWEI_WITH_MPV
#include "mpv/mpv_player.h"
#endif

namespace qthost {

void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  if (!codeset || std::strcmp(codeset, "UTF-8") != 0) {
    setenv("LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

namespace {

bool Set(const char* v) { return v != nullptr && *v != '\0'; }

bool IsFile(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool IsProgram(const std::string& dir, const char* name) {
  if (dir.empty()) return false;
  const std::string file = dir + "/" + name;
  return ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

bool SessionBusUnreachable(const char* address, const char* atspiAddress, const char* runtimeDir, const char* path,
                           const char* launcherDir) {
  if (Set(address) || Set(atspiAddress)) return false;
  if (Set(runtimeDir) && IsFile(std::string(runtimeDir) + "/bus")) return false;
  if (Set(launcherDir) && IsProgram(launcherDir, "dbus-launch")) return false;
  if (Set(path)) {
    const std::string dirs = path;
    size_t from = 0;
    for (;;) {
      const size_t colon = dirs.find(':', from);
      // An empty entry is the working directory.
      const std::string dir = dirs.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
      if (IsProgram(dir.empty() ? "." : dir, "dbus-launch")) return false;
      if (colon == std::string::npos) break;
      from = colon + 1;
    }
  }
  return true;
}

void SkipUnreachableSessionBus() {
  if (SessionBusUnreachable(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("AT_SPI_BUS_ADDRESS"),
                            std::getenv("XDG_RUNTIME_DIR"), std::getenv("PATH"), "/usr/bin"))
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

void PrepareDisplay() {
  if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  if (qEnvironmentVariableIsEmpty("QT_NO_SUBTRACTOPAQUESIBLINGS")) qputenv("QT_NO_SUBTRACTOPAQUESIBLINGS", "1");
}

void ConfigureApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("tawei"));
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  // The program's windows stay until the model unloads them; the host ends
  // the event loop when the last one is unloaded.
  app.setQuitOnLastWindowClosed(false);
}

std::thread ConnectSessionBusAside() {
  try {
    return std::thread([] { (void)QDBusConnection::sessionBus(); });
  } catch (const std::system_error&) {
    return {};
  }
}

std::thread LoadFontConfigAside() {
  try {
    return std::thread([] { (void)FcInit(); });
  } catch (const std::system_error&) {
    return {};
  }
}

void MeasureWhenShown(platform::ui::Form& form, std::function<QWidget*()> window) {
  constexpr int kMeasureAfterMs = 500;
  AfterFirstPaint(std::move(window), kMeasureAfterMs, [&form] { form.MeasurePending(); });
}

void SetUpMainWindow(platform::ui::Form& form) {
  constexpr double kWidth = 12000, kHeight = 8000;
  form.setCaption(u"塔维软件");
  double left = 0, top = 0;
  if (platform::Host* host = platform::CurrentHost()) {
    const platform::ScreenInfo s = host->Screen();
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
  QTimer::singleShot(kStartEnginesAnywayMs, watch, [watch] {
    // By now the watch is over either way: it never looks at a window again.
    static_cast<FirstPaintWatch*>(watch)->Stop();
    mpvhost::StartDeferredPlayers();
  });
#else
  (void)window;
#endif
}

}  // namespace qthost
