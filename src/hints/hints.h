#pragma once
// The hint popup's rows, as far as a sentence change resets them.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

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

  // Back to the resting captions: a hint opened next starts from step one.
  void SetCueStart();

 private:
  app::MainWindow& w_;
};

}  // namespace hints
