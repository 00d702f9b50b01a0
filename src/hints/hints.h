#pragma once
// The hint popup's rows, as far as a sentence change resets them.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"

namespace app {
class MainWindow;
}

namespace hints {

using platform::ui::Label;
using platform::ui::PictureBox;

class Hints {
 public:
  explicit Hints(app::MainWindow& w);
  Hints(const Hints&) = delete;
  Hints& operator=(const Hints&) = delete;

  PictureBox& WordCuePicture;
  Label& CueChineseLabel;
  Label& CueFristLabel;
  Label& WordReadLabel;
  Label& CuePronLabel;
  Label& CueWordTextLabel;
  // The cloze screen's hint strip: 0 the word, 1 its meaning, 2 its
  // phonetics, 3 its first letters.
  platform::ui::ControlArray<Label>& CurrentWordTextLabel;
  // The hint popup's five rows (1..5: meaning, first letters, pronunciation,
  // phonetics, whole word) and the step each hint kind takes in the order.
  platform::ui::ControlArray<PictureBox>& CueOrderPicture;
  // The rows' background pictures (1..5), as wide as the popup, and the
  // popup's outer frame.
  platform::ui::ControlArray<platform::ui::Image>& WordCueImage;
  platform::ui::Shape& Shape1;
  // 10 ms, one-shot: the automatic hints of word-order dictation, after the
  // handler that armed it.
  platform::ui::Timer& Timer20;
  int ah1 = 1, ah2 = 2, ah3 = 3, ah4 = 4, ah5 = 5;
  // The hint-order items of word-order and reverse dictation.
  platform::ui::ControlArray<platform::ui::Menu>& CueOrderNum;
  platform::ui::ControlArray<platform::ui::Menu>& BackOrderNum;

  // Fits the five rows to the popup's width.
  void SetOrderWidth();
  // The automatic hints: only on word-order dictation in practice mode while
  // they are switched on ("关闭自动提示" is the item's caption then).
  void AutoCue();
  // Back to the resting captions: a hint opened next starts from step one.
  void SetCueStart();
  // Applies CueOrderMode: 1 meaning first, 2 pronunciation first; any other
  // value changes nothing.
  void WriteCueOrder();

 private:
  app::MainWindow& w_;
};

}  // namespace hints
