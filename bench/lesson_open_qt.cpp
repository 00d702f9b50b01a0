// The opening a learner waits for: the first OpenLesson of a 200-sentence
// lesson in a freshly started program on the Qt host, from the call to the
// end of the main window's next paint. Every run is a new program (this
// benchmark starts itself once a run), so no run finds the fonts, the text
// measurements or the controls of an earlier one; a second opening of the
// same lesson in that program is timed beside it.
//
//   bench_lesson_open_qt [runs]       20 runs unless told
//
// Runs on the display it finds (xcb under Xvfb), else offscreen.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// One run: a new program opens the lesson twice; prints "open <first ms>
// <second ms>".
int OneRun(int argc, char** argv) {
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
  double first = -1, second = -1;
  {
    qthost::QtHost host;
    app::MainWindow w;
    qthost::SetUpMainWindow(w.Form1);
    qthost::StartEnginesWhenShown([&] { return host.widgetOf(w.Form1); });
    qthost::MeasureWhenShown(w.Form1, [&] { return host.widgetOf(w.Form1); });
    qthost::ReadyHeapWhenShown([&] { return host.widgetOf(w.Form1); });
    for (const lesson::Book& b : lesson::BuiltInBooks()) {
      w.BookName = Str(b.name);
      w.lessons.AddBookList();
    }
    Str text = u"*";
    for (int i = 1; i <= 200; ++i) text += bench::FontsRecord(i) + u"*";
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
    app.removeEventFilter(&paint);
    w.Form1.Unload();
  }
  std::printf("open %.3f %.3f\n", first, second);
  return first < 0 || second < 0 ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--one-run") == 0) return OneRun(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const std::string self = "\"/proc/" + std::to_string(::getpid()) + "/exe\" --one-run 2>/dev/null";
  std::vector<double> firsts, seconds;
  for (int run = 0; run < runs; ++run) {
    std::FILE* child = ::popen(self.c_str(), "r");
    if (child == nullptr) return 1;
    char line[256];
    double a = -1, b = -1;
    while (std::fgets(line, sizeof line, child) != nullptr)
      if (std::sscanf(line, "open %lf %lf", &a, &b) == 2) break;
    ::pclose(child);
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "run %d: no paint after the opening\n", run + 1);
      continue;
    }
    firsts.push_back(a);
    seconds.push_back(b);
  }
  if (firsts.empty()) return 1;
  std::printf("first OpenLesson, 200 sentences, to the next paint (%zu programs): median %.2f ms, p95 %.2f ms\n",
              firsts.size(), bench::Percentile(firsts, 0.5), bench::Percentile(firsts, 0.95));
  std::printf("second OpenLesson in the same program: median %.2f ms, p95 %.2f ms\n",
              bench::Percentile(seconds, 0.5), bench::Percentile(seconds, 0.95));
  return 0;
}
