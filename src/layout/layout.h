#pragma once
// Placement helpers of the window layout that a lesson change and a sentence
// change call: the scroll controls of the two long views, a header image,
// the mini-window switch strip and the Chinese masks over their labels.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace app {
class MainWindow;
}

namespace layout {

using platform::ui::Button;
using platform::ui::Image;
using platform::ui::Label;
using platform::ui::PictureBox;

// Where every screen's panel sits inside the main window until the full
// layouts place them: one rectangle, in twips, shared by all screens.
inline constexpr platform::ui::Rect kScreenPanel{2900, 1020, 9100, 7100};
inline void PlaceScreenPanel(platform::ui::Control& panel) {
  panel.Move(kScreenPanel.left, kScreenPanel.top, kScreenPanel.width, kScreenPanel.height);
}

class Layout {
 public:
  explicit Layout(app::MainWindow& w);
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  Button& AllWordDownCommand;
  Button& AllWordUpCommand;
  Image& AllWordVScrollImage;
  Button& DownCommand;
  Button& UpCommand;
  Image& VScrollImage;
  PictureBox& MiniSwitchStrip;

  void SetVScroll();
  // The maximised layout (the MaxCommand button): the window fills the
  // screen and WindowMaxState becomes "1".
  void SetMaxWindow();
  void SetMoreImagePos();
  void SetOptionPicture();
  void SetChineseLabel();

 private:
  app::MainWindow& w_;
};

}  // namespace layout
