#pragma once
// The hover sweep of the real window: what shows only while the pointer
// rests on a control. On each screen, brought to the state in which its
// tips are offered (the lesson's last sentence or key word, the lesson's
// end going on to the next lesson, a sentence playing, the word card and
// the hint popup open), the X server's own pointer (xdotool's test input)
// is moved onto every control that has a tip, from outside the window, and
// the tip that answers is judged from the screen's pixels:
//   "no tip"     nothing showed;
//   "outside"    part of it lies past the window (a tip of the window) or
//                the screen (a tool tip);
//   "covered"    at one of its points the X server shows something else (a
//                panel of the window, another of the program's windows);
//   "cut", "clipped", "empty"  its text's ink is not whole, as the window's
//                checker judges a caption (screen_check.h);
//   "wrong text" a tool tip that says something else.
// A tip of the window is one of its tip boxes (Picture7); a tool tip is the
// toolkit's own, for a control with a ToolTipText.
#include <set>
#include <string>

#include "platform/str.h"
#include "window_fixture.h"

namespace programtest {

// The hover sweep's size over the whole suite.
struct HoverTally {
  int hovered = 0;            // controls the pointer was moved onto
  int tips = 0, toolTips = 0; // tips of the window and tool tips judged
  std::set<int> screens;      // screens on which something was hovered
};
HoverTally& Hovers();

class HoverSweep : public ProgramWindow {
 protected:
  void SetUp() override;

  // Screen `mode` entered by its tab at the lesson's last sentence (its last
  // key word on the word screens), the lesson's end going on to the next
  // lesson, every tip put away and settled.
  void EnterAtTheEnd(int mode);
  // The pointer moved from outside the window onto `c`; the window's tip
  // `tip` must show, whole and in front. `screenshot`, when given, keeps the
  // screen as the tip showed (artifacts/<screenshot>).
  void HoverForTip(const platform::ui::Control& c, const platform::ui::PictureBox& tip,
                   const std::string& screenshot = {});
  // The pointer moved onto `c`: the toolkit's tool tip must show `text` (the
  // control's ToolTipText when empty), whole and in front.
  void HoverForToolTip(const platform::ui::Control& c, const platform::Str& text = {});
  // Every control the window shows with a ToolTipText, each hovered once a
  // run (the title buttons stand on every screen).
  void HoverEveryToolTip();
  // A real left click on `c`, where the learner sees it.
  void RealClickOn(const platform::ui::Control& c);
  // The pointer out of the window, the tool tip put away.
  void Park();

  int mode_ = 0;

 private:
  void Fail(const std::string& control, const std::string& check, const std::string& detail);
  // The pointer onto `c` as a learner moves it there; false when nothing
  // of it is seen.
  bool MoveOnto(const platform::ui::Control& c);
  // At its middle and inner corners `widget` is what the X server shows.
  void ExpectInFront(const QWidget* widget, const std::string& name);
};

}  // namespace programtest
