// The opening a learner waits for: the first OpenLesson of a lesson of 50,
// 200, 1000 and 3000 sentences in a freshly started program on the Qt host,
// from the call to the end of the main window's next paint. Every run is a
// new program (this benchmark starts itself once a run), so no run finds the
// fonts, the text measurements or the controls of an earlier one; a second
// opening of the same lesson in that program is timed beside it. The sizes
// take turns, so that a load on the machine falls on all of them alike, and
// the growth from 200 to 3000 sentences is printed against the aim of
// linear time (no more than 16 times, for 15 times the sentences). Each
// program's peak resident memory (VmHWM) is read once it has opened the
// lesson twice.
//
//   bench_lesson_open_qt [runs]       20 runs of each size unless told
//
// Runs on the display it finds (xcb under Xvfb), else offscreen.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "fonts_lesson.h"
#include "lesson/media_path.h"
#include "media_tools.h"
#include "next_paint.h"
#include "platform/system/files.h"
#include "qt/app.h"
#include "qt/heap.h"
#include "qt/qt_host.h"

namespace {

using platform::Str;

constexpr int kRow = 21;  // an audio course
// The opening comes this long after the window is shown, as a learner's
// does: the program has started its engines and settled by then (the same
// wait the cold-start benchmark gives before reading the memory).
constexpr int kSettleMs = 1500;
constexpr int kSizes[] = {50, 200, 1000, 3000};

// The process's peak resident set so far, in MB.
double PeakMb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f) != nullptr)
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return kb < 0 ? -1 : static_cast<double>(kb) / 1024;
}

// A second of silence as the lesson's sound, so that the opening goes the
// way of a lesson with its media installed (no notice to wait on).
void WriteSilence(const Str& path) {
  const std::filesystem::path file = platform::sys::ResolvePath(path);
  std::filesystem::create_directories(file.parent_path());
  sample::Pcm pcm;
  pcm.rate = 8000;
  pcm.samples.assign(8000, 0);
  sample::WriteWav(file.string(), pcm);
}

// One run: a new program opens a lesson of `sentences` sentences twice;
// prints "open <first ms> <second ms> <peak MB> <close ms>", the closing
// being the window's unload and the destruction of all its controls and widgets.
int OneRun(int argc, char** argv, int sentences) {
  qthost::PrepareHeap();  // as the program does
  bench::DisplayOrOffscreen();
  setenv("TAWEI_MPV_AO", "null", 0);
  setenv("TAWEI_MPV_VO", "null", 0);
  qthost::UseUtf8Locale();
  qthost::PrepareDisplay();  // as the program does
  QApplication app(argc, argv);
  qthost::ConfigureApplication(app);
  bench::Folder folder("lesson-open-qt");
  const Str course(lesson::BuiltInBooks()[kRow - 1].name);
  for (const auto& media : {lesson::LessonMediaPath(course, 1), lesson::InstalledTestPath(course, 1)})
    if (media) WriteSilence(*media);
  bench::CloseMessageBoxes closer;  // should a notice come all the same
  double first = -1, second = -1, peak = -1, closeMs = -1;
  {
    qthost::QtHost host;
    auto window = std::make_unique<app::MainWindow>();
    app::MainWindow& w = *window;
    qthost::SetUpMainWindow(w.Form1);
    qthost::StartEnginesWhenShown([&] { return host.widgetOf(w.Form1); });
    qthost::MeasureWhenShown(w.Form1, [&] { return host.widgetOf(w.Form1); });
    for (const lesson::Book& b : lesson::BuiltInBooks()) {
      w.BookName = Str(b.name);
      w.lessons.AddBookList();
    }
    Str text = u"*";
    for (int i = 1; i <= sentences; ++i) text += bench::FontsRecord(i) + u"*";
    bench::Folder::Write(lesson::LessonFilePath(course, 1), text);
    w.ModeIndex = 2;
    w.WriteMode = 2;
    w.Form1.Show();
    // The players are made and the engine's library loaded as the program
    // comes up, before any lesson is picked: that is not the opening's.
    w.engine.VoiceSet();
    bench::Pump(kSettleMs);
    bench::NextPaint paint(host.widgetOf(w.Form1));
    app.installEventFilter(&paint);
    auto open = [&] {
      w.LessonNodeIndex = *lesson::LessonToNode(course, 1);
      w.lessons.GetNodeLesson();
      w.SavedSenIndex = 1;
      return paint.Time([&] { w.lessons.OpenLesson(); });
    };
    first = open();
    bench::Pump(200);
    second = open();
    peak = PeakMb();
    app.removeEventFilter(&paint);
    const auto closing = std::chrono::steady_clock::now();
    w.Form1.Unload();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - closing).count();
  }
  std::printf("open %.3f %.3f %.1f %.3f\n", first, second, peak, closeMs);
  return first < 0 || second < 0 ? 2 : 0;
}

