#pragma once
// One run of a Qt-host benchmark that needs a program of its own: the
// process set up as the program's main sets itself up (heap, display,
// application), the main window made, shown and settled as a learner
// finds it, and lesson 1 of an audio course written with a given number of
// sentences (eight words each, a second of silence as its sound, so that
// no notice about missing media comes), picked in the tree but not opened.
//
//   return bench::RunAsLearner(argc, argv, "prefix", sentences, mode,
//                              [](bench::LearnerWindow& p) { ...; return 0; });
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QWidget>

#include "app/main_window.h"
#include "bench_folder.h"
#include "fonts_lesson.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "lesson/media_path.h"
#include "media_tools.h"
#include "next_paint.h"
#include "platform/system/files.h"
#include "qt/app.h"
#include "qt/media.h"
#include "qt/heap.h"
#include "qt/qt_host.h"

namespace bench {

struct LearnerWindow {
  static constexpr int kRow = 21;  // an audio course
  // The window is shown this long before the body runs, as a learner's
  // first action comes: the program has started its engines and settled by
  // then (the same wait the cold-start benchmark gives before reading the
  // memory).
  static constexpr int kSettleMs = 1500;

  QApplication& app;
  qthost::QtHost& host;
  std::unique_ptr<app::MainWindow>& window;  // the body may end it early
  platform::Str course;

  app::MainWindow& w() { return *window; }
  QWidget* widget() { return host.widgetOf(window->Form1); }
  // Picks lesson 1 in the tree, as a click on it does, ready to open on
  // sentence 1.
  void PickLesson() {
    window->LessonNodeIndex = *lesson::LessonToNode(course, 1);
    window->lessons.GetNodeLesson();
    window->SavedSenIndex = 1;
  }
};

// A second of silence at a program path.
inline void WriteSilence(const platform::Str& path) {
  const std::filesystem::path file = platform::sys::ResolvePath(path);
  std::filesystem::create_directories(file.parent_path());
  sample::Pcm pcm;
  pcm.rate = 8000;
  pcm.samples.assign(8000, 0);
  sample::WriteWav(file.string(), pcm);
}

// Sets the process up, shows the window on `mode` with the lesson of
// `sentences` sentences written (sentence i's record is `record(i)`), and gives `body` the window; its result is
// the run's. The window is unloaded after the body unless the body has ended
// it. Call first thing in the run's main.
template <class Body>
int RunAsLearner(int argc, char** argv, const std::string& prefix, int sentences, int mode,
                 const std::function<platform::Str(int)>& record, Body body) {
  qthost::PrepareHeap();  // as the program does
  DisplayOrOffscreen();
  setenv("TAWEI_MPV_AO", "null", 0);
  setenv("TAWEI_MPV_VO", "null", 0);
  qthost::UseUtf8Locale();
  qthost::PrepareDisplay();  // as the program does
  qthost::ChooseMediaBackend();  // as the program does, before any thread
  QApplication app(argc, argv);
  qthost::ConfigureApplication(app);
  Folder folder(prefix);
  const platform::Str course(lesson::BuiltInBooks()[LearnerWindow::kRow - 1].name);
  for (const auto& media : {lesson::LessonMediaPath(course, 1), lesson::InstalledTestPath(course, 1)})
    if (media) WriteSilence(*media);
  CloseMessageBoxes closer;  // should a notice come all the same
  qthost::QtHost host;
  auto window = std::make_unique<app::MainWindow>();
  app::MainWindow& w = *window;
  qthost::SetUpMainWindow(w.Form1);
  qthost::StartEnginesWhenShown([&] { return host.widgetOf(w.Form1); });
  qthost::MeasureWhenShown(w.Form1, [&] { return host.widgetOf(w.Form1); });
  for (const lesson::Book& b : lesson::BuiltInBooks()) {
    w.BookName = platform::Str(b.name);
    w.lessons.AddBookList();
  }
  platform::Str text = u"*";
  for (int i = 1; i <= sentences; ++i) text += record(i) + u"*";
  Folder::Write(lesson::LessonFilePath(course, 1), text);
  w.ModeIndex = mode;
  w.WriteMode = 2;
  w.Form1.Show();
  // The players are made and the engine's library loaded as the program
  // comes up, before any lesson is picked: that is not the body's.
  w.engine.VoiceSet();
  Pump(LearnerWindow::kSettleMs);
  LearnerWindow learner{app, host, window, course};
  const int result = body(learner);
  if (window) window->Form1.Unload();
  return result;
}

// The lesson's sentences as the font benchmarks have them.
template <class Body>
int RunAsLearner(int argc, char** argv, const std::string& prefix, int sentences, int mode, Body body) {
  return RunAsLearner(argc, argv, prefix, sentences, mode, FontsRecord, body);
}

}  // namespace bench
