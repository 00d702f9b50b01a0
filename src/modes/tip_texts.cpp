// The one-line tips, notices and marks of the screens: each box gets its
// place among the screens' controls and the text it holds, and is as large
// as that text with a margin around it. When each shows is the business of
// the screens that use them.
#include <algorithm>
#include <tuple>

#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "modes/icon_pictures.h"
#include "modes/tips.h"
#include "platform/host.h"
#include "platform/system/files.h"

namespace modes {
namespace {

namespace mk = lesson::make;
using platform::Str;
using platform::ui::Color;
using platform::ui::Label;
using platform::ui::PictureBox;
using platform::ui::RGB;

constexpr int kLinkPointer = 99;
constexpr int kKeySenIcon = 28;  // IconImage element
constexpr int kAllRightClickTip = 16;  // Picture7 element: the whole text's Chinese balloon
constexpr double kIconTwips = 240;  // kIconPixels at 96 dots per inch

// How a box looks: its colours and where its text stands in it.
struct Look {
  Color back, fore;
  double left, top;  // of the text inside the box, twips; the same space on the other side
};
// A first-use tip: the pale yellow of a tooltip, so it stands out on the
// white pages as on the grey panels.
constexpr Look kTip{RGB(255, 255, 225), RGB(26, 26, 26), 60, 45};
// The whole text's word-click tip keeps its text where the window's design
// puts it, 15 from the box's left and 30 from its top.
constexpr Look kCanvasTip{RGB(255, 255, 225), RGB(26, 26, 26), 15, 30};
// A notice, as the first-sentence notice looks.
constexpr Look kNotice{RGB(255, 255, 255), RGB(26, 26, 26), 75, 45};
// A passed mark: green words on the page's white.
constexpr Look kMark{RGB(255, 255, 255), RGB(0, 128, 0), 30, 15};

Label& Fit(PictureBox& box, Label& text, const Str& caption, const Look& look) {
  text.setContainer(box);
  text.setAutoSize(true);
  text.setCaption(caption);
  text.setForeColor(look.fore);
  mk::At(text, look.left, look.top);
  text.setVisible(true);
  box.setBackColor(look.back);
  box.FitTo(text, look.left * 2, look.top * 2);
  return text;
}

}  // namespace

void Tips::MakeTipTexts() {
  app::MainWindow& w = w_;
  Screens& sc = w.screens;
  auto own = [&](PictureBox& box, const char16_t* name) -> Label& { return mk::One<Label>(w.Form1, name, &box); };
  auto in = [&](int element, int mode) -> PictureBox& {
    PictureBox& box = sc.P7(element);
    box.setContainer(*sc.Panel(mode));
    return box;
  };

  // The whole text: beside its Chinese switch, and on the canvas, where
  // they scroll with the text.
  Fit(in(kAllDblClickTip, 1), sc.L1(39), u"双击英语句子查看译文", kTip);
  PictureBox& canvas = w.reading.AllWordMainPicture;
  sc.P7(kAllWordClickTip).setContainer(canvas);
  Fit(sc.P7(kAllWordClickTip), sc.L1(86), u"右键点击句中单词可以查词，右键点击空白处可弹出功能菜单", kCanvasTip);
  // The Chinese balloon lies on the canvas too, under the sentence double
  // clicked, with its text where the word-click tip has its own; the words
  // come with each double click.
  PictureBox& balloon = sc.P7(kAllRightClickTip);
  balloon.setContainer(canvas);
  Fit(balloon, sc.L1(129), u"", kCanvasTip);
  PictureBox& engine = sc.P7(kEngineSwitchTip);
  engine.setContainer(canvas);
  // The link word lies over the blank in the text, after what comes before
  // the blank: the link label measures that part first.
  const Str before = u"如果不能朗读请点击";
  Label& here = sc.L1(94);
  here.setContainer(engine);
  here.setAutoSize(true);
  here.setCaption(before);
  const double blank = here.Width();
  Label& text = Fit(engine, sc.L1(93), before + u"    更换发音引擎", kTip);
  here.setCaption(u"这里");
  here.setForeColor(RGB(0, 0, 255));
  here.setFontUnderline(true);
  here.setMousePointer(kLinkPointer);
  mk::At(here, text.Left() + blank, text.Top());
  here.setVisible(true);
  here.ZOrder(0);

  // Dictation: the passed marks after the sentence, and word-order
  // dictation's first-use tips, which stand where its banners stand.
  Fit(in(kWriteSenPassedMark, 4), own(sc.P7(kWriteSenPassedMark), u"WriteSenPassedText"), u"本句已听写完成", kMark);
  Fit(in(kBackSenPassedMark, 11), own(sc.P7(kBackSenPassedMark), u"BackSenPassedText"), u"本句已听写完成", kMark);
  Fit(in(kWordClickHintTip, 4), own(sc.P7(kWordClickHintTip), u"WordClickHintText"),
      u"点击当前单词可提示，连续点击顺序提示", kTip);
  PictureBox& wrong = w.dictation.WriteWrongTip;
  Fit(wrong, own(wrong, u"WriteWrongText"), u"拼写错误，按F2可以查看输错字母（可连按），F5显示单词", kTip);
  sc.P7(kWordClickHintTip).setLeft(wrong.Left());
  // The hint button's tip: its words and width are the button's to set
  // when it shows.
  Fit(in(kHintClickTip, 4), sc.L1(91), u"连续点击顺序提示，提示完成后进入下一词", kTip);

  // Sentence study's key-sentence mark: its star on the page's own grey,
  // placed after the sentence with the passed marks.
  PictureBox& key = in(kKeySenMarker, 2);
  platform::ui::Image& star = mk::El(sc.IconImage, kKeySenIcon);
  star.setContainer(key);
  star.Move(0, 0, kIconTwips, kIconTwips);
  if (platform::sys::FileExists(kKeySenIconPicture)) star.setPicture(kKeySenIconPicture);
  star.setVisible(true);
  key.setBackColor(sc.Panel(2)->BackColor());
  key.setBorderStyle(0);
  key.Move(key.Left(), key.Top(), kIconTwips, kIconTwips);

  // The hint popup's tips lie on the window, as the popup does, under it.
  for (auto [element, name, caption] :
       {std::tuple{kFillAgainTip, u"FillAgainText", u"再次点击或直接双击将自动进行填写"},
        {kPhraseRightClickTip, u"PhraseRightClickText", u"右键点击可查看词组单词解释"}}) {
    PictureBox& box = sc.P7(element);
    if (platform::ui::Container* parent = w.hints.WordCuePicture.Parent()) box.setContainer(*parent);
    Fit(box, own(box, name), caption, kTip);
  }

  // The first-word notices answer the stand-in "上一词" where it stands, at
  // the start of their screens' bars, over the bar: right under the bar
  // their screens' texts begin.
  constexpr double kBarTop = 30, kBarHeight = 375;
  for (auto [element, mode, name] : {std::tuple{kClozeFirstWordNotice, 9, u"ClozeFirstWordText"},
                                     {kRecordFirstWordNotice, 6, u"RecordFirstWordText"}}) {
    PictureBox& box = in(element, mode);
    Fit(box, own(box, name), u"当前已是第1词", kNotice);
    mk::At(box, 15, kBarTop + (kBarHeight - box.Height()) / 2);
  }

  // A click on word-order dictation's passed mark says so and shows the
  // results; a click on reverse dictation's typing box puts the popups away.
  sc.Picture7.on().Click = [this](int i) { Picture7_Click(i); };
}

void Tips::Picture7_Click(int index) {
  if (index == kWriteSenPassedMark) {
    if (platform::Host* host = platform::CurrentHost()) host->MessageBox(u"该句已拼写完成", u"提示");
    w_.dictation.ShowResults();
  } else if (index == kBackInputBox) {
    w_.hints.WordCuePicture.setVisible(false);
    w_.words.WordPicture.setVisible(false);
  }
}

void Tips::RaiseTips() {
  Screens& sc = w_.screens;
  for (int element : {kAllDblClickTip, kWriteSenPassedMark, kBackSenPassedMark, kWordClickHintTip, kFillAgainTip,
                      kPhraseRightClickTip, kClozeFirstWordNotice, kRecordFirstWordNotice})
    sc.P7(element).ZOrder(0);
  w_.dictation.WriteWrongTip.ZOrder(0);
}

void Tips::PlaceMarks(const Label& last) {
  const double d = w_.DpiRatio;
  const PictureBox& passed = w_.screens.P7(kWriteSenPassedMark);
  const double top = last.Top() + last.Height() / 2 - passed.Height() / 2 - 15 * d;
  const double left = last.Left() + last.Width() + 30 * d;
  for (int k : {kWriteSenPassedMark, kKeySenMarker, kBackSenPassedMark}) {
    PictureBox& mark = w_.screens.P7(k);
    const platform::ui::Control* page = mark.Parent();
    if (page != nullptr && left + mark.Width() > page->Width() - 60 * d)
      mark.Move(std::max(0.0, last.Left() + last.Width() - mark.Width()), last.Top() + last.Height() + 15 * d);
    else
      mark.Move(left, top);
  }
}

void Tips::RaiseOnCanvas(PictureBox& tip) {
  // The canvas is filled again with every lesson, over the tips made before.
  tip.ZOrder(0);
  // A tip that would run past the canvas's right edge is cut off by the
  // view: it gives way to the left, as far as the canvas's left edge.
  const double width = w_.reading.AllWordMainPicture.Width();
  if (tip.Left() + tip.Width() > width) tip.setLeft(std::max(0.0, width - tip.Width()));
}

}  // namespace modes
