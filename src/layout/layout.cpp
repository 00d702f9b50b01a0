#include "layout/layout.h"

#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "platform/runtime/resume_next.h"

#include <algorithm>

namespace layout {

namespace mk = lesson::make;
using platform::ui::Rect;

Layout::Layout(app::MainWindow& w)
    : AllWordDownCommand(mk::One<Button>(w.Form1, u"AllWordDownCommand", nullptr, false)),
      AllWordUpCommand(mk::One<Button>(w.Form1, u"AllWordUpCommand", nullptr, false)),
      AllWordVScrollImage(mk::One<Image>(w.Form1, u"AllWordVScrollImage", nullptr, false)),
      DownCommand(mk::One<Button>(w.Form1, u"DownCommand", nullptr, false)),
      UpCommand(mk::One<Button>(w.Form1, u"UpCommand", nullptr, false)),
      VScrollImage(mk::One<Image>(w.Form1, u"VScrollImage", nullptr, false)),
      MiniSwitchStrip(mk::One<PictureBox>(w.Form1, u"MiniSwitchStrip", nullptr, false)),
      MaxCommand(mk::One<Button>(w.Form1, u"MaxCommand")),
      NormalCommand(mk::One<Button>(w.Form1, u"NormalCommand", nullptr, false)),
      MiniCommand(mk::One<Button>(w.Form1, u"MiniCommand")),
      FaceImage(mk::Array<Image>(w.Form1, u"FaceImage")),
      Image6(mk::Array<Image>(w.Form1, u"Image6")),
      w_(w) {
  // The title buttons, 375 wide and 285 high, flush against each other at
  // the window's right edge; the close button is made by the start-up.
  Button& exit = mk::One<Button>(w.Form1, u"ExitCommand");
  exit.Move(12090 - 375, 0, 375, 285);
  MaxCommand.Move(exit.Left() - 375, 0, 375, 285);
  NormalCommand.Move(MaxCommand.Left(), 0, 375, 285);
  MiniCommand.Move(MaxCommand.Left() - 375, 0, 375, 285);
  exit.setCaption(u"×");
  MaxCommand.setCaption(u"□");
  NormalCommand.setCaption(u"❐");
  MiniCommand.setCaption(u"－");
  MaxCommand.setToolTipText(u"最大化");
  NormalCommand.setToolTipText(u"还原");
  MiniCommand.setToolTipText(u"最小化");
  MaxCommand.on().Click = [this](int) { SetMaxWindow(); };
  NormalCommand.on().Click = [this](int) { NormalCommand_Click(); };
  MiniCommand.on().Click = [this](int) { MiniCommand_Click(); };
  FaceImage[0].Move(10680, 0, 1380, 1050);
  FaceImage[0].setVisible(true);
  FaceImage.on().DblClick = [this](int) { TitleDblClick(); };
  Image6[0].Move(2760, 7020, 330, 1035);
  Image6[0].setVisible(true);
  // Only the filler of the title bar toggles; the other icons do nothing.
  auto& icons = w.screens.IconImage;
  auto previous = icons.on().DblClick;
  icons.on().DblClick = [this, previous](int i) {
    if (i == 20)
      TitleDblClick();
    else if (previous)
      previous(i);
  };
  // A double-click on the bare window toggles the layouts as well.
  w.Form1.on().DblClick = [this](int) { TitleDblClick(); };
  // The two views and their contents take their designed places.
  for (PictureBox* view : {&w.drills.TextPicture, &w.reading.AllWordTextPicture})
    view->Move(kTextView.left, kTextView.top, kTextView.width, kTextView.height);
  for (PictureBox* content : {&w.drills.MainPicture, &w.reading.AllWordMainPicture})
    content->Move(0, 0, kTextView.width - 300, kTextView.height);
  w.lessons.TreeView1.Move(15, 1020, 2970, w.lessons.TreeView1.Height());
}

Rect DesignPlace(const platform::Str& name) {
  struct Place {
    const char16_t* name;
    Rect rect;
  };
  static const Place kPlaces[] = {
      {u"TextModePicture", {3030, 1020, 9045, 7065}},  {u"AllWordModePicture", {3030, 1020, 9045, 7065}},
      {u"VideoModePicture", {3000, 1020, 9075, 7065}}, {u"WriteModePicture", {3045, 1020, 8985, 6990}},
  };
  for (const Place& p : kPlaces)
    if (name == p.name) return p.rect;
  return kScreenPanel;
}

void PlaceScreenPanel(platform::ui::Control& panel) {
  const Rect r = DesignPlace(panel.Name());
  panel.Move(r.left, r.top, r.width, r.height);
}

void Layout::SetVScroll() {
  auto& icons = w_.screens.IconImage;
  const bool all = w_.reading.AllWordMainPicture.Height() > w_.reading.AllWordTextPicture.Height();
  for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
           &AllWordDownCommand, &AllWordUpCommand, &w_.reading.AllWordMoveImage, &AllWordVScrollImage})
    c->setVisible(all);
  mk::El(icons, 9).setVisible(!all);
  mk::El(icons, 10).setVisible(!all);
  // Content that fits its view stands at its top with the thumb at its
  // upper stop: a content left scrolled under a hidden bar could never be
  // brought back to its first line.
  if (!all) {
    w_.reading.AllWordMainPicture.setTop(0);
    w_.reading.AllWordMoveImage.setTop(255 * w_.DpiRatio);
  }
  const bool text = w_.drills.MainPicture.Height() > w_.drills.TextPicture.Height();
  for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
           &DownCommand, &UpCommand, &w_.drills.MoveImage, &VScrollImage})
    c->setVisible(text);
  mk::El(icons, 12).setVisible(!text);
  mk::El(icons, 11).setVisible(!text);
  if (!text) {
    w_.drills.MainPicture.setTop(0);
    w_.drills.MoveImage.setTop(255 * w_.DpiRatio);
  }
}

