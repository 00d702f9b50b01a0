#pragma once
// The 200-sentence lesson the font benchmarks open: eight words a sentence,
// the first a key word in every other sentence (100 rows of the key-word
// list), with a dictionary that knows every word.
#include <memory>

#include "app/main_window.h"
#include "bench_folder.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"

namespace bench {

inline platform::Str FontsRecord(int i) {
  using platform::Str;
  using platform::rt::CStr;
  Str tokens = u"^";
  for (int k = 0; k < 8; ++k) {
    const Str word = u"word" + CStr(k % 7);
    tokens += word + u"$" + word + u"$" + (k == 0 && i % 2 == 1 ? u"◆" : u"") + u"$$$$^";
    tokens += k + 1 < 8 ? Str(u" ^") : Str(u".^");
  }
  return tokens + u"#这是第" + CStr(i) + u"句的中文。#" + CStr(i * 3) + u".25#" + CStr(i * 3 + 2) + u".5###";
}

// Writes the lesson and the dictionary into the folder and opens the lesson
// on the whole-text screen of a shown window.
inline void OpenFontsLesson(app::MainWindow& w) {
  using platform::Str;
  const Str course(lesson::BuiltInBooks()[20].name);  // an audio course
  for (const lesson::Book& b : lesson::BuiltInBooks()) {
    w.BookName = Str(b.name);
    w.lessons.AddBookList();
  }
  Str text = u"*";
  for (int i = 1; i <= 200; ++i) text += FontsRecord(i) + u"*";
  Folder::Write(lesson::LessonFilePath(course, 1), text);
  Str dict = u"$";
  for (int k = 0; k < 7; ++k) dict += u"word" + platform::rt::CStr(k) + u"[wɜːd]n. 单词" + platform::rt::CStr(k) + u"$";
  Folder::Write(u"\\lib.dll", dict);
  w.DictText.setDocument(platform::sys::ReadFileBytes(u"\\lib.dll"));
  w.ModeIndex = 1;
  w.Form1.Show();
  w.LessonNodeIndex = *lesson::LessonToNode(course, 1);
  w.lessons.GetNodeLesson();
  w.lessons.OpenLesson();
}

// Enlarge three times, shrink three times, and again: every step re-lays
// the same text at levels 0 to 3.
inline void FontStep(app::MainWindow& w, int run) {
  if ((run / 3) % 2 == 0)
    w.fontSizes.AllSetFontBig();
  else
    w.fontSizes.AllSetFontSmall();
}

}  // namespace bench
