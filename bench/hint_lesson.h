#pragma once
// The lesson the hint benchmarks open, on word-order dictation or recall: 200 sentences
// of 12 words, each word in the dictionary with a long meaning.
#include "app/main_window.h"
#include "bench_folder.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"

namespace bench {

inline platform::Str HintRecord(int i) {
  using platform::rt::CStr;
  platform::Str tokens = u"^";
  for (int k = 0; k < 12; ++k) tokens += u"word" + CStr(k) + u"$word" + CStr(k) + u"$$$$$^" + (k < 11 ? u" ^" : u".^");
  return tokens + u"#第" + CStr(i) + u"句#" + CStr(i * 3) + u"#" + CStr(i * 3 + 2) + u"###";
}

// Writes the lesson into the program folder and opens it on screen `mode`
// (word-order dictation unless told).
inline void OpenHintLesson(app::MainWindow& w, int mode = 4) {
  using platform::Str;
  using platform::rt::CStr;
  constexpr int kRow = 21;
  const Str course = Str(lesson::BuiltInBooks()[kRow - 1].name);
  for (const lesson::Book& b : lesson::BuiltInBooks()) {
    w.BookName = Str(b.name);
    w.lessons.AddBookList();
  }
  Folder::Write(lesson::ResultsFilePath(course), u"^☆1^☆2^");
  Str dict = u"$";
  for (int k = 0; k < 12; ++k) dict += u"word" + CStr(k) + u"[wɜːd]n. 第" + CStr(k) + u"个词，一个相当长的解释$";
  Folder::Write(u"\\lib.dll", dict);
  w.DictText.setDocument(platform::sys::ReadFileBytes(u"\\lib.dll"));
  Str text = u"*";
  for (int i = 1; i <= 200; ++i) text += HintRecord(i) + u"*";
  Folder::Write(lesson::LessonFilePath(course, 1), text);
  w.WriteMode = 2;
  w.ModeIndex = mode;
  w.Form1.Move(0, 0, 12090, 8550);
  w.Form1.Show();
  w.LessonNodeIndex = *lesson::LessonToNode(course, 1);
  w.lessons.GetNodeLesson();
  w.SavedSenIndex = 1;
  w.lessons.OpenLesson();
}

}  // namespace bench
