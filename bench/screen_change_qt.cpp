// A screen change on the real Qt host with a 200-sentence lesson open: a
// click on a tab (ModeSelect and the click's own steps) timed from the
// click to the end of the next paint of the main window, that is until
// the window system has the new picture. 30 rounds over the eight tabs an
// audio lesson shows; the median and the 95th percentile in milliseconds.
//
//   bench_screen_change_qt
//
// Runs on whatever platform Qt picks (offscreen when there is no display).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "app/main_window.h"
#include "bench_folder.h"
#include "next_paint.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/runtime/numbers.h"
#include "qt/app.h"
#include "qt/qt_host.h"

namespace {

using platform::Str;
using platform::rt::CStr;

constexpr int kRow = 21;  // an audio course
constexpr int kRounds = 30;
constexpr int kTabs[] = {1, 3, 2, 10, 8, 6, 9, 4};

Str Word(const Str& w, bool key) { return w + u"$" + w + u"$" + (key ? u"◆" : u"") + u"$$$$^"; }

Str Record(int i, int words) {
  Str tokens = u"^";
  for (int k = 0; k < words; ++k) {
    tokens += Word(u"word" + CStr(k % 7), k % 5 == 0);
    tokens += k + 1 < words ? Str(u" ^") : Str(u".^");
  }
  return tokens + u"#这是第" + CStr(i) + u"句的中文。#" + CStr(i * 3) + u".25#" + CStr(i * 3 + 2) + u".5###";
}

}  // namespace

int main(int argc, char** argv) {
  bench::DisplayOrOffscreen();
  qthost::UseUtf8Locale();
  QApplication app(argc, argv);
  qthost::ConfigureApplication(app);
  bench::Folder folder("screen-change-qt");
  const Str course(lesson::BuiltInBooks()[kRow - 1].name);
  Str text = u"*";
  for (int i = 1; i <= 200; ++i) text += Record(i, 8) + u"*";
  bench::Folder::Write(lesson::LessonFilePath(course, 1), text);
  bench::Folder::Write(lesson::ResultsFilePath(course), u"^☆1^");

  // The lesson has no media: the notice about it is closed at once, as
  // nobody is there to read it.
  bench::CloseMessageBoxes closer;
  qthost::QtHost host;
  app::MainWindow w;
  qthost::SetUpMainWindow(w.Form1);
  for (const lesson::Book& b : lesson::BuiltInBooks()) {
    w.BookName = Str(b.name);
    w.lessons.AddBookList();
  }
  w.ModeIndex = 2;
  w.WriteMode = 2;
  w.Form1.Show();
  w.LessonNodeIndex = *lesson::LessonToNode(course, 1);
  w.lessons.GetNodeLesson();
  w.SavedSenIndex = 1;
  w.lessons.OpenLesson();
  w.layout.NormalCommand_Click();
  bench::Pump(500);

  QWidget* window = host.widgetOf(w.Form1);
  bench::NextPaint paint(window);
  app.installEventFilter(&paint);
  std::vector<double> ms;
  int missed = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (int tab : kTabs) {
      const double t = paint.Time([&] { w.screens.TabImage[tab].RaiseClick(); });
      if (t < 0)
        ++missed;
      else
        ms.push_back(t);
    }
  }
  app.removeEventFilter(&paint);
  if (ms.empty()) {
    std::printf("no paint followed a screen change\n");
    return 1;
  }
  std::printf("screen change to the next paint, %d sentences open, %zu changes (%d without a paint)\n", w.AllSenCount,
              ms.size(), missed);
  std::printf("median %.2f ms, p95 %.2f ms\n", bench::Percentile(ms, 0.5), bench::Percentile(ms, 0.95));
  w.Form1.Unload();
  return 0;
}
