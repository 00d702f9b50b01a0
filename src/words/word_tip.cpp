/*
 * Shows the word card's word, phonetic and meaning in a small borderless window beside the mouse
 * pointer. The constructor lays the labels out in unscaled twips; the first Touch loads the
 * window, and Form_Load then scales it by DpiRatio. Fill, ShowAsItWas and Park therefore all begin
 * with Touch, so that they work on a window already at its final scale. Gaps and offsets used
 * after that are multiplied by the same ratio.
 */
#include "words/word_tip.h"

#include "app/main_window.h"
#include "app/screen_scale.h"
#include "platform/host.h"
#include "platform/runtime/resume_next.h"

namespace words {
namespace {

using platform::ui::BackStyle;
using platform::ui::Font;
using platform::ui::Label;

constexpr double kGap = 60;        // between the labels and after the last
constexpr double kPointerGap = 150;
constexpr double kParkedTop = -480;
// The system's tooltip background colour.
constexpr platform::ui::Color kInfoBackground = 0x80000018;

Label& Part(Label& l, double left, double top, const Font& font) {
  l.setAutoSize(true);
  l.setBackStyle(BackStyle::Transparent);
  l.Move(left, top);
  l.setFont(font);
  l.setVisible(true);
  return l;
}

}  // namespace

WordTip::WordTip(app::MainWindow& w)
    : Form(u"Form3"),
      Label1(add<Label>(u"Label1")),
      Label2(add<Label>(u"Label2")),
      Label3(add<Label>(u"Label3")),
      Shape1(add<platform::ui::Shape>(u"Shape1")),
      w_(w) {
  setBorderStyle(0);
  setShowInTaskbar(false);
  setBackColor(kInfoBackground);
  Move(0, 0, 8265, 390);
  Shape1.Move(0, 0, 8265, 390);
  Shape1.setBorderColor(platform::ui::RGB(64, 64, 64));
  Part(Label1, 135, 45, {u"宋体", 12});
  Part(Label2, 0, 75, {u"pron", 9.75, true});
  Part(Label3, 0, 105, {u"新宋体", 9});
  onForm().Load = [this] { Form_Load(); };
}

void WordTip::Form_Load() {
  setAlwaysOnTop(true);
  Label1.setFontName(u"Times New Roman");
  platform::rt::ResumeNext rn;
  // These cases keep the constructor's sizes: no DPI value, the standard 96, or a ratio that would
  // change nothing.
  if (w_.DPI == 0 || w_.DPI == 96 || w_.DpiRatio == 1) return;
  rn([&] { app::ScaleWindow(*this, w_.DpiRatio); });
}

void WordTip::Touch() {
  Load();
}

void WordTip::Fill() {
  Touch();
  const double r = w_.DpiRatio;
  const auto& card = w_.words.card;
  Label1.setCaption(card.WordEnglishTextLabel.Caption());
  Label2.setCaption(u"[" + card.WordPronTextLabel.Caption() + u"]");
  Label3.setCaption(card.WordChineseTextLabel.Caption());
  // The captions must be set before this, because each auto-sized label's width places the next
  // one. At ratio 1, a word 600 wide at 135 puts the phonetic at 135 + 600 + 60 = 795.
  Label2.setLeft(Label1.Left() + Label1.Width() + kGap * r);
  Label3.setLeft(Label2.Left() + Label2.Width() + kGap * r);
  setWidth(Label3.Left() + Label3.Width() + kGap * r);
  Shape1.Move(Shape1.Left(), Shape1.Top(), Width(), Height());

  platform::Host* host = platform::CurrentHost();
  // Without a host the texts and the width are still updated; only the placing is left out.
  if (!host) return;
  // The pointer in twips, as the host gives it; only the right edge is kept
  // on the screen.
  const platform::ui::Point at = host->CursorPos();
  const double screenWidth = host->Screen().width;
  double left = at.x + kPointerGap * r;
  // With a screen 15360 wide, a window 3000 wide and the pointer at 13000, left is 13150; the
  // right edge would be 16150, so left becomes 12360.
  if (left + Width() > screenWidth) left = screenWidth - Width();
  Move(left, at.y + kPointerGap * r, Width(), Height());
}

void WordTip::FillAndShow() {
  Fill();
  ShowAsItWas();
}

void WordTip::ShowAsItWas() {
  Touch();
  Show(&w_.Form1);
}

void WordTip::Park() {
  Touch();
  // At ratio 1 the window is 390 high, so a top of -480 puts its bottom edge at -90, just above
  // the screen.
  setTop(kParkedTop * w_.DpiRatio);
}

}  // namespace words
