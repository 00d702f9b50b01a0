#pragma once
// A main window with the whole course tree, and small hand-made lessons
// written into its program folder, opened as the learner opens them.
#include <initializer_list>
#include <vector>

#include "lesson/course_files.h"
#include "lesson/lessons.h"
#include "lesson/media_path.h"
#include "lesson/word_labels.h"
#include "lesson_fixture.h"
#include "platform/runtime/strings.h"

namespace lesson::testing {

// A sentence's word tokens from its English: letters, digits and
// apostrophes run into one word token, any other character is a plain
// token; a word written "*word" is a key word.
inline Str Tokens(StrView english) {
  Str out = u"^";
  size_t i = 0;
  while (i < english.size()) {
    const bool key = english[i] == u'*';
    if (key) ++i;
    size_t j = i;
    auto wordChar = [](char16_t c) {
      return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'\'';
    };
    while (j < english.size() && wordChar(english[j])) ++j;
    if (j == i) {
      out += Str(1, english[i]) + u"^";
      i = j + 1;
      continue;
    }
    const Str word(english.substr(i, j - i));
    out += word + u"$" + platform::rt::LCase(word) + u"$" + (key ? u"◆" : u"") + u"$$$$^";
    i = j;
  }
  return out;
}

struct Sen {
  Sen(Str english_, Str chinese_ = u"中文", Str start_ = u"1.5", Str end_ = u"2.5", Str note_ = u"",
      Str done_ = u"", Str tail_ = u"")
      : english(std::move(english_)), chinese(std::move(chinese_)), start(std::move(start_)), end(std::move(end_)),
        note(std::move(note_)), done(std::move(done_)), tail(std::move(tail_)) {}
  Str english, chinese, start, end, note, done;
  Str tail;  // "", "@#", or a notebook source tag
};

inline Str RecordOf(const Sen& s) {
  return Tokens(s.english) + u"#" + s.chinese + u"#" + s.start + u"#" + s.end + u"#" + s.note + u"#" + s.done +
         u"#" + s.tail;
}

inline Str LessonOf(const std::vector<Sen>& sentences) {
  Str text = u"*";
  for (const Sen& s : sentences) text += RecordOf(s) + u"*";
  return text;
}

// `count` sentences "Sentence k here." with the Chinese "第k句".
inline std::vector<Sen> Numbered(int count) {
  std::vector<Sen> out;
  for (int k = 1; k <= count; ++k)
    out.push_back({u"Sentence " + platform::rt::CStr(k) + u" here.", u"第" + platform::rt::CStr(k) + u"句",
                   platform::rt::CStr(k), platform::rt::CStr(k + 1)});
  return out;
}

class OpenFixture : public LessonFixture {
 protected:
  static constexpr int kRow = 21;  // an audio course

  void SetUp() override {
    LessonFixture::SetUp();
    AddEveryCourse();
    w->ModeIndex = 2;
    // Timers run and clicks land only on a shown window.
    w->Form1.Show();
  }

  // The course tree as the start fills it: every built-in course, then the
  // notebooks.
  void AddEveryCourse() {
    for (const Book& b : BuiltInBooks()) {
      w->BookName = Str(b.name);
      w->lessons.AddBookList();
    }
    w->BookName = Str(kNotebookCourse);
    w->lessons.AddBookList();
  }

  Str Course(int row = kRow) const { return RowName(row); }
  int Count(int row = kRow) const { return BuiltInBooks()[static_cast<size_t>(row - 1)].lessons; }

  // Writes lesson n of a course, its media and the course's results file.
  void Write(int n, const std::vector<Sen>& sentences, int row = kRow) {
    WriteText(n, LessonOf(sentences), row);
  }
  void WriteText(int n, const Str& text, int row = kRow) {
    const Str course = Course(row);
    WriteData(LessonFilePath(course, n), text);
    for (const auto& path : {LessonMediaPath(course, n), InstalledTestPath(course, n)}) {
      if (!path) continue;
      WriteBytes(*path, "media");
      host.setMediaLength(*path, 600);
    }
    if (!Exists(ResultsFilePath(course))) WriteData(ResultsFilePath(course), u"^☆第1课^☆第2课^");
  }

  // Opens lesson n the way start-up does: node, course and lesson, sentence.
  void Open(int n, int sentence = 1, int row = kRow) {
    w->LessonNodeIndex = *LessonToNode(Course(row), n);
    w->lessons.GetNodeLesson();
    w->SavedSenIndex = sentence;
    w->lessons.OpenLesson();
  }

  Lessons& ls() { return w->lessons; }
  platform::ui::Label& L1(int i) { return w->screens.L1(i); }
  platform::ui::PictureBox& P7(int i) { return w->screens.P7(i); }
};

}  // namespace lesson::testing
