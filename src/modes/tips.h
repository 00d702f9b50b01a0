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
  // The pointer on a lesson-end button: the tip shows where it stands, in
  // front of the screens, and counts down its 1.5 seconds (unless told not
  // to: then the pointer's next move over a screen puts it away).
  void ShowLastSenTip(bool countDown = true);
  // The pointer over a screen: a tip the pointer held goes; a tip still
  // counting down is left to its timer.
  void HideLastSenTip();

  // The one-line tips, notices and passed marks of the screens, each made
  // with its text and fitted to it (tip_texts.cpp); made once every screen
  // and the hint popup exist.
  void MakeTipTexts();
  // The first-sentence notice over the place of the stand-in `by` that
  // was clicked, in its bar and in front, as the first-word notices stand
  // over theirs.
  void PlaceFirstSenNotice(const platform::ui::Control& by);
  // The click handler of the Picture7 array.
  void Picture7_Click(int index);
  // In front of the screens' own controls, which the start makes after
  // them.
  void RaiseTips();
  // A tip of the whole-text canvas as it shows: in front of the lesson's
  // words and inside the canvas.
  void RaiseOnCanvas(platform::ui::PictureBox& tip);

  // The passed marks and the key-sentence mark just after the sentence's
  // last word, each under the end of that word's line instead when it would
  // run past its page.
  void PlaceMarks(const platform::ui::Label& last);

  // Elements of Picture7.
  static constexpr int kBackInputBox = 3, kAllDblClickTip = 8, kRecordFirstWordNotice = 19, kFillAgainTip = 26,
                       kClozeFirstWordNotice = 28, kEngineSwitchTip = 30, kWordClickHintTip = 33,
                       kWriteSenPassedMark = 35, kKeySenMarker = 21, kAllWordClickTip = 41, kBackSenPassedMark = 42,
                       kPhraseRightClickTip = 43, kHintClickTip = 32;

 private:
  void WireHoverTips();
  app::MainWindow& w_;
};

}  // namespace modes
