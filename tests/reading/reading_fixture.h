#pragma once
// A main window with the course tree and hand-made lessons (see
// open_fixture.h), with the whole text's view and scroll bar at fixed places.
// On the simulated host the whole text's font (14.25 pt) gives an ASCII
// character 142.5 twips and a row 342; the Chinese lines' font (10.5 pt) a
// CJK character 210 twips and a row 252.
#include <gtest/gtest.h>

#include <cmath>

#include "../lesson/open_fixture.h"
#include "app/main_window.h"

namespace reading::testing {

using lesson::testing::Sen;
using platform::Str;
using platform::ui::Label;

class ReadingFixture : public lesson::testing::OpenFixture {
 protected:
  static constexpr double kCharWidth = 142.5;
  static constexpr double kRow = 342;
  static constexpr int kParagraphRow = 40;

  void SetUp() override {
    OpenFixture::SetUp();
    w->ModeIndex = 1;
    // Up button at the view's top, down button 6800 below it, thumb 300 high.
    w->layout.AllWordUpCommand.setTop(0);
    w->layout.AllWordDownCommand.setTop(6800);
    rd().AllWordMoveImage.setHeight(300);
  }

  Reading& rd() { return w->reading; }
  Label& L(int i) { return rd().AllWordTextLabel[i]; }
  double Right(const Label& l) const { return l.Left() + l.Width(); }
  // The view's height V and the canvas height C.
  double V() { return rd().AllWordTextPicture.Height(); }
  double C() { return rd().AllWordMainPicture.Height(); }
  double CanvasTop() { return rd().AllWordMainPicture.Top(); }
  double ThumbTop() { return rd().AllWordMoveImage.Top(); }
  // Where the thumb rule puts the thumb at the end of its range.
  double ThumbEnd() {
    return w->layout.AllWordDownCommand.Top() - w->layout.AllWordUpCommand.Top() - rd().AllWordMoveImage.Height();
  }
  // Index of the whole-text label of word k (1-based) of sentence s.
  int LabelOf(int s, int k) {
    int ends = 0;
    for (int i = 1; i <= w->AllWordCount; ++i) {
      if (ends == s - 1) return i + k - 1;
      if (L(i).Caption().starts_with(u"#")) ++ends;
    }
    return 0;
  }
};

}  // namespace reading::testing
