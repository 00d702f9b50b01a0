#include "layout/layout.h"

#include "app/main_window.h"
#include "layout/frame_pieces.h"
#include "layout/normal_layout.h"
#include "layout/scroll_pictures.h"
#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "platform/host.h"
#include "platform/runtime/resume_next.h"
#include "platform/system/files.h"

#include <algorithm>
#include <span>
#include <tuple>
#include <utility>

namespace layout {

namespace screen = app::screen;

namespace mk = lesson::make;
using platform::ui::Image;
using platform::ui::Rect;

namespace {

// Each text view carries its own scroll bar at its right edge: the track,
// the two buttons and the thumb while the content is taller than the view,
// else the two pieces of a plain bar. The track and the long piece are far
// taller than the view, which clips them; the layouts move the parts
// within their view and never change a size.
struct BarPart {
  platform::ui::Control* part;
  Rect place;
};

// The bar's faces are the program folder's pictures. Without them the
// buttons carry arrow signs and the thumb, the track and the plain bar are
// plain faces, so a learner still sees a bar to drag.
void DressScrollBar(platform::ui::Button& up, platform::ui::Button& down, Image& thumb, Image& track,
                    std::initializer_list<Image*> plain) {
  using platform::ui::RGB;
  for (auto [button, file, sign] : {std::tuple{&up, kScrollUpPicture, u"▲"}, {&down, kScrollDownPicture, u"▼"}}) {
    const bool there = platform::sys::FileExists(file);
    button->setPicture(there ? file : u"");
    button->setCaption(there ? u"" : sign);
  }
  auto dress = [](Image& part, const char16_t* file, platform::ui::Color face) {
    part.setStretch(true);
    part.setBackColor(face);
    part.setPlain(true);
    part.setPicture(platform::sys::FileExists(file) ? file : u"");
  };
  dress(thumb, kScrollThumbPicture, RGB(180, 198, 220));
  dress(track, kScrollTrackPicture, RGB(238, 242, 247));
  for (Image* piece : plain) dress(*piece, kScrollPlainPicture, RGB(238, 242, 247));
}

void PlaceScrollBars(app::MainWindow& w, Layout& l) {
  auto& icons = w.screens.IconImage;
  const BarPart masking[] = {
      {&icons.Ensure(12), {8595, 0, 255, 21000}},    {&icons.Ensure(11), {8595, 5430, 255, 765}},
      {&l.VScrollImage, {8595, -75, 270, 21000}},    {&l.UpCommand, {8610, 0, 240, 255}},
      {&l.DownCommand, {8610, 5940, 240, 255}},      {&w.drills.MoveImage, {8610, 255, 240, 555}},
  };
  const BarPart whole[] = {
      {&icons.Ensure(9), {8595, 0, 255, 21000}},     {&icons.Ensure(10), {8595, 5430, 255, 765}},
      {&l.AllWordVScrollImage, {8595, -15, 270, 21000}}, {&l.AllWordUpCommand, {8610, 0, 240, 255}},
      {&l.AllWordDownCommand, {8610, 5940, 240, 255}},   {&w.reading.AllWordMoveImage, {8610, 255, 240, 555}},
  };
  auto place = [](PictureBox& view, std::span<const BarPart> parts) {
    for (const BarPart& p : parts) {
      p.part->setContainer(view);
      p.part->Move(p.place.left, p.place.top, p.place.width, p.place.height);
    }
    // The bottom piece lies over the long one, the buttons and the thumb
    // over the track.
    for (const BarPart& p : parts) p.part->ZOrder(0);
  };
  place(w.drills.TextPicture, masking);
  place(w.reading.AllWordTextPicture, whole);
  DressScrollBar(l.UpCommand, l.DownCommand, w.drills.MoveImage, l.VScrollImage, {&icons.Ensure(12), &icons.Ensure(11)});
  DressScrollBar(l.AllWordUpCommand, l.AllWordDownCommand, w.reading.AllWordMoveImage, l.AllWordVScrollImage,
                 {&icons.Ensure(9), &icons.Ensure(10)});
}

}  // namespace

Layout::Layout(app::MainWindow& w)
    : AllWordDownCommand(mk::One<Button>(w.Form1, u"AllWordDownCommand", nullptr, false)),
      AllWordUpCommand(mk::One<Button>(w.Form1, u"AllWordUpCommand", nullptr, false)),
      AllWordVScrollImage(mk::One<Image>(w.Form1, u"AllWordVScrollImage", nullptr, false)),
      DownCommand(mk::One<Button>(w.Form1, u"DownCommand", nullptr, false)),
      UpCommand(mk::One<Button>(w.Form1, u"UpCommand", nullptr, false)),
      VScrollImage(mk::One<Image>(w.Form1, u"VScrollImage", nullptr, false)),
      MiniSwitchStrip(w.screens.P7(7)),
      MiniLabel(mk::One<Label>(w.Form1, u"MiniLabel", &MiniSwitchStrip)),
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
  // The rest of the frame: the bottom band, the two border lines and the
  // corners, at the normal window's edges. They lie under every other
  // control. A picture fills its piece at any scale, and a library without
  // the pictures leaves the pieces bare.
  for (const FramePiece& p : kFramePieces) {
    Image& piece = mk::Array<Image>(w.Form1, p.array).Ensure(p.index);
    piece.Move(p.place.left, p.place.top, p.place.width, p.place.height);
    piece.setStretch(true);
    if (platform::sys::FileExists(p.picture)) piece.setPicture(p.picture);
    piece.ZOrder(1);
    piece.setVisible(true);
  }
  // The bottom band runs under the screens' panels to the bottom-right
  // corner: at its design width the window's grey showed between it and
  // the corner, so that a panel's lower edge seemed to cut the band. Its
  // rows are one colour each, so the picture stretches without a seam.
  mk::Array<Image>(w.Form1, u"Image5").Ensure(0).setWidth(12090 - 375);
  MiniLabel.Move(420, 120, 360, 180);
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
  PlaceScrollBars(w, *this);
  w.lessons.TreeView1.Move(15, 1020, 2970, w.lessons.TreeView1.Height());
  // The mini-window switch: its label inside the strip. The strip stays
  // hidden while the mini window has no way in.
  MiniSwitchStrip.Move(12090 - 2390 - 90, 0, 2390, 405);
  MiniLabel.Move(420, 120, 360, 180);
  MiniLabel.setAutoSize(true);  // the longer caption shows whole
  // The cover labels lie in their own screens (SetChineseLabel places them).
  for (auto [element, mode] : {std::pair{114, 2}, {115, 4}, {116, 11}, {117, 11}, {118, 9}, {119, 9}, {120, 10},
                               {121, 10}, {151, 6}, {122, 8}})
    if (PictureBox* panel = w.screens.Panel(mode)) w.screens.L1(element).setContainer(*panel);
  WireDragging();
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

void Layout::SetMoreImagePos() {
  const auto& shape = w_.screens.ModeShape[9];
  w_.screens.Image10[4].setLeft(shape.Left() + shape.Width() - 685 * w_.DpiRatio);
}

void Layout::SetOptionPicture() {
  const double d = w_.DpiRatio;
  // The short strip fits beside the video tab of the normal window; the
  // maximised window has room for the long caption whatever the lesson.
  if (lesson::IsVideoLesson(w_.CurrentBook, w_.CurrentLesson) && w_.WindowMaxState != u"1") {
    MiniSwitchStrip.setLeft(10335 * d);
    MiniSwitchStrip.setWidth(780 * d);
    MiniLabel.setCaption(u"迷你");
  } else {
    MiniSwitchStrip.setWidth(2390 * d);
    MiniSwitchStrip.setLeft(w_.Form1.Width() - MiniSwitchStrip.Width() - 90 * d);
    MiniLabel.setCaption(u"迷你模式");
  }
  // The strip holds the way into the mini window, except while it shows.
  MiniSwitchStrip.setVisible(w_.ModeIndex != screen::kMini);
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

void Layout::LineUpFirstRows() {
  const auto& speakers = w_.reading.AllVoiceImage;
  if (!speakers.Exists(1)) return;
  const double top = speakers[1].Top();
  if (w_.drills.HornImage.Exists(1)) w_.drills.HornImage[1].setTop(top);
  if (w_.reading.SenNumLabel.Exists(1)) w_.reading.SenNumLabel[1].setTop(top - 15 * w_.DpiRatio);
}

void Layout::HideTitleTiles() {
  for (auto* tiles : {&FaceImage, &Image6})
    if (tiles->Exists(1)) (*tiles)[1].setVisible(false);
}

void ClearChineseSwitch(app::MainWindow& w) {
  // Both layouts put the counter and the switch in one row at the foot of
  // sentence study, and the switch's own place lies under the counter's
  // right-aligned text, which a click there would miss. The switch makes
  // room for the widest counter a lesson shows ("9999 / 9999") at the
  // rightmost place a sentence change gives the counter, 270 from the
  // panel's right edge, so that no counter of a later sentence or lesson
  // reaches it before the next layout.
  const platform::ui::Label& counter = w.screens.L1(9);
  Image& check = w.reading.SenChineseCheckImage;
  Label& caption = w.reading.SenShowChineseLabel;
  const double d = w.DpiRatio;
  platform::Host* host = platform::CurrentHost();
  constexpr platform::StrView kWidest = u"9999 / 9999";
  const double widest = host ? host->MeasureText(counter.font(), kWidest, 0).width
                             : platform::FallbackMeasure(counter.font(), kWidest, 0).width;
  const double counterLeft = w.reading.SenModePicture.Width() - 270 * d - widest;
  const double shift = caption.Left() + caption.Width() + 60 * d - counterLeft;
  if (!(shift > 0)) return;
  check.setLeft(check.Left() - shift);
  caption.setLeft(caption.Left() - shift);
}

}  // namespace layout
