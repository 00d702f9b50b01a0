#pragma once
// What the window's small notices and tips hold, and the window-wide label
// handler's share of them: the first-sentence notice FirstSenNotice
// (Picture7(29)), and the last-sentence tip LastSenTip (Picture7(17)) with its
// text LastSenLink (Label1(127)) and the link word LastSenHereLink
// (Label1(128)) laid over the blank in that text. A click on either label
// goes back to the start; resting the pointer on them holds the tip, which
// otherwise hides itself after 1.5 seconds.
#include "platform/ui/controls.h"

namespace app {
class MainWindow;
}

namespace modes {

class Tips {
 public:
  explicit Tips(app::MainWindow& w);
  Tips(const Tips&) = delete;
  Tips& operator=(const Tips&) = delete;

  platform::ui::Label& FirstSenNoticeLabel;  // "当前已是第1句", inside FirstSenNotice
  platform::ui::Label& LastSenLink;          // Label1(127)
  platform::ui::Label& LastSenHereLink;      // Label1(128) "这里"

  // The Label1 array's pointer moves, for the elements these tips own (its
  // clicks are CaptionLinks').
  void Label1_MouseMove(int index);
  // The pointer on a lesson-end button: the tip shows where it stands and
  // counts down its 1.5 seconds.
  void ShowLastSenTip();
  // The pointer over a screen: a tip the pointer held goes; a tip still
  // counting down is left to its timer.
  void HideLastSenTip();

 private:
  void WireHoverTips();
  app::MainWindow& w_;
};

}  // namespace modes
