#pragma once
// A main window on the test host in a program folder of its own, with every
// course in the tree and lesson 1 of one course made of 200 sentences open
// on a chosen screen.
#include <functional>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "bench_folder.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "sim/sim_host.h"

namespace bench {

struct LessonProgram {
  Folder folder;
  sim::SimHost host;
  std::unique_ptr<app::MainWindow> w = std::make_unique<app::MainWindow>();
  platform::Str course;

  // `record(i)` is sentence i's record; `before` runs once the course's
  // folder may be written to, before the lesson opens.
  LessonProgram(const std::string& prefix, int row, const std::function<platform::Str(int)>& record, int mode,
                const std::function<void(LessonProgram&)>& before = {})
      : folder(prefix), course(lesson::BuiltInBooks()[static_cast<size_t>(row - 1)].name) {
    for (const lesson::Book& b : lesson::BuiltInBooks()) {
      w->BookName = platform::Str(b.name);
      w->lessons.AddBookList();
    }
    if (before) before(*this);
    platform::Str text = u"*";
    for (int i = 1; i <= 200; ++i) text += record(i) + u"*";
    Folder::Write(lesson::LessonFilePath(course, 1), text);
    w->ModeIndex = mode;
    w->Form1.Show();
    w->LessonNodeIndex = *lesson::LessonToNode(course, 1);
    w->lessons.GetNodeLesson();
    w->SavedSenIndex = 1;
    w->lessons.OpenLesson();
    w->screens.ModeSelect();
  }
};

}  // namespace bench
