// The real program: the Qt host and the main window.
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_window.h"
#include "app/startup.h"
#include "qt/app.h"
#include "qt/heap.h"
#include "qt/media.h"
#include "qt/process_end.h"
#include "qt/qt_host.h"

int main(int argc, char** argv) {
  // Before anything else is allocated: the heap grows into room on huge
  // pages, so the start and the first lesson touch few fresh pages. With
  // TAWEI_NO_HEAP_ROOM set, the start-up benchmark times the start without.
  if (std::getenv("TAWEI_NO_HEAP_ROOM") == nullptr) qthost::PrepareHeap();
  // The environment is settled before any thread that reads it starts.
  qthost::PrepareProcess();
  // Qt Multimedia's backend is chosen through the environment, too.
  qthost::ChooseMediaBackend();
  // The dictionary is megabytes to read and decode. Its worker starts before
  // Qt and the window: it opens the copy kept from an earlier run, or
  // without one decodes the file, so it is ready by the time the saved
  // lesson asks.
  app::StartReadingDictionary(qthost::CacheFolder());
  std::thread text = qthost::PrepareTextAside();
  int code = 0;
  {
    QApplication app(argc, argv);
    qthost::ConfigureApplication(app);
    std::thread bus = qthost::ConnectSessionBusAside();
    qthost::QtHost host;
    host.setQuitWhenAllUnloaded(true);
    {
      app::MainWindow window;
      // With TAWEI_REPORT_FIRST_PAINT set, the start-up benchmark learns when
      // the main window was first painted: one line "first-paint <microseconds
      // on the monotonic clock>" on standard output.
      if (std::getenv("TAWEI_REPORT_FIRST_PAINT") != nullptr)
        qthost::OnFirstPaint([&] { return host.widgetOf(window.Form1); }, [] {
          using std::chrono::microseconds, std::chrono::steady_clock;
          const auto now = std::chrono::duration_cast<microseconds>(steady_clock::now().time_since_epoch());
          std::printf("first-paint %lld\n", static_cast<long long>(now.count()));
          std::fflush(stdout);
        });
      // With TAWEI_REPORT_MESSAGES set, a test of the real program learns
      // what it tells the learner: one line "message <text>" as each box
      // comes up, its line breaks written "\n".
      if (std::getenv("TAWEI_REPORT_MESSAGES") != nullptr)
        host.messageShown = [](const platform::Str& text) {
          std::string line = platform::ToUtf8(text);
          for (size_t at = 0; (at = line.find('\n', at)) != std::string::npos; at += 2) line.replace(at, 1, "\\n");
          std::printf("message %s\n", line.c_str());
          std::fflush(stdout);
        };
      qthost::SetUpMainWindow(window.Form1);
      qthost::StartEnginesWhenShown([&] { return host.widgetOf(window.Form1); });
      qthost::PaintOnOneThreadUntilShown([&] { return host.widgetOf(window.Form1); });
      qthost::MeasureWhenShown(window.Form1, [&] { return host.widgetOf(window.Form1); });
      // The recorder window, when it unloads at exit, ends the program.
      window.AudioRecorder.EndProgram = [] { QCoreApplication::quit(); };
      // Once the main window has gone (by the exit, which then unloads the
      // rest before control returns here), the program ends even if some
      // other window was left loaded.
      window.Form1.onForm().Unload = [exit = window.Form1.onForm().Unload](int& cancel) {
        if (exit) exit(cancel);
        if (cancel == 0) QCoreApplication::quit();
      };
      // The start-up loads and shows the main window; every close of it goes
      // through the exit, which unloads the other windows too.
      window.startup.Form_Load();
      code = QApplication::exec();
    }
    // The windows are gone; the host goes last and puts back no host.
    if (bus.joinable()) bus.join();
    if (text.joinable()) text.join();
  }
  // The toolkit has gone too, and handed what the learner copied to the
  // desktop's keeper of it.
  qthost::EndProcess(code);
}
