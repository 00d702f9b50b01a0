#pragma once
// What the Qt-host benchmarks share: the main window on the real Qt host
// (offscreen unless a display is there) with a 200-sentence audio lesson
// open, and a clock that runs from a change to the end of the window's
// next paint, that is until the window system has the new picture.
#include <algorithm>
#include <cstdlib>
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
#include "bench_folder.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "next_paint.h"
#include "platform/runtime/numbers.h"
#include "qt/app.h"
#include "qt/media.h"
#include "qt/qt_host.h"

namespace bench {

// The main window shown on the Qt host in a program folder of its own, with
// every course in the tree and lesson 1 of an audio course made of 200
// sentences of eight words (every fifth a key word) open on `mode`, in the
// normal layout.
class QtLessonWindow {
  Folder folder_;  // first: the window reads its program folder when made
  // The lesson has no media: the notice about it is closed at once, as
  // nobody is there to read it.
  CloseMessageBoxes closer_;

 public:
  static constexpr int kRow = 21;  // an audio course
  qthost::QtHost host;
  app::MainWindow w;

  QtLessonWindow(const std::string& prefix, int mode) : folder_(prefix) {
    using platform::Str;
    const Str course(lesson::BuiltInBooks()[kRow - 1].name);
    Str text = u"*";
    for (int i = 1; i <= 200; ++i) text += Record(i, 8) + u"*";
    Folder::Write(lesson::LessonFilePath(course, 1), text);
    Folder::Write(lesson::ResultsFilePath(course), u"^☆1^");
    qthost::SetUpMainWindow(w.Form1);
    for (const lesson::Book& b : lesson::BuiltInBooks()) {
      w.BookName = Str(b.name);
      w.lessons.AddBookList();
    }
    w.ModeIndex = mode;
    w.WriteMode = 2;
    w.Form1.Show();
    w.LessonNodeIndex = *lesson::LessonToNode(course, 1);
    w.lessons.GetNodeLesson();
    w.SavedSenIndex = 1;
    w.lessons.OpenLesson();
    w.layout.NormalCommand_Click();
    hosttest::Pump(500);
  }
  ~QtLessonWindow() { w.Form1.Unload(); }
  QtLessonWindow(const QtLessonWindow&) = delete;
  QtLessonWindow& operator=(const QtLessonWindow&) = delete;

  QWidget* window() { return host.widgetOf(w.Form1); }

 private:
  static platform::Str Word(const platform::Str& word, bool key) {
    return word + u"$" + word + u"$" + (key ? u"◆" : u"") + u"$$$$^";
  }
  static platform::Str Record(int i, int words) {
    using platform::Str;
    using platform::rt::CStr;
    Str tokens = u"^";
    for (int k = 0; k < words; ++k) {
      tokens += Word(u"word" + CStr(k % 7), k % 5 == 0);
      tokens += k + 1 < words ? Str(u" ^") : Str(u".^");
    }
    return tokens + u"#这是第" + CStr(i) + u"句的中文。#" + CStr(i * 3) + u".25#" + CStr(i * 3 + 2) + u".5###";
  }
};

// The frame of a Qt-host benchmark: the application (offscreen when there is
// no display), the lesson window open on `mode` and a NextPaint watching
// it; `body(window, paint)` times its changes and gives main's result.
template <class Body>
int RunOnQt(int argc, char** argv, const std::string& prefix, int mode, Body body) {
  DisplayOrOffscreen();
  qthost::UseUtf8Locale();
  qthost::PrepareDisplay();  // as the program does
  qthost::ChooseMediaBackend();  // as the program does, before any thread
  QApplication app(argc, argv);
  qthost::ConfigureApplication(app);
  QtLessonWindow p(prefix, mode);
  NextPaint paint(p.window());
  app.installEventFilter(&paint);
  const int result = body(p.w, paint);
  app.removeEventFilter(&paint);
  return result;
}

}  // namespace bench
