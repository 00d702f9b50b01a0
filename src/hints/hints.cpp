#include "hints/hints.h"

#include "app/main_window.h"
#include "lesson/controls_make.h"

namespace hints {

namespace mk = lesson::make;

Hints::Hints(app::MainWindow& w)
    : WordCuePicture(mk::One<PictureBox>(w.Form1, u"WordCuePicture", nullptr, false)),
      CueChineseLabel(mk::One<Label>(w.Form1, u"CueChineseLabel", &WordCuePicture)),
      CueFristLabel(mk::One<Label>(w.Form1, u"CueFristLabel", &WordCuePicture)),
      WordReadLabel(mk::One<Label>(w.Form1, u"WordReadLabel", &WordCuePicture)),
      CuePronLabel(mk::One<Label>(w.Form1, u"CuePronLabel", &WordCuePicture)),
      CueWordTextLabel(mk::One<Label>(w.Form1, u"CueWordTextLabel", &WordCuePicture)),
      w_(w) {}

void Hints::SetCueStart() {
  const double d = w_.DpiRatio;
  CueChineseLabel.setCaption(u"(F1)");
  CueFristLabel.setCaption(u"(F2)");
  CueFristLabel.setFontName(u"新宋体");
  CueFristLabel.setFontSize(9 * d);
  CueFristLabel.setTop(135 * d);
  WordReadLabel.setCaption(u"(F3)");
  CuePronLabel.setCaption(u"(F4)");
  CuePronLabel.setFontName(u"新宋体");
  CuePronLabel.setFontSize(9 * d);
  CuePronLabel.setFontBold(false);
  CuePronLabel.setTop(120 * d);
  CueWordTextLabel.setCaption(u"(F5)");
  CueWordTextLabel.setFontName(u"新宋体");
  CueWordTextLabel.setFontSize(9 * d);
  CueWordTextLabel.setTop(120 * d);
}

}  // namespace hints
