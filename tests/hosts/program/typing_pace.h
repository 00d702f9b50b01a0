#pragma once
// The program on the real window, answered by keys as the X server hands
// them: the lessons of the sample library opened as a learner opens them,
// the screens entered by their tabs, and what the learner sees of the
// typing box.
#include <QApplication>

#include <functional>
#include <string>
#include <vector>

#include "dictation_fixture.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "sample_texts.h"
#include "screen_pixels.h"
#include "x_keyboard.h"

namespace programtest {

using platform::Str;

constexpr int kPaceMs = 80;

class TypingPace : public DictationWindow {
 protected:
  xcb_window_t Window() { return static_cast<xcb_window_t>(host->widgetOf(w->Form1)->winId()); }
  void Key(xcb_keysym_t sym) { keys.Press(Window(), sym, kPaceMs); }
  // Typed as written, one key at a time, capitals with Shift; a character
  // without a key fails the test.
  void Type(const Str& text) {
    for (char16_t c : text) {
      ASSERT_TRUE(c < 128 && keys.Has(c)) << "no key for " << static_cast<int>(c);
      Key(c);
    }
  }
  // The sample library's lesson of that title, opened at its first sentence.
  void OpenLesson(const std::string& title) {
    for (const sample::Course& course : sample::SampleCourses())
      for (const sample::Lesson& l : course.lessons)
        if (l.title == title) {
          const Str book(lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)].name);
          w->LessonNodeIndex = *lesson::LessonToNode(book, l.number);
          w->lessons.GetNodeLesson();
          w->SavedSenIndex = 1;
          w->lessons.OpenLesson();
          Pump(300);
          ASSERT_EQ(w->CurrentSenIndex, 1);
          return;
        }
    FAIL() << "the sample library has no lesson " << title;
  }
  int Sentences() { return static_cast<int>(platform::rt::Val(w->lessons.SenCountLabel.Caption())); }
  // The letter words of the current sentence.
  std::vector<Str> SentenceWords() {
    std::vector<Str> out;
    for (int i = 1; i <= w->SenWordCount; ++i)
      if (const Str word = w->reading.SenWordLabel[i].Caption(); lesson::BeginsWithLetter(word)) out.push_back(word);
    return out;
  }
  Str Score() { return w->dictation.SenFractionLabel.Caption(); }
  Str Wrongs() { return w->dictation.WrongCountLabel.Caption(); }
  Str WordOrderBanner() { return w->screens.L1(72).Caption(); }
  // The screen entered by its tab, as the learner enters it; the
  // dictation tab leads to the style `writeMode` (2 word order, 1 free
  // spelling, 5 reverse dictation).
  void Enter(int mode, int writeMode = 0) {
    if (writeMode != 0) w->WriteMode = writeMode;
    w->screens.TabImage_Click(mode);
    Pump(200);
    ASSERT_EQ(w->ModeIndex, mode);
  }
  bool Shown(const platform::ui::Control& c) { return host->widgetOf(c) && host->widgetOf(c)->isVisible(); }
  // The control is painted on the screen with dark strokes (its text) and
  // nothing of the window lies over it.
  void ExpectPainted(const platform::ui::Control& c, const std::string& what) {
    QWidget* widget = host->widgetOf(c);
    ASSERT_NE(widget, nullptr) << what;
    ASSERT_TRUE(widget->isVisible()) << what << " does not show";
    const QImage shot = widget->screen()->grabWindow(0).toImage();
    EXPECT_GT(pixels::Ink(shot, pixels::OnScreen(*widget)), 30) << what << ": no text is seen";
    EXPECT_TRUE(pixels::SeenAtItsMiddle(*widget)) << what << ": something lies over it";
  }
  // The screen's typing box has the focus and holds nothing.
  void ExpectEmptyFocusedBox(const platform::ui::TextBox& box) {
    EXPECT_EQ(box.Text(), u"");
    EXPECT_EQ(QApplication::focusWidget(), host->widgetOf(box)) << "the typing box lost the focus";
  }

  // Each sentence of the open lesson answered from its words, starting in
  // an empty focused `box`, and `goOn` pressed between one and the next.
  void EachSentence(const platform::ui::TextBox& box, xcb_keysym_t goOn,
                    const std::function<void(const std::vector<Str>&)>& answer) {
    for (int s = 1; s <= Sentences(); ++s) {
      SCOPED_TRACE("sentence " + std::to_string(s));
      ASSERT_EQ(w->CurrentSenIndex, s);
      ExpectEmptyFocusedBox(box);
      answer(SentenceWords());
      if (s < Sentences()) Key(goOn);
    }
  }
  void WordOrderLesson(bool test);
  void ExpectFirstWordWritten();
  XKeyboard keys;
};

}  // namespace programtest
