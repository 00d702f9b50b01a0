#include "layout/layout.h"

#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "platform/runtime/resume_next.h"

#include <algorithm>

namespace layout {

namespace mk = lesson::make;

Layout::Layout(app::MainWindow& w)
    : AllWordDownCommand(mk::One<Button>(w.Form1, u"AllWordDownCommand", nullptr, false)),
      AllWordUpCommand(mk::One<Button>(w.Form1, u"AllWordUpCommand", nullptr, false)),
      AllWordVScrollImage(mk::One<Image>(w.Form1, u"AllWordVScrollImage", nullptr, false)),
      DownCommand(mk::One<Button>(w.Form1, u"DownCommand", nullptr, false)),
      UpCommand(mk::One<Button>(w.Form1, u"UpCommand", nullptr, false)),
      VScrollImage(mk::One<Image>(w.Form1, u"VScrollImage", nullptr, false)),
      MiniSwitchStrip(mk::One<PictureBox>(w.Form1, u"MiniSwitchStrip", nullptr, false)),
      w_(w) {}

void Layout::SetVScroll() {
  auto& icons = w_.screens.IconImage;
  const bool all = w_.reading.AllWordMainPicture.Height() > w_.reading.AllWordTextPicture.Height();
  for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
           &AllWordDownCommand, &AllWordUpCommand, &w_.reading.AllWordMoveImage, &AllWordVScrollImage})
    c->setVisible(all);
  mk::El(icons, 9).setVisible(!all);
  mk::El(icons, 10).setVisible(!all);
  const bool text = w_.drills.MainPicture.Height() > w_.drills.TextPicture.Height();
  for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
           &DownCommand, &UpCommand, &w_.drills.MoveImage, &VScrollImage})
    c->setVisible(text);
  mk::El(icons, 12).setVisible(!text);
  mk::El(icons, 11).setVisible(!text);
}

void Layout::SetMaxWindow() {
  platform::rt::ResumeNext rn;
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
  // The strip belongs to the mini window; it is sized when that window shows.
  MiniSwitchStrip.setVisible(false);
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
