// The real-window check itself, on a small window made for it on a real X
// server: each kind of fault is told, by the control that has it, and the
// cases that are meant to be so pass (a sound caption, a covered word, a
// label scrolled partly out of its view, a design case). The pixel checks
// are tried on a doctored screenshot as well: a caption wiped out, a
// covered word given ink.
#include "screen_check.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../event_loop.h"
#include "probe_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "qt/qt_host.h"

namespace programtest {
namespace {

using namespace platform::ui;
using hosttest::Pump;

class ScreenCheck : public ProbeWindow {
 protected:
  Label& Caption(const char16_t* name, double left, double top, double width, double height, Container* in = nullptr) {
    Label& l = probe->add<Label>(name, in);
    l.setCaption(u"Word");
    l.setFont({u"Liberation Serif", 12});
    l.setForeColor(kBlack);
    l.setBackColor(kWhite);
    l.Move(left, top, width, height);
    return l;
  }
  std::vector<std::string> Told(const QImage& shot, std::span<const DesignCase> design = {}) {
    std::vector<std::string> out;
    for (const ScreenFault& f : CheckScreen(*host, *probe, shot, design)) out.push_back(f.control + " " + f.check);
    std::sort(out.begin(), out.end());
    return out;
  }
  QRect InWindow(const Control& c) {
    const QWidget* w = host->widgetOf(c);
    return QRect(w->mapTo(host->widgetOf(*probe), QPoint(0, 0)), w->size());
  }

};

TEST_F(ScreenCheck, EachFaultIsToldByItsControlAndTheCasesMeantSoPass) {
  // Created first, so on top of "Under", which it hides.
  auto& lid = probe->add<PictureBox>(u"Lid");
  lid.Move(150, 900, 1500, 450);
  Caption(u"Sound", 150, 150, 1500, 450);
  Caption(u"Flat", 150, 700, 1500, 0);  // a width and no height: an empty box
  Caption(u"Under", 300, 900, 1500, 450);
  Caption(u"Past", 5400, 150, 1500, 450);  // past the window's right edge
  // A fixed box cuts its label's letters; a view that scrolls its content
  // may.
  auto& box = probe->add<PictureBox>(u"Box");
  box.Move(150, 1500, 1500, 150);
  Caption(u"Cut", 0, 0, 1200, 450, &box);
  auto& view = probe->add<PictureBox>(u"View");
  view.Move(1800, 1500, 1500, 600);
  auto& content = probe->add<PictureBox>(u"Content", &view);
  content.Move(0, -300, 1500, 3000);
  Caption(u"Scrolled", 0, 150, 1200, 450, &content);
  // A banner shown as a bare line, and the text of one shown with no height.
  auto& banner = probe->add<PictureBox>(u"Banner");
  banner.Move(3600, 900, 1500, 0);
  auto& shut = probe->add<PictureBox>(u"Shut");
  shut.Move(3600, 1200, 1500, 0);
  Caption(u"Lost", 0, 0, 1200, 450, &shut);
  // A covered word: white on a white page, above it.
  Label& hidden = Caption(u"Hidden", 300, 2700, 1200, 450);
  hidden.setForeColor(kWhite);
  hidden.setBackStyle(BackStyle::Transparent);
  auto& page = probe->add<Shape>(u"Page");
  page.setFillStyle(0);
  page.setFillColor(kWhite);
  page.Move(150, 2550, 3000, 900);
  probe->Show();
  Pump(400);
  const QImage shot = GrabWindow(*host, *probe);
  ASSERT_FALSE(shot.isNull());

  EXPECT_EQ(Told(shot), (std::vector<std::string>{"Banner empty", "Cut clipped", "Flat empty", "Lost clipped",
                                                  "Past outside", "Shut empty", "Under covered"}));
  const DesignCase lidOverUnder[] = {{"lid over its caption", "always", "Under", "covered", "Lid"},
                                     {"closed banner", "always", "Banner", "empty", "*"},
                                     {"closed panel", "always", "Shut", "empty", "*"},
                                     {"closed panel's caption", "always", "Lost", "clipped", "*"}};
  EXPECT_EQ(Told(shot, lidOverUnder), (std::vector<std::string>{"Cut clipped", "Flat empty", "Past outside"}));

  // The pixels: the sound caption wiped out is an empty box; the covered
  // word given a stroke of ink can be read.
  QImage doctored = shot.copy();
  {
    QPainter p(&doctored);
    p.fillRect(InWindow(*probe->find(u"Sound")), Qt::white);
    p.fillRect(InWindow(hidden).adjusted(4, 4, -20, -8), Qt::black);
  }
  EXPECT_EQ(Told(doctored, lidOverUnder),
            (std::vector<std::string>{"Cut clipped", "Flat empty", "Hidden readable", "Past outside", "Sound empty"}));
}

// What a panel, a picture or a caption can be in the model and not on the
// screen: a clicked image or button with no picture, a panel never sized, a
// panel under a sibling, a link under another control, letters the colour
// of the ground they run onto, rows a label or a rich-text box has no room
// for.
TEST_F(ScreenCheck, WhatTheModelShowsAndTheScreenDoesNotIsTold) {
  const auto click = [](int) {};
  // Created first, so on top of "Buried" and of "Link".
  auto& cover = probe->add<PictureBox>(u"Cover");
  cover.Move(3300, 150, 1500, 900);
  // A speaker with no picture; a button with neither caption nor picture.
  auto& icon = probe->add<Image>(u"Icon");
  icon.Move(150, 150, 300, 300);
  icon.on().Click = click;
  auto& bare = probe->add<Button>(u"Bare");
  bare.Move(600, 150, 375, 375);
  bare.on().Click = click;
  // A panel shown and never sized, holding a caption.
  auto& hollow = probe->add<PictureBox>(u"Hollow");
  hollow.Move(1200, 150, 0, 0);
  Caption(u"Held", 0, 0, 900, 300, &hollow);
  // A panel under the cover, holding a plain square, and a link under it.
  auto& buried = probe->add<PictureBox>(u"Buried");
  buried.Move(3450, 300, 1200, 600);
  auto& square = probe->add<Shape>(u"Square", &buried);
  square.Move(150, 150, 300, 300);
  auto& link = probe->add<Label>(u"Link");
  link.Move(3450, 150, 300, 150);
  link.setMousePointer(99);
  link.on().Click = click;
  // White letters set on a dark band that ends above their tails.
  auto& band = probe->add<Shape>(u"Band");
  band.setFillStyle(0);
  band.setFillColor(kBlack);
  band.Move(150, 1650, 3000, 225);
  Label& runoff = Caption(u"Runoff", 300, 1650, 1500, 300);
  runoff.setCaption(u"Typography");
  runoff.setForeColor(kWhite);
  runoff.setBackStyle(BackStyle::Transparent);
  runoff.ZOrder(0);
  // Three rows of words in a label one row high, three lines in a rich-text
  // box of one.
  Label& rows = Caption(u"Rows", 150, 2400, 900, 300);
  rows.setCaption(u"Word word word word word word");
  rows.setWordWrap(true);
  auto& rich = probe->add<RichTextBox>(u"Rich");
  rich.setFont({u"Liberation Serif", 12});
  rich.setMultiLine(true);
  rich.Move(1500, 2400, 2400, 330);
  rich.setText(u"one\r\ntwo\r\nthree");
  probe->Show();
  Pump(400);
  const QImage shot = GrabWindow(*host, *probe);
  ASSERT_FALSE(shot.isNull());

  // (What the unsized panel holds is told as well: nothing of it is seen.)
  EXPECT_EQ(Told(shot),
            (std::vector<std::string>{"Bare blank", "Buried covered", "Held clipped", "Hollow unsized", "Icon blank",
                                      "Link covered", "Rich cut", "Rows cut", "Runoff unreadable"}));
}

// A caption on one row, judged by its ink against its frame, whatever its
// script: given its full width each is whole; given too little, the frame
// cuts it ("选择发音引擎" shows as "选择") and it is told, as are a button's
// caption wrapped to a row it has no room for, a check box's and an option
// button's text past their edge, and a frame's title.
TEST_F(ScreenCheck, ACaptionCutByItsFrameIsToldInEveryScriptAndKind) {
  struct Case {
    const char16_t* name;
    Kind kind;
    const char16_t* caption;
    bool cut;
  };
  const Case cases[] = {
      {u"ChineseWhole", Kind::Label, u"选择发音引擎", false},
      {u"ChineseCut", Kind::Label, u"选择发音引擎", true},
      {u"PhraseWhole", Kind::Label, u"Play it again", false},
      {u"PhraseCut", Kind::Label, u"Play it again", true},
      {u"ButtonWhole", Kind::Button, u"上一句", false},
      {u"ButtonCut", Kind::Button, u"自动跳转下一课", true},
      {u"CheckWhole", Kind::CheckBox, u"显示中文", false},
      {u"CheckCut", Kind::CheckBox, u"显示中文翻译", true},
      {u"OptionWhole", Kind::OptionButton, u"备用引擎", false},
      {u"OptionCut", Kind::OptionButton, u"默认引擎", true},
  };
  const Font font{u"宋体", 12};
  double top = 150;
  for (const Case& k : cases) {
    const double room = host->MeasureText(font, k.caption, 0).width;
    // A check box's and an option button's mark takes about a row's width.
    const double mark = k.kind == Kind::CheckBox || k.kind == Kind::OptionButton ? 450 : 0;
    const double width = (k.cut ? room * 0.45 : room + 240) + mark;
    Control* c = nullptr;
    switch (k.kind) {
      case Kind::Label: c = &probe->add<Label>(k.name); break;
      case Kind::Button: c = &probe->add<Button>(k.name); break;
      case Kind::CheckBox: c = &probe->add<CheckBox>(k.name); break;
      default: c = &probe->add<OptionButton>(k.name); break;
    }
    c->setCaption(k.caption);
    c->setFont(font);
    c->Move(k.cut ? 3000 : 150, top, width, 360);
    if (k.cut) top += 390;
  }
  // A frame whose title its width cuts.
  auto& frame = probe->add<Frame>(u"FrameCut");
  frame.setCaption(u"发音引擎");
  frame.setFont(font);
  frame.Move(150, 3000, 600, 900);
  probe->Show();
  Pump(400);
  const QImage shot = GrabWindow(*host, *probe);
  ASSERT_FALSE(shot.isNull());

  // The whole captions pass every check; each cut one is told as cut (a
  // label may be told unreadable besides: its letters end at its edge).
  std::vector<std::string> cut, told;
  for (const Case& k : cases)
    if (k.cut) cut.push_back(platform::ToUtf8(k.name) + " cut");
  cut.push_back("FrameCut cut");
  std::sort(cut.begin(), cut.end());
  for (const std::string& t : Told(shot)) {
    EXPECT_EQ(t.find("Whole"), std::string::npos) << t;
    if (t.ends_with(" cut")) told.push_back(t);
  }
  EXPECT_EQ(told, cut);
}

}  // namespace
}  // namespace programtest
