#pragma once
// A main window on the simulated host whose program folder is a fresh temp
// folder with the course lists of every course, a few lessons and, when the
// test asks, a settings file; the window then starts as the program does.
#include <map>
#include <vector>

#include "../lesson/open_fixture.h"
#include "app/default_settings.h"
#include "app/settings_file.h"
#include "lesson/course_files.h"

namespace app::testing {

using lesson::BuiltInBooks;
using platform::Str;

// A settings text of 73 fields from the defaults, with some fields replaced.
inline Str SettingsWith(const std::map<int, Str>& fields, std::int64_t node = 2) {
  const Str base = DefaultSettingsText(node);
  const SeparatorPositions pos = FindSeparators(base);
  Str text;
  for (int n = 1; n <= kSettingCount; ++n) {
    auto it = fields.find(n);
    text += (it != fields.end() ? it->second : *CutField(base, pos, n)) + u"/";
  }
  return text;
}

class AppFixture : public lesson::testing::LessonFixture {
 protected:
  const Str kSettings = u"\\SETTING\\SetFile.dat";

  // Course lists of every course, as long as the table says, so that the
  // tree's node numbers hold.
  void WriteCourseLists() {
    for (const lesson::Book& b : BuiltInBooks()) {
      std::vector<Str> titles;
      for (int n = 1; n <= b.lessons; ++n) titles.push_back(u"第" + platform::rt::CStr(n) + u"课");
      WriteData(lesson::CourseListPath(b.name), lesson::CourseListText(titles));
    }
    WriteData(lesson::CourseListPath(lesson::kNotebookCourse), lesson::CourseListText({u"笔记本1"}));
  }
  // Lesson n of a row with `count` numbered sentences, with its media.
  void WriteLesson(int row, int n, int count = 5) {
    const Str course = lesson::testing::RowName(row);
    WriteData(lesson::LessonFilePath(course, n), lesson::testing::LessonOf(lesson::testing::Numbered(count)));
    for (const auto& path : {lesson::LessonMediaPath(course, n), lesson::InstalledTestPath(course, n)}) {
      if (!path) continue;
      WriteBytes(*path, "media");
      host.setMediaLength(*path, 600);
    }
  }
  static std::int64_t Node(int row, int n) { return BuiltInBooks()[static_cast<size_t>(row - 1)].node + n; }

  void Start() { w->startup.Form_Load(); }
  // The window has shown: the start's steps that wait for it have run (the
  // views of the screens not shown first, the sweep of leftover writes).
  void AfterTheWindowShows() { host.advance(w->startup.AfterShowTimer.Interval()); }
  // A second run of the program on the same folder.
  void Restart() {
    w.reset();
    w = std::make_unique<app::MainWindow>();
    Start();
  }
  Str SavedText() const { return ReadData(kSettings); }
};

}  // namespace app::testing
