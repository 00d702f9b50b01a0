/*
 * Builds the key-word list's panel and connects the controls of the list, the word card and the
 * menus to the methods that do the work. Element 0 of each row array gets the look that the rows
 * start from, while the header and grid are labels taken from the window's Label1 array. Handlers
 * that read a word aloud share one path: WordListRow names the row, WordInLesson makes its word
 * the current one, and ReadWord speaks it. The constructor wires the list and the card;
 * ConnectMenus is a separate step for the settings menus.
 */
#include "words/words.h"

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "playback/find.h"
#include "words/list_pictures.h"
#include "words/word_menus.h"

namespace words {
namespace {

namespace mk = lesson::make;
using platform::ui::RGB;

}  // namespace

// Members are initialized in the order the header declares them, and this list depends on it: look
// and the three card references need card, and the row arrays need WordListPicture as their
// container. w_ is declared last, so the initializers before it use the parameter w. The reading
// and screens parts of the window must already exist, since the panel's container and the header
// labels come from them.
Words::Words(app::MainWindow& w)
    : card(w),
      look(w, card),
      WordPicture(card.WordPicture),
      WordEnglishTextLabel(card.WordEnglishTextLabel),
      WordPronTextLabel(card.WordPronTextLabel),
      Form19(w),
      Form3(w),
      WordListPicture(mk::One<platform::ui::PictureBox>(w.Form1, u"WordListPicture", &w.reading.AllWordMainPicture)),
      WordReadImage(mk::Array<Image>(w.Form1, u"WordReadImage", &WordListPicture)),
      WordEnglishLabel(mk::Array<Label>(w.Form1, u"WordEnglishLabel", &WordListPicture)),
      WordPronLabel(mk::Array<Label>(w.Form1, u"WordPronLabel", &WordListPicture)),
      WordChineseLabel(mk::Array<Label>(w.Form1, u"WordChineseLabel", &WordListPicture)),
      EnglishClickLabel(mk::Array<Label>(w.Form1, u"EnglishClickLabel", &WordListPicture)),
      ChineseClickLabel(mk::Array<Label>(w.Form1, u"ChineseClickLabel", &WordListPicture)),
      WordAddImage(mk::Array<Image>(w.Form1, u"WordAddImage", &WordListPicture)),
      WordLineLabel(mk::Array<Label>(w.Form1, u"WordLineLabel", &WordListPicture)),
      WordListResetButton(mk::One<platform::ui::PictureBox>(w.Form1, u"WordListResetButton", &WordListPicture, false)),
      ListHoverReadTimer(mk::One<platform::ui::Timer>(w.Form1, u"ListHoverReadTimer")),
      ListSpeakerResetTimer(mk::One<platform::ui::Timer>(w.Form1, u"ListSpeakerResetTimer")),
      w_(w) {
  // The panel and the rows' patterns as the designer left them (twips).
  WordListPicture.setBackColor(RGB(255, 255, 255));
  WordListPicture.setLeft(15);
  WordReadImage[0].Move(210, 0, 270, 270);
  WordReadImage[0].setPicture(u"\\Bitmap\\Read_0.bmp");
  Label& en = WordEnglishLabel[0];
  en.setLeft(540);
  // Auto-sized labels get their face and text first, so that each is
  // measured once.
  en.setCaption(u"1");
  en.setFont({u"Times New Roman", 14.25});
  en.setAutoSize(true);
  Label& pron = WordPronLabel[0];
  pron.setFont({u"pron", 9.75, true});
  pron.setCaption(u"[]       ");
  pron.setAutoSize(true);
  Label& zh = WordChineseLabel[0];
  zh.setFont({u"宋体", 10.5});
  zh.setCaption(u"暂无解释");
  zh.setAutoSize(true);
  // The cells show the list's white through them: a study mode covers a
  // cell by painting its text in that white.
  for (auto* a : {&WordEnglishLabel, &WordPronLabel, &WordChineseLabel}) {
    (*a)[0].setForeColor(RGB(0, 0, 0));
    (*a)[0].setBackStyle(platform::ui::BackStyle::Transparent);
  }
  for (auto* a : {&EnglishClickLabel, &ChineseClickLabel}) {
    (*a)[0].setBackStyle(platform::ui::BackStyle::Transparent);
    (*a)[0].setMousePointer(lesson::kCustomPointer);
    (*a)[0].setCaption(u"");
  }
  // The click area starts 5 twips to the right of the word's own label, which stands at 540.
  EnglishClickLabel[0].setLeft(545);
  WordAddImage[0].Move(0, 0, 255, 255);
  WordAddImage[0].setPicture(kListSetPicture);
  WordAddImage[0].setMousePointer(lesson::kCustomPointer);
  WordLineLabel[0].Move(15, 0, WordLineLabel[0].Width(), 15);
  WordLineLabel[0].setBackColor(RGB(235, 235, 235));
  WordLineLabel[0].setCaption(u"");

  // Header and grid of the panel: elements of the window's Label1.
  auto& sc = w.screens;
  // Each column caption stands at its designed place until a list with rows
  // puts it over its column.
  for (auto [i, caption, left] : {std::tuple{130, u"单词", 515.0}, {132, u"音标", 2700.0}, {133, u"解释", 4800.0},
                                  {141, u"设置", 7800.0}}) {
    Label& h = sc.L1(i);
    h.setContainer(WordListPicture);
    h.setFont({u"新宋体", 10.5});
    h.setCaption(caption);
    h.setAutoSize(true);
    h.Move(left, 75);
    h.setVisible(true);
  }
  Label& band = sc.L1(134);
  band.setContainer(WordListPicture);
  band.Move(15, 30, band.Width(), 285);
  band.setBackColor(RGB(245, 245, 245));
  for (int i = 135; i <= 140; ++i) {
    Label& rule = sc.L1(i);
    rule.setContainer(WordListPicture);
    rule.setCaption(u"");
    rule.setBackColor(RGB(224, 224, 224));
    if (i == 135)
      rule.Move(rule.Left(), 0, rule.Width(), 15);
    else
      rule.Move(i == 136 ? 0 : rule.Left(), rule.Top(), 15, rule.Height());
    rule.setVisible(true);
  }
  band.setVisible(true);
  Label& probe = sc.L1(152);  // ListRowProbe: where row 1 begins
  probe.setFont({u"Arial", 9});
  probe.setCaption(u"点击");
  probe.setAutoSize(true);
  probe.setVisible(false);
  // The box ends at 60 + 255 = 315, where the header band ends too (30 + 285), and it has the
  // band's colour, so it blends into the header.
  WordListResetButton.Move(0, 60, 450, 255);
  WordListResetButton.setBackColor(RGB(245, 245, 245));
  Label& reset = sc.L1(166);
  reset.setContainer(WordListResetButton);
  // The caption fills its box, in the middle, on the box's colour.
  reset.setFont({u"新宋体", 9});
  reset.setCaption(u"重置");
  reset.setAutoSize(false);
  reset.setAlignment(platform::ui::Alignment::Center);
  reset.setBackStyle(platform::ui::BackStyle::Transparent);
  // The label is as large as WordListResetButton and covers it entirely, so a click on the box
  // arrives as a click on element 166 of Label1.
  reset.Move(0, 0, 450, 255);
  reset.setForeColor(RGB(81, 142, 255));
  reset.setMousePointer(lesson::kCustomPointer);
  reset.setVisible(true);

  ListHoverReadTimer.setInterval(250);
  ListHoverReadTimer.setEnabled(false);
  ListSpeakerResetTimer.setInterval(150);
  ListSpeakerResetTimer.setEnabled(false);
  ListHoverReadTimer.on().Timer = [this](int) {
    // Switched off first, so that one rest of the mouse reads the word once and not again every
    // 250 ms.
    ListHoverReadTimer.setEnabled(false);
    // Works on WordListRow, which must be set before the timer fires, and has to come before
    // ReadWord, which reads the current word.
    WordInLesson();
    w_.repeat.ReadWord();
    SpeakerLit(WordListRow, true);
    // No mouse button is released after a hover, so this timer puts the speaker out 150 ms later.
    ListSpeakerResetTimer.setEnabled(true);
  };
  ListSpeakerResetTimer.on().Timer = [this](int) {
    ListSpeakerResetTimer.setEnabled(false);
    SpeakerLit(WordListRow, false);
  };
  RowEvents();
  ConnectIcons();
  card.ShowPhoneticChart = [this] { Form19.ShowChart(); };

  // "重置" is an element of the window's Label1, whose clicks others handle too.
  auto previous = sc.Label1.on().Click;
  // The assignment replaces the array's one Click handler, so the earlier one is copied first and
  // called for every index but 166. It may be empty, hence the test. Code that sets this handler
  // later must chain in the same way, or the reset button stops working.
  sc.Label1.on().Click = [this, previous](int i) {
    if (i == 166) {
      ListMode();
      // Rows count from 1, as element 0 is the pattern, so 0 stands for no row.
      w_.WordHoverRow = 0;
    } else if (previous) {
      previous(i);
    }
  };
  card.AddKeyWord.on().Click = [this](int) { AddKeyWordMenu_Click(); };
  // WordMenuItem makes the menus when they are missing, so these lines do not depend on
  // MakeWordMenus having run.
  WordMenuItem(w.Form2, u"ListDelWord").on().Click = [this](int) { ListDelWord_Click(); };
  card.CutThisWord.on().Click = [this](int) { CutWord(); };
  card.CutListWord.on().Click = [this](int) { CutListSet(); };
  WordMenuItem(w.Form2, u"ListToWrite").on().Click = [this](int) { ListToWrite(); };
  WordMenuItem(w.Form2, u"ToRecordMode").on().Click = [this](int) { ListToRecord(); };
  WordMenuItem(w.Form2, u"ListAddWord").on().Click = [](int) {
    Tell(u"请使用鼠标右键点击课文中需要导入的单词，在查词界面点击箭头图标并选择“将当前单词设为重点词”即可将其导入到单词列表（快捷键：Ctrl+鼠标右键点击课文中的单词）。");
  };
}

// The handlers sit on the whole arrays and are given the row's index, so the rows that
// LoadWordList makes later need no wiring of their own.
void Words::RowEvents() {
  // Makes the press handler for both click areas; the flag tells RowWordOrMeaningDown whether the
  // meaning was pressed. It is captured by value because the handler outlives this call.
  auto down = [this](bool meaning) {
    return [this, meaning](int i, int button, int, double, double) { RowWordOrMeaningDown(i, button, meaning); };
  };
  EnglishClickLabel.on().MouseDown = down(false);
  ChineseClickLabel.on().MouseDown = down(true);
  EnglishClickLabel.on().Click = [this](int i) { RowWordClick(i); };
  ChineseClickLabel.on().Click = [this](int i) { RowMeaningClick(i); };
  EnglishClickLabel.on().MouseMove = [this](int i, int, int, double, double) { RowHover(i); };
  ChineseClickLabel.on().MouseMove = [this](int i, int, int, double, double) { RowHover(i); };
  WordReadImage.on().MouseDown = [this](int i, int, int, double, double) { SpeakerLit(i, true); };
  // The word is read on release, while the press only lights the speaker. WordListRow has to be
  // set before WordInLesson, or the word of the row used before would be read.
  WordReadImage.on().MouseUp = [this](int i, int, int, double, double) {
    SpeakerLit(i, false);
    WordListRow = i;
    WordInLesson();
    w_.repeat.ReadWord();
  };
  // The row's word is made current before the menu opens, so that the chosen item finds the right
  // word. The argument true says that the menu was opened from the settings icon.
  WordAddImage.on().Click = [this](int i) {
    WordListRow = i;
    WordInLesson();
    OpenListMenu(true);
  };
  WordListPicture.on().Click = [this](int) { w_.screens.FocusModeInput(); };
  WordListPicture.on().MouseMove = [this](int, int, int, double, double) {
    // The mouse is now over the panel itself and not over a row's click area, so in mode 3, with
    // all cells masked, a hover reading still waiting for its 250 ms is cancelled.
    if (WordStudyIndex.Whole() == 3) ListHoverReadTimer.setEnabled(false);
    // SetAllKeyWord needs AllSetWord and SetSenKeyWord needs SenSetWord, so in the notebook course
    // moving over the panel ends a pending key-word marking, together with the Ctrl and Shift
    // states.
    if (w_.CurrentBook == lesson::kNotebookCourse) {
      w_.AllSetWord = w_.SenSetWord = w_.CtrlDown = w_.ShiftDown = false;
    }
  };
}

void Words::ConnectMenus() {
  auto& m = w_.settingsMenus;
  m.CloseWordList.on().Click = [this](int) { CloseWordList(); };
  m.WordPoint.on().Click = [this](int k) { WordPoint_Click(k); };
  // The popup is fetched before its two items because both calls are given its address.
  auto& popup = playback::find::Menu(w_.Form2, u"AllModeSet", u"全文模式设置");
  playback::find::Menu(w_.Form2, u"SetKeyWord", u"添加重点词", &popup).on().Click = [](int) {
    Tell(u"添加重点词方法：鼠标右键点击句中单词，在查词界面点击箭头图标并选择“将当前单词设为重点词”，取消重点词请重复该操作（快捷键：Ctrl+鼠标右键点击单词）。");
  };
  playback::find::Menu(w_.Form2, u"KeyWordColor", u"设置重点词颜色", &popup).on().Click = [this](int) {
    KeyWordColor_Click();
  };
}

void Words::LookUpWord() { look.LookUpWord(); }

}  // namespace words
