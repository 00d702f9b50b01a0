// The screens' shared design elements that the layouts place and no screen
// makes on its own: each screen's frame, its tip icon and tip line at the
// foot, the "更多" key-list links, and a few named labels and buttons. They
// are made once every screen's panel exists, each in its own panel, where
// a screen has not made them already.
#include <algorithm>

#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "modes/icon_pictures.h"
#include "modes/menu_window.h"
#include "platform/system/files.h"

namespace modes {
namespace {

namespace mk = lesson::make;
using platform::Str;

constexpr int kHandPointer = 99;
constexpr double kCheckSize = 195;  // twips: 13 pixels at 96 dpi

struct Caption {
  int element;
  int mode;  // the screen whose panel holds it; 0: the window
  const char16_t* text;
  double left, top;
};

// Tip lines and links; their Top is the layouts', their Left the design's.
constexpr Caption kLabels[] = {
    {38, 2, u"点击句中单词可以查词并朗读", 420, 6780},
    {41, 8, u"左键点击显示或隐藏单词，右键点击提示", 420, 6780},
    {14, 7, u"F9复读，F10英文提示，F11中文提示，回车检查", 420, 6780},
    {42, 4, u"F1词义，F2字母，F3读词，F4音标，F5单词，F6顺序提示", 420, 6780},
    {48, 9, u"F1词义，F2字母，F3读词，F4音标，F5单词，F6顺序提示", 420, 6780},
    {65, 10, u"点击乱序的的单词，将其按句子顺序排列", 420, 6780},
    {11, 6, u"当前单词：", 420, 6780},
    {150, 6, u"", 1350, 6780},  // WordKindLabel: the kind of the current word
    {8, 3, u"", 420, 6780},     // TextModeHintLabel: the masking drill's hint line
    {74, 4, u"更多", 5400, 6780},   // WriteMoreKeysLabel
    {85, 9, u"更多", 5400, 6780},   // ClozeMoreKeysLabel
    {155, 7, u"更多", 5400, 6780},  // PenMoreKeysLabel
    {50, 5, u"", 60, 60},           // a caption-less strip of the video screen
};

// The tip icon in front of each tip line, and the word-sentence link's help.
constexpr std::pair<int, int> kTipIcons[] = {{1, 2}, {0, 8}, {5, 7}, {3, 4}, {6, 9}, {8, 10}, {15, 11}, {4, 3}, {2, 6}};
constexpr int kRecordHelpIcon = 2;
// Each screen's frame.
constexpr std::pair<int, int> kFrames[] = {{3, 2}, {8, 8}, {4, 6}, {5, 4}, {7, 7}, {0, 9}, {10, 10}, {13, 11}};
// The screens whose frame is a white page: word-order dictation, free
// spelling, recall and reverse dictation.
constexpr int kWhitePages[] = {4, 7, 8, 11};

}  // namespace

void MenuWindow::MakeScreenDesign() {
  app::MainWindow& w = w_;
  Screens& sc = w.screens;
  const double line = 180;
  for (const Caption& c : kLabels) {
    const bool made = sc.Label1.Exists(c.element);
    platform::ui::Label& l = sc.L1(c.element);
    if (made && l.Parent() != &w.Form1) continue;  // the screen made it already
    if (c.mode != 0) l.setContainer(*sc.Panel(c.mode));
    l.setAutoSize(true);
    l.Move(c.left, c.top, l.Width(), line);
    if (l.Caption().empty()) l.setCaption(c.text);
    l.setVisible(true);
  }
  for (int k : {74, 85, 155}) sc.L1(k).setMousePointer(kHandPointer);
  // Every icon is loaded before any is placed: a loaded element starts in
  // the container of element 0, and element 0 is recall's own icon, which
  // goes into recall's panel below. An icon loaded after it would start
  // there, hidden, and pass for one that its screen had placed already.
  for (auto [element, mode] : kTipIcons) sc.IconImage.Ensure(element);
  for (auto [element, mode] : kTipIcons) {
    platform::ui::Image& icon = sc.IconImage.Ensure(element);
    if (icon.Parent() != &w.Form1) continue;  // the screen placed it already
    icon.setContainer(*sc.Panel(mode));
    icon.Move(150, 6735, 240, 240);
    icon.setVisible(true);
  }
  // The icons' pictures, when the library has them: element 2 is the
  // word-sentence link's help mark at the foot of its screen, the others
  // the screens' tip icons; the pencil of the link's copy box, and the
  // active tab's marker.
  auto give = [](platform::ui::Image& icon, const char16_t* picture) {
    if (icon.Picture().empty() && platform::sys::FileExists(picture)) icon.setPicture(picture);
  };
  for (auto [element, mode] : kTipIcons)
    give(sc.IconImage.Ensure(element), element == kRecordHelpIcon ? kHelpIconPicture : kTipIconPicture);
  give(w.drills.CopyEditIcon, kPencilIconPicture);
  give(sc.ActiveTabImage(), kActiveTabPicture);
  const platform::ui::Color page = sc.ModeShape.Ensure(8).FillColor();
  for (auto [element, mode] : kFrames) {
    platform::ui::Shape& frame = sc.ModeShape.Ensure(element);
    // A frame made after another screen's took element 0's screen with it.
    if (frame.Parent() != sc.Panel(mode)) frame.setContainer(*sc.Panel(mode));
    frame.Move(30, 345, frame.Width(), frame.Height());
    // The dictation screens and recall hide words by painting them in the
    // page's colour or as grey blocks: their frame is that white page, under
    // every label. The other frames are a border only.
    const bool whitePage = std::ranges::find(kWhitePages, mode) != std::end(kWhitePages);
    frame.setFillColor(page);
    frame.setFillStyle(whitePage ? 0 : 1);
    frame.setBorderColor(platform::ui::RGB(180, 199, 222));
    frame.ZOrder(1);
    frame.setVisible(true);
  }
  // On a white page the Chinese lines and their covers are drawn on the page.
  for (platform::ui::Label* l : {&w.dictation.WriteWordChineseLabel, &w.dictation.WriteSenChineseLabel,
                                 &w.drills.ClickWordChineseLabel, &sc.L1(115), &sc.L1(116), &sc.L1(117), &sc.L1(122)})
    l->setBackStyle(platform::ui::BackStyle::Transparent);
  // The masking drill's frame and its copy on the whole text.
  for (auto [element, mode] : {std::pair{9, 3}, {6, 1}}) {
    platform::ui::Shape& frame = sc.ModeShape.Ensure(element);
    if (frame.Parent() == &w.Form1) frame.setContainer(*sc.Panel(mode));
    frame.Move(45, 345, frame.Width(), frame.Height());
    frame.setFillStyle(1);
    frame.setBorderColor(platform::ui::RGB(180, 199, 222));
    frame.ZOrder(1);
    frame.setVisible(true);
  }
  // A box of free spelling at its frame's right edge, and the cover laid
  // over the cloze screen while another lesson loads: both hidden.
  sc.P7(13).setContainer(*sc.Panel(7));
  sc.ClozeLoadCover().setContainer(*sc.Panel(9));
  sc.ClozeLoadCover().Move(45, 375, 0, 0);
  // The version caption at the foot of the window, and the thin line between
  // the course tree and the screens.
  sc.L1(52).Move(150, 8265, 0, line);
  sc.L1(52).setAutoSize(true);
  sc.L1(112).Move(3000, 1020, 15, 7095);
  sc.L1(112).setBackColor(platform::ui::RGB(234, 234, 234));
  sc.L1(112).setBackStyle(platform::ui::BackStyle::Opaque);
  sc.L1(112).setVisible(true);

  // Named controls: sentence study's "中文" beside its switch, which acts
  // like the switch; the masking drill's "模式" in place of a gear; word-order
  // dictation's "设置".
  platform::ui::Label& showZh = mk::One<platform::ui::Label>(w.Form1, u"SenShowChineseLabel", sc.Panel(2));
  showZh.setCaption(u"中文");
  showZh.setAutoSize(true);
  showZh.setMousePointer(kHandPointer);
  showZh.on().Click = [&w](int) { w.reading.SenChineseCheckImage.RaiseClick(); };
  // The check-box pictures of the Chinese switches are 13 pixels square; an
  // image keeps the size it is given, so each gets the picture's size here.
  for (platform::ui::Image* check : {&w.reading.SenChineseCheckImage, &w.reading.AllChineseCheckImage,
                                     &w.dictation.EnglishCheckImage, &w.dictation.ChineseCheckImage}) {
    check->setWidth(kCheckSize);
    check->setHeight(kCheckSize);
  }
  // Free spelling's two switches stand in the margin before the English and
  // the Chinese line they keep shown; the layouts centre each on its line's
  // first row.
  for (platform::ui::Image* check : {&w.dictation.EnglishCheckImage, &w.dictation.ChineseCheckImage}) {
    check->setLeft(w.dictation.WriteSenChineseLabel.Left() - kCheckSize - 60);
    check->setMousePointer(kHandPointer);
  }
  // The whole text's Chinese switch at the foot of its screen: the caption's
  // leading spaces hold the check picture, so the caption, which is the
  // switch, takes a click on the picture as well.
  platform::ui::Label& allZh = w.reading.AllChineseCheckLabel;
  if (allZh.Caption().empty()) allZh.setCaption(u"   显示中文句子");
  allZh.setAutoSize(true);
  allZh.setMousePointer(kHandPointer);
  allZh.setLeft(180);
  w.reading.AllChineseCheckImage.setLeft(150);
  platform::ui::Button& option = mk::One<platform::ui::Button>(w.Form1, u"OptionCommand", sc.Panel(3));
  option.setCaption(u"模式");
  option.Move(0, 0, 735, 315);
  option.on().Click = [this](int) { PopupScreenMenu(u"Yl"); };
  // Sentence study's "标准读音" beside its record buttons: an element of the
  // word-sentence link's bar, whose click handler plays the sentence for it.
  platform::ui::Button& standard = w.drills.VoiceModeCommand.Ensure(3);
  standard.setContainer(*sc.Panel(2));
  standard.setCaption(u"标准读音");
  standard.setVisible(true);
  // The cover of sentence study's Chinese says how to uncover it until a
  // sentence gives it the covered Chinese.
  if (sc.L1(114).Caption().empty()) sc.L1(114).setCaption(u"左键点击显示单词，右键点击提示，双击显示整句");
  platform::ui::Label& writeSet = mk::One<platform::ui::Label>(w.Form1, u"WriteSetLabel", sc.Panel(4));
  writeSet.setCaption(u"设置");
  writeSet.setAutoSize(true);
  writeSet.setTop(120);
  writeSet.setMousePointer(kHandPointer);
  writeSet.on().Click = [this](int) { PopupScreenMenu(u"WriteSet"); };
}

}  // namespace modes
