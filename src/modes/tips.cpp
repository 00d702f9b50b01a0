#include "modes/tips.h"

#include <algorithm>

#include "app/main_window.h"
#include "lesson/controls_make.h"

namespace modes {

namespace {

namespace mk = lesson::make;
using platform::ui::Label;
using platform::ui::PictureBox;

constexpr int kLastSenLink = 127, kLastSenHereLink = 128, kTooltipText = 56;
constexpr int kVideoSenTooltip = 36;  // Picture7 element
constexpr int kTipHideTimer = 7;      // Timer25 element
constexpr int kLinkPointer = 99;      // the program's hand

Label& InTip(Label& l, PictureBox& tip, const platform::Str& caption, platform::ui::Rect r,
             platform::ui::Color fore) {
  l.setContainer(tip);
  l.setCaption(caption);
  l.Move(r.left, r.top, r.width, r.height);
  l.setForeColor(fore);
  l.setVisible(true);
  return l;
}

Label& NoticeLabel(app::MainWindow& w) {
  PictureBox& notice = w.screens.FirstSenNotice();
  Label& l = mk::One<Label>(w.Form1, u"FirstSenNoticeLabel", &notice);
  l.setAutoSize(true);
  l.setCaption(u"当前已是第1句");
  mk::At(l, 75, 45);
  // The notice is as large as its text and the space around it.
  notice.FitTo(l, l.Left() * 2, l.Top() * 2);
  notice.setBackColor(platform::ui::RGB(255, 255, 255));
  notice.setVisible(false);
  return l;
}

}  // namespace

Tips::Tips(app::MainWindow& w)
    : FirstSenNoticeLabel(NoticeLabel(w)),
      LastSenLink(InTip(w.screens.L1(kLastSenLink), w.screens.LastSenTip(), u"点击    或按Home键返回首句",
                        {45, 45, 2340, 180}, platform::ui::RGB(26, 26, 26))),
      LastSenHereLink(InTip(w.screens.L1(kLastSenHereLink), w.screens.LastSenTip(), u"这里", {405, 45, 360, 180},
                            platform::ui::RGB(0, 0, 64))),
      w_(w) {
  PictureBox& tip = w.screens.LastSenTip();
  tip.Move(4335, 1460, 2460, 285);
  tip.setBackColor(platform::ui::RGB(255, 255, 255));
  tip.setVisible(false);
  // The text's row is as high as its font makes it, and the tip holds it
  // with the same space below as above; never narrower than designed.
  LastSenLink.setAutoSize(true);
  tip.FitTo(LastSenLink, std::max(tip.Width() - LastSenLink.Width(), LastSenLink.Left() * 2),
            LastSenLink.Top() * 2);
  // The link word lies over the blank of the text, after what comes before
  // the blank as the text's font sets it, and takes the clicks there.
  LastSenHereLink.setAutoSize(true);
  LastSenHereLink.setCaption(u"点击");
  const double blank = LastSenHereLink.Width();
  LastSenHereLink.setCaption(u"这里");
  mk::At(LastSenHereLink, LastSenLink.Left() + blank, LastSenLink.Top());
  LastSenHereLink.setMousePointer(kLinkPointer);
  // Drawn on the tip's own white, over the blank: nothing of the text under
  // it to cover.
  LastSenHereLink.setBackStyle(platform::ui::BackStyle::Transparent);
  LastSenHereLink.ZOrder(0);
  w.screens.Label1.on().MouseMove = [this](int i, int, int, double, double) { Label1_MouseMove(i); };
  WireHoverTips();
}

void Tips::WireHoverTips() {
  using platform::ui::ControlArray;
  auto show = [this](int, int, int, double, double) { ShowLastSenTip(); };
  auto hide = [this](int, int, int, double, double) { HideLastSenTip(); };
  // Only the lesson-end element of a button bar shows the tip.
  auto showOnFirst = [this](int i, int, int, double, double) {
    if (i == 0) ShowLastSenTip();
  };
  w_.reading.SenBegainCommand.on().MouseMove = show;
  w_.drills.Command6.on().MouseMove = show;
  w_.dictation.BackModeCommand.on().MouseMove = showOnFirst;
  w_.drills.OrderModeCommand.on().MouseMove = showOnFirst;
  w_.dictation.WriteCommand.on().MouseMove = showOnFirst;
  w_.dictation.WriteModeCommand.on().MouseMove = [this](int i, int, int, double, double) {
    if (i == 3) ShowLastSenTip();  // free spelling's "下一课"
  };
  w_.reading.SenModePicture.on().MouseMove = [this](int, int, int, double, double) {
    if (w_.abRepeat.ABReadTip.Visible()) w_.abRepeat.ABReadTip.setVisible(false);
    HideLastSenTip();
  };
  for (PictureBox* c : {&w_.dictation.BackModePicture, &w_.drills.ClickWordModePicture,
                        &w_.drills.CurrentWordModePicture, &w_.drills.OrderModePicture})
    c->on().MouseMove = hide;
  for (ControlArray<Label>* labels : {&w_.reading.SenWordLabel, &w_.dictation.BackLabel, &w_.drills.ClickWordLabel,
                                      &w_.drills.CurrentWordSenLabel, &w_.drills.OrderLabel,
                                      &w_.drills.RecordWordLabel})
    labels->on().MouseMove = hide;
}

void Tips::ShowLastSenTip(bool countDown) {
  // The tip stands in the window, where the screens' panels lie: it shows
  // in front of them.
  PictureBox& tip = w_.screens.LastSenTip();
  tip.ZOrder(0);
  tip.setVisible(true);
  if (countDown) w_.dictation.Timer25[kTipHideTimer].setEnabled(true);
}

void Tips::HideLastSenTip() {
  PictureBox& tip = w_.screens.LastSenTip();
  if (tip.Visible() && !w_.dictation.Timer25[kTipHideTimer].Enabled()) tip.setVisible(false);
}

void Tips::PlaceFirstSenNotice(const platform::ui::Control& by) {
  platform::ui::Container* bar = by.Parent();
  if (bar == nullptr) return;
  PictureBox& notice = w_.screens.FirstSenNotice();
  notice.setContainer(*bar);
  // Left on the button, but never past the bar's right end.
  const double left = std::max(0.0, std::min(by.Left(), bar->ScaleWidth() - notice.Width()));
  mk::At(notice, left, by.Top() + (by.Height() - notice.Height()) / 2);
  notice.ZOrder(0);
}

void Tips::Label1_MouseMove(int index) {
  if (index == kLastSenLink || index == kLastSenHereLink) {
    // Held: the pointer is on the tip, so it stays until the pointer moves on.
    w_.dictation.Timer25[kTipHideTimer].setEnabled(false);
  } else if (index == kTooltipText) {
    // The strip's tooltip never stays under the pointer.
    PictureBox& tooltip = w_.screens.P7(kVideoSenTooltip);
    if (tooltip.Visible()) tooltip.setVisible(false);
  }
}

}  // namespace modes