void Layout::SetMaxWindow() {
  platform::rt::ResumeNext rn;
  rn([&] { MaxCommand.setVisible(false); });
  rn([&] { NormalCommand.setVisible(true); });
  rn([&] { w_.Form1.setWindowState(platform::ui::WindowState::Maximized); });
  rn([&] { w_.playerWindows.SetBookTreeView(); });
  rn([&] {
    if (auto* panel = w_.Form1.findAs<PictureBox>(u"AllWordModePicture"))
      w_.screens.L1(51).setHeight(std::max(0.0, panel->Height() - 30 * w_.DpiRatio));
  });
  rn([&] { w_.WindowMaxState = u"1"; });
}

void Layout::SetMoreImagePos() {
  const auto& shape = w_.screens.ModeShape[9];
  w_.screens.Image10[4].setLeft(shape.Left() + shape.Width() - 685 * w_.DpiRatio);
}

void Layout::SetOptionPicture() {
  // The strip holds the way into the mini window, except while it shows.
  if (MiniSwitchStrip.Width() == 0) MiniSwitchStrip.Move(MiniSwitchStrip.Left(), 60, 900, 300);
  MiniSwitchStrip.setVisible(w_.ModeIndex != 12);
}

void Layout::SetChineseLabel() {
  auto& s = w_.screens;
  const Label& sen = w_.reading.SenChineseLabel;
  auto over = [](Label& l, const Label& ref, double top) { l.Move(ref.Left(), top, ref.Width(), ref.Height()); };
  for (int i : {114, 116, 117, 118, 119, 122}) over(s.L1(i), sen, sen.Top());
  over(s.L1(115), sen, w_.dictation.WriteWordChineseLabel.Top());
  double orderTop = sen.Top();
  const auto& buttons = w_.drills.ShowClickLabel;
  const int last = w_.LetterWordCount;
  if (buttons.Exists(last)) orderTop = buttons[last].Top() + buttons[last].Height() + 150 * w_.DpiRatio;
  over(s.L1(120), sen, orderTop);
  over(s.L1(121), sen, orderTop);
  over(s.L1(151), w_.drills.VoiceChineseTextLabel, w_.drills.VoiceChineseTextLabel.Top());
}

}  // namespace layout
