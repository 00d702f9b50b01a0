// The masking drill's reset: what the sub-mode hides is covered again on
// every row, and the view returns to its top.
#include "app/main_window.h"
#include "drills/drills.h"

namespace drills {

void Drills::ResetTextMode() {
  for (int i = 1; i <= w_.AllSenCount; ++i) {
    if (ChineseTextLabel.Exists(i)) ChineseTextLabel[i].setVisible(true);
    if (ChinesePointLabel.Exists(i)) ChinesePointLabel[i].setVisible(true);
  }
  if (w_.PointMode == 1)
    PointChinese();
  else if (w_.PointMode == 2)
    PointEnglish();
  else if (w_.PointMode == 3)
    PointEnglishChinese();
  MainPicture.setTop(0);
  MoveImage.setTop(255 * w_.DpiRatio);
  if (Combo1.CanFocus()) Combo1.SetFocus();
}

}  // namespace drills
