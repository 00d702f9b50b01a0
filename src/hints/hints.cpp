// The hint popup's controls as designed, and the wiring of its clicks, the
// hint menus and the window's key events.
#include "hints/hints.h"

#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "playback/find.h"

namespace hints {

namespace mk = lesson::make;
using platform::ui::Menu;

namespace {

using platform::ui::RGB;
constexpr platform::ui::Color kPopupBack = RGB(240, 240, 240);
constexpr int kHandPointer = lesson::kCustomPointer;  // the pointer of clickable items

// A dictation menu's hint-order submenu "提示顺序" with its two orders.
ControlArray<Menu>& OrderItems(platform::ui::Form& menus, const Str& name, const Str& popup, const Str& caption,
                               const Str& sub) {
  Menu& parent = playback::find::Menu(menus, sub, u"提示顺序", &playback::find::Menu(menus, popup, caption));
  if (auto* a = menus.findArrayAs<Menu>(name)) return *a;
  ControlArray<Menu>& items = menus.addMenuArray(name, &parent);
  int k = 0;
  for (const char16_t* c : {u"词义-字母-读音-音标-单词", u"读音-字母-音标-词义-单词"}) {
    Menu& m = mk::El(items, k++);
    m.setCaption(c);
    m.setVisible(true);
    m.setRadioLook(true);
  }
  return items;
}

// A hint label inside its row.
Label& InRow(platform::ui::Form& form, const Str& name, ControlArray<PictureBox>& rows, int row) {
  return mk::One<Label>(form, name, &mk::El(rows, row));
}

}  // namespace

Hints::Hints(app::MainWindow& w)
    : WordCuePicture(mk::One<PictureBox>(w.Form1, u"WordCuePicture", nullptr, false)),
      Shape1(mk::One<platform::ui::Shape>(w.Form1, u"Shape1", &WordCuePicture)),
      CueOrderPicture(mk::Array<PictureBox>(w.Form1, u"CueOrderPicture", &WordCuePicture)),
      WordCueImage(mk::Array<platform::ui::Image>(w.Form1, u"WordCueImage", &WordCuePicture)),
      CueWordLabel(mk::Array<Label>(w.Form1, u"CueWordLabel", &WordCuePicture)),
      CueChineseLabel(InRow(w.Form1, u"CueChineseLabel", CueOrderPicture, kMeaningRow)),
      CueFristLabel(InRow(w.Form1, u"CueFristLabel", CueOrderPicture, kLettersRow)),
      WordReadLabel(InRow(w.Form1, u"WordReadLabel", CueOrderPicture, kReadingRow)),
      CuePronLabel(InRow(w.Form1, u"CuePronLabel", CueOrderPicture, kPhoneticRow)),
      CueWordTextLabel(InRow(w.Form1, u"CueWordTextLabel", CueOrderPicture, kWordRow)),
      CurrentWordTextLabel(mk::Array<Label>(w.Form1, u"CurrentWordTextLabel", &w.drills.CurrentWordModePicture)),
      Timer20(mk::One<platform::ui::Timer>(w.Form1, u"Timer20")),
      CueOrderNum(OrderItems(w.Form2, u"CueOrderNum", u"WriteSet", u"听写测试设置", u"SetCueOrder")),
      BackOrderNum(OrderItems(w.Form2, u"BackOrderNum", u"BackSet", u"逆向听写设置", u"BackCueOrder")),
      w_(w) {
  for (int k = 1; k <= 3; ++k) mk::El(CurrentWordTextLabel, k).setVisible(true);
  MakePopup();
  WireRowClicks();
  WireMenus();
  // The window sees every key first and never swallows one: the typing
  // boxes get the same key after it.
  w.Form1.setKeyPreview(true);
  w.Form1.on().KeyDown = [this](int, int& keyCode, int) { Form_KeyDown(keyCode); };
  w.Form1.on().KeyUp = [this](int, int& keyCode, int) { Form_KeyUp(keyCode); };
  Timer20.setInterval(10);
  Timer20.setEnabled(false);
  Timer20.on().Timer = [this](int) {
    Timer20.setEnabled(false);
    AutoCue();
  };
}

void Hints::MakePopup() {
  const double d = w_.DpiRatio;
  WordCuePicture.setBackColor(kPopupBack);
  WordCuePicture.Move(WordCuePicture.Left(), WordCuePicture.Top(), 1860 * d, 2160 * d);
  Shape1.Move(0, 0, WordCuePicture.Width(), 2160 * d);
  Shape1.setBorderColor(RGB(151, 151, 151));
  Shape1.setVisible(true);
  platform::ui::Shape& inner = w_.screens.ModeShape.Ensure(17);
  inner.setBorderColor(RGB(245, 245, 245));
  inner.setBorderWidth(2);
  inner.setContainer(WordCuePicture);
  inner.Move(30 * d, 30 * d, WordCuePicture.Width() - 45 * d, 2160 * d);
  inner.setVisible(true);
  static constexpr const char16_t* kKeyCaptions[] = {u"词义：", u"字母：", u"读音：", u"音标：", u"单词："};
  Label* hintLabels[] = {&CueChineseLabel, &CueFristLabel, &WordReadLabel, &CuePronLabel, &CueWordTextLabel};
  for (int row = 1; row <= 5; ++row) {
    PictureBox& r = mk::El(CueOrderPicture, row);
    r.setBackColor(kPopupBack);
    r.Move(525 * d, 0, 1322 * d, 390 * d);
    r.setVisible(true);
    platform::ui::Image& area = mk::El(WordCueImage, row);
    area.setContainer(r);
    area.Move(0, 0, WordCuePicture.Width(), 390 * d);
    area.setMousePointer(kHandPointer);
    area.setVisible(true);
    Label& keyCaption = mk::El(CueWordLabel, row - 1);
    keyCaption.setContainer(r);
    keyCaption.setAutoSize(true);
    keyCaption.setBackStyle(platform::ui::BackStyle::Transparent);
    keyCaption.setFontName(u"新宋体");
    keyCaption.setFontSize(9 * d);
    keyCaption.setFontBold(true);
    keyCaption.setCaption(kKeyCaptions[row - 1]);
    mk::At(keyCaption, 30 * d, 135 * d);
    keyCaption.setVisible(true);
    Label& hint = *hintLabels[row - 1];
    hint.setAutoSize(true);
    hint.setBackStyle(platform::ui::BackStyle::Transparent);
    hint.setMousePointer(kHandPointer);
    hint.setFontName(u"新宋体");
    hint.setFontSize(9 * d);
    mk::At(hint, 600 * d, 135 * d);
  }
  mk::El(WordCueImage, kLettersRow).setToolTipText(u"连续点击逐个显示字母");
  CueFristLabel.setToolTipText(u"连续点击逐个显示字母");
  SetCueStart();
  if (w_.CueOrderMode != 2) {
    static constexpr double kTops[] = {60, 480, 900, 1320, 1745};
    for (int row = 1; row <= 5; ++row) CueOrderPicture[row].setTop(kTops[row - 1] * d);
  }
}

void Hints::WireRowClicks() {
  WordCueImage.on().MouseUp = [this](int row, int button, int, double, double) { RowRelease(row, button); };
  const double d = w_.DpiRatio;
  // The word card is made after this class: read at the click.
  auto word = [this]() -> const Label& { return w_.words.card.WordEnglishTextLabel; };
  // The labels' own clicks give their kind for the word the card holds,
  // without looking anything up or charging.
  CueFristLabel.on().Click = [this, word, d](int) {
    CueFristLabel.setFontName(u"Arial");
    CueFristLabel.setFontSize(10.5 * d);
    CueFristLabel.setCaption(word().Caption().substr(0, 1));
    CueFristLabel.setTop(105 * d);
  };
  WordReadLabel.on().Click = [this](int) {
    WordReadLabel.setCaption(u"复读");
    w_.repeat.ReadWord();
  };
  CuePronLabel.on().Click = [this, d](int) {
    CuePronLabel.setFontName(u"pron");
    CuePronLabel.setFontSize(9.75 * d);
    CuePronLabel.setFontBold(true);
    CuePronLabel.setCaption(w_.words.card.WordPronTextLabel.Caption());
    CuePronLabel.setTop(90 * d);
  };
  CueWordTextLabel.on().Click = [this, word, d](int) {
    CueWordTextLabel.setFontName(u"Arial");
    CueWordTextLabel.setFontSize(10.5 * d);
    CueWordTextLabel.setCaption(word().Caption());
    CueWordTextLabel.setTop(90 * d);
  };
}

}  // namespace hints
