#pragma once
// Placement helpers of the window layout that a lesson change and a sentence
// change call: the scroll controls of the two long views, a header image,
// the mini-window switch strip and the Chinese masks over their labels.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <cstdint>
#include <vector>

namespace app {
class MainWindow;
}

namespace layout {

using platform::ui::Button;
using platform::ui::Image;
using platform::ui::Label;
using platform::ui::PictureBox;

// The screens' panels as the window is designed, right of the course tree
// (Left 15, Top 1020, 2970 wide): the text family (whole text, masking) at
// Left 3030, the sentence family at 3045, the video screen at 3000, all at
// Top 1020 and as high as the normal window allows. The normal layout sets
// the same sizes again; a panel not named here keeps its place.
inline constexpr platform::ui::Rect kScreenPanel{3045, 1020, 8985, 7065};
// The view of the two long text screens, inside their panels.
inline constexpr platform::ui::Rect kTextView{60, 360, 8865, 6210};
platform::ui::Rect DesignPlace(const platform::Str& panelName);
void PlaceScreenPanel(platform::ui::Control& panel);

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
  // The top-right strip (Picture7(7)) whose label MiniLabel opens the mini
  // window; SetOptionPicture sizes it and words the label.
  PictureBox& MiniSwitchStrip;
  Label& MiniLabel;  // in the strip: opens the mini window
  // The title bar's buttons, from the right: close (startup), maximise or
  // restore (one place, one of them shown), minimise; FaceImage(0) is the
  // picture at its right end and TitleFillerImage (IconImage(20)) its filler.
  Button& MaxCommand;
  Button& NormalCommand;
  Button& MiniCommand;
  platform::ui::ControlArray<Image>& FaceImage;
  platform::ui::ControlArray<Image>& Image6;

  // The rows the last normal layout skipped (a control that is not there,
  // or a call that failed), as stage × 1000 + row number.
  std::vector<int> skippedRows;

  // The restore (the NormalCommand button): the normal layout in five
  // stages, every screen whether shown or not.
  void NormalCommand_Click();
  // Minimise: the window and the player windows go.
  void MiniCommand_Click();
  // Double-click on the title bar or the window: maximise while MaxCommand
  // shows, else restore.
  void TitleDblClick();
  void ReflowWordLabels();
  // The sentence screens laid out again in place at their texts' present
  // sizes (a new sentence level drawn): the word rows re-flowed and the
  // texts and boxes under them stacked again as the layouts stack them.
  // Nothing the learner typed, found or placed is touched.
  void RestackSentences();

  void SetVScroll();
  // The maximised layout (the MaxCommand button): the window fills the
  // screen and WindowMaxState becomes "1".
  void SetMaxWindow();
  // The taskbar's height in pixels: the screen's height less the bottom of
  // its work area (0 for a taskbar at the top or a side).
  std::int16_t GetTaskbarHeight();
  void SetMoreImagePos();
  void SetOptionPicture();
  void SetChineseLabel();
  // The first rows of the masking view and of the whole text line up with
  // the whole text's first speaker. A lesson without sentences has none.
  void LineUpFirstRows();
  // The maximised layout's first title-bar tiles hidden, once it has made
  // them.
  void HideTitleTiles();

  // Dragging (dragging.cpp). DragX, DragY: the press point of the current
  // drag, in the pressed control's coordinates. The window drags only in
  // the normal layout; the floating panels SenTimePanel, NotePanel and
  // NoteImportPanel (Picture7(20), (22), (23)) in both.
  double DragX = 0, DragY = 0;
  void DragAreaDown(double x, double y);
  void DragAreaMove(int button, double x, double y);
  void Form_MouseMove(int button, double x, double y);
  void IconImage_MouseDown(int i, int button, double x, double y);
  void Picture7_MouseDown(int i, int button, double x, double y);
  void Picture7_MouseMove(int i, int button, double x, double y);

 private:
  bool WindowDrags() const;
  // Moves the window by the pointer's offset from the press point, and the
  // player windows with it.
  void MoveWindow(double x, double y);
  void WireDragging();

  app::MainWindow& w_;
};

}  // namespace layout