struct Size {
  int sentences;
  std::vector<double> firsts, seconds, peaks, closes;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--one-run") == 0) return OneRun(argc, argv, std::atoi(argv[2]));
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::vector<Size> sizes;
  for (int n : kSizes) sizes.push_back({n, {}, {}, {}, {}});
  for (int run = 0; run < runs; ++run) {
    for (Size& size : sizes) {
      const std::string self = "\"/proc/" + std::to_string(::getpid()) + "/exe\" --one-run " +
                               std::to_string(size.sentences) + " 2>/dev/null";
      std::FILE* child = ::popen(self.c_str(), "r");
      if (child == nullptr) return 1;
      char line[256];
      double a = -1, b = -1, peak = -1, closeMs = -1;
      while (std::fgets(line, sizeof line, child) != nullptr)
        if (std::sscanf(line, "open %lf %lf %lf %lf", &a, &b, &peak, &closeMs) == 4) break;
      ::pclose(child);
      if (a < 0 || b < 0) {
        std::fprintf(stderr, "run %d, %d sentences: no paint after the opening\n", run + 1, size.sentences);
        continue;
      }
      size.firsts.push_back(a);
      size.seconds.push_back(b);
      size.peaks.push_back(peak);
      size.closes.push_back(closeMs);
    }
  }
  std::printf("OpenLesson to the next paint, a new program each run (ms; peak memory VmHWM in MB)\n");
  std::printf("  %9s %5s %12s %12s %12s %12s %12s %12s\n", "sentences", "runs", "first med", "first p95",
              "second med", "peak med", "peak max", "close med");
  for (const Size& size : sizes) {
    if (size.firsts.empty()) continue;
    std::printf("  %9d %5zu %12.2f %12.2f %12.2f %12.1f %12.1f %12.2f\n", size.sentences, size.firsts.size(),
                bench::Percentile(size.firsts, 0.5), bench::Percentile(size.firsts, 0.95),
                bench::Percentile(size.seconds, 0.5), bench::Percentile(size.peaks, 0.5),
                bench::Percentile(size.peaks, 1.0), bench::Percentile(size.closes, 0.5));
  }
  // Growth between neighbouring sizes as an exponent: 1 is linear.
  for (size_t k = 1; k < sizes.size(); ++k) {
    const Size &a = sizes[k - 1], &b = sizes[k];
    if (a.firsts.empty() || b.firsts.empty()) continue;
    const double ratio = bench::Percentile(b.firsts, 0.5) / bench::Percentile(a.firsts, 0.5);
    std::printf("  first opening %d -> %d sentences: x%.2f (exponent %.2f)\n", a.sentences, b.sentences, ratio,
                std::log(ratio) / std::log(static_cast<double>(b.sentences) / a.sentences));
  }
  const Size &s200 = sizes[1], &s3000 = sizes[3];
  if (s200.firsts.empty() || s3000.firsts.empty()) return 1;
  const double growth = bench::Percentile(s3000.firsts, 0.5) / bench::Percentile(s200.firsts, 0.5);
  std::printf("growth of the first opening, 3000 against 200 sentences: x%.2f (aim: no more than x16): %s\n", growth,
              growth <= 16 ? "met" : "NOT met");
  std::printf("first opening of 3000 sentences: median %.2f ms (aim on a quiet machine: under 250 ms)\n",
              bench::Percentile(s3000.firsts, 0.5));
  std::printf("closing the window of 3000 sentences: median %.2f ms (x%.2f the 200-sentence one)\n",
              bench::Percentile(s3000.closes, 0.5),
              bench::Percentile(s3000.closes, 0.5) / bench::Percentile(s200.closes, 0.5));
  return 0;
}
