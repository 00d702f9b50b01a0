// The sentence recall screen (ModeIndex 8): the sentence's words covered by
// grey boxes, uncovered and covered again by clicks, a double click showing
// or covering them all, hints on a word by the right button, the Chinese and
// the button bar. A label's colours are the only record of its cover.
#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"

namespace drills {

namespace screen = app::screen;

namespace mk = lesson::make;

namespace {
constexpr int kRecallShowAllTimer = 1;  // element of Timer25
constexpr int kFillAgainTip = 26, kPhraseRightClickTip = 43;  // Picture7
// A covered word has this grey as both text and background, which makes it unreadable. AnyCovered
// compares with this exact value, so whatever covers a word must use it.
const platform::ui::Color kCovered = platform::ui::RGB(240, 240, 240);
}  // namespace

// The recall labels share their indexes with the reading screen's sentence labels, and the custom
// pointer there marks a word. A missing index gives false.
static bool IsWord(const app::MainWindow& w, int i) {
  const auto& sen = w.reading.SenWordLabel;
  return sen.Exists(i) && sen[i].MousePointer() == lesson::kCustomPointer;
}

static platform::ui::Timer& RecallShowAllTimer(app::MainWindow& w) {
  return mk::El(mk::Array<platform::ui::Timer>(w.Form1, u"Timer25"), kRecallShowAllTimer);
}

// Reads the background colour alone and stops at the first missing label. With no labels it
// returns false, so an empty sentence counts as fully shown.
bool Drills::AnyCovered() const {
  for (int k = 1; k <= w_.SenWordCount && ClickWordLabel.Exists(k); ++k)
    if (ClickWordLabel[k].BackColor() == kCovered) return true;
  return false;
}

// ClickAllShown is left alone here; the next left release on a word, or the show-all button, works
// it out again from the colours.
void Drills::UncoverAll() {
  for (int k = 1; k <= w_.SenWordCount && ClickWordLabel.Exists(k); ++k) {
    ClickWordLabel[k].setBackColor(platform::ui::kWhite);
    ClickWordLabel[k].setForeColor(platform::ui::kBlack);
    ClickWordLine[k].setVisible(false);
  }
}

// The enabled state of the next-sentence button decides: while it is enabled the next sentence
// follows, otherwise the lesson-end command runs.
void Drills::RecallGoOn() {
  if (w_.reading.SenNextCommand.Enabled()) {
    w_.lessons.SenNextCommand_Click();
  } else {
    w_.lessons.SenBegainCommand_Click();
  }
}

void Drills::ResetClickWord() {
  const platform::ui::Color page = mk::El(w_.screens.ModeShape, 8).BackColor();
  for (int k = 1; k <= w_.SenWordCount && ClickWordLabel.Exists(k); ++k) {
    Label& l = ClickWordLabel[k];
    const bool word = IsWord(w_, k);
    // Labels that are not words get black text on the page colour, so they stay readable between
    // the grey boxes.
    l.setBackColor(word ? kCovered : page);
    l.setForeColor(word ? kCovered : platform::ui::kBlack);
    ClickWordLine[k].setVisible(word);
  }
  // The hint state is dropped with the covers, so the next right click opens the popup at its
  // first step instead of continuing an old hint.
  w_.CueStep = 0;
  w_.LastCueWord.clear();
  w_.hints.WordCuePicture.setVisible(false);
  w_.LastCueIndex.clear();
}

void Drills::ClickWordLabel_MouseDown(int i) {
  w_.screens.P7(kFillAgainTip).setVisible(false);
  w_.screens.P7(kPhraseRightClickTip).setVisible(false);
  if (IsWord(w_, i)) PlayUiSound(u"MouDown.wav");
  w_.words.WordPicture.setVisible(false);
}

void Drills::ClickWordLabel_MouseUp(int i, int button) {
  if (IsWord(w_, i)) {
    PlayUiSound(u"MouUp.wav");
    w_.CueWordIndex = i;
    w_.UserWordIndex = i;
    hints::Hints& hn = w_.hints;
    PictureBox& popup = hn.WordCuePicture;
    if (button == 1) {
      popup.setVisible(false);
      Label& l = ClickWordLabel[i];
      // Equal text and background colours mean covered. One release turns grey on grey into black
      // on the page colour, and the next turns it back.
      if (l.ForeColor() == l.BackColor()) {
        l.setForeColor(platform::ui::kBlack);
        l.setBackColor(mk::El(w_.screens.ModeShape, 8).BackColor());
        ClickWordLine[i].setVisible(false);
      } else {
        l.setForeColor(kCovered);
        l.setBackColor(kCovered);
        ClickWordLine[i].setVisible(true);
      }
      // Placed under the word though hidden: the hint keys open it there.
      hn.PlaceUnder(w_.CueWordIndex);
      hn.KeepInside();
      // Worked out after the toggle, so it already counts the word just clicked.
      ClickAllShown = !AnyCovered();
    } else if (button == 2) {
      // Cancels a pending double-click action, so asking for a hint does not also show or cover
      // the whole sentence.
      RecallShowAllTimer(w_).setEnabled(false);
      if (popup.Visible() && w_.LastCueIndex == platform::rt::CStr(i)) {
        // The same word again: its next hint step.
        hn.SetClickWordLabel();
      } else {
        // Another word, or the popup closed: it opens afresh, at rest.
        w_.CueStep = 0;
        w_.wnt = 0;
        hn.ResetPopup();
        hn.PlaceUnder(w_.CueWordIndex);
        hn.KeepInside();
        hn.ShowPopup();
      }
    }
    // Stored only after the test above has compared the previous index. A left release stores it
    // too, but also hides the popup, so a right click on that word still starts afresh.
    w_.LastCueIndex = platform::rt::CStr(i);
  }
  GetWord();
}

void Drills::ClickWordLabel_DblClick() { RecallShowAllTimer(w_).setEnabled(true); }

void Drills::RecallShowAllTimer_Timer() {
  // Switched off first so that it fires once per double click; left enabled, it would repeat every
  // 200 ms.
  RecallShowAllTimer(w_).setEnabled(false);
  // The user may have moved to another screen during the delay.
  if (w_.ModeIndex != screen::kRecall) return;
  // Two left releases toggle the word twice and leave it as it was, so the flag describes the
  // sentence as it stood before the double click.
  if (ClickAllShown) {
    ResetClickWord();
  } else {
    UncoverAll();
  }
}

void Drills::ClickWordModeCommand_Click(int index) {
  lesson::Lessons& ls = w_.lessons;
  switch (index) {
    case 0:
      w_.repeat.SenPlayCommand_Click();
      break;
    case 1:
      ls.SetFristCue(ClickWordModeCommand[1]);
      break;
    case 2:
      // A two-step button: with 3 words still covered the flag becomes false and all are
      // uncovered; the next press finds none covered and goes on.
      ClickAllShown = !AnyCovered();
      if (w_.ModeIndex != screen::kRecall) break;
      if (ClickAllShown) {
        RecallGoOn();
      } else {
        UncoverAll();
      }
      break;
    case 3:
      // Works in two steps like the show-all button: the first press reveals the Chinese, a press
      // while it is visible goes on.
      if (ClickWordChineseLabel.Visible()) {
        RecallGoOn();
      } else {
        ClickWordChineseLabel.setVisible(true);
        RecallChineseMask.setVisible(false);
      }
      break;
    default:
      break;
  }
}

void Drills::ClickWordModePicture_Click() {
  w_.screens.P7(kFillAgainTip).setVisible(false);
  w_.screens.P7(kPhraseRightClickTip).setVisible(false);
  // An open popup is closed first; the sentence goes on only when bare.
  if (!w_.hints.WordCuePicture.Visible() && !AnyCovered()) RecallGoOn();
  w_.hints.WordCuePicture.setVisible(false);
  w_.words.WordPicture.setVisible(false);
}

void Drills::ClickSetChinese_Click() {
  const double d = w_.DpiRatio;
  // ClickChineseCheck records this setting, not what is visible now: clicking the Chinese or the
  // "中文" button changes the visibility without touching it.
  if (w_.ClickChineseCheck == 0) {
    ClickSetChinese.setCaption(u"隐藏中文");
    ClickWordChineseLabel.setVisible(true);
    RecallChineseMask.setVisible(false);
    // 5115 is the place of the "中文" button, which the reset button covers while the Chinese is set
    // to show; 6390 is the free place after it.
    WordRestCommand.setLeft(5115 * d);
    w_.ClickChineseCheck = 1;
  } else {
    ClickSetChinese.setCaption(u"显示中文");
    ClickWordChineseLabel.setMousePointer(lesson::kCustomPointer);
    ClickWordChineseLabel.setVisible(false);
    RecallChineseMask.setVisible(true);
    WordRestCommand.setLeft(6390 * d);
    w_.ClickChineseCheck = 0;
  }
}

void Drills::ConnectRecall() {
  const double d = w_.DpiRatio;
  platform::ui::Timer& timer = RecallShowAllTimer(w_);
  timer.setInterval(200);
  timer.setEnabled(false);
  mk::Design(ClickWordModeCommand, {0, 1, 2, 3});
  // Places are 1275 apart, a width of 1260 plus a gap of 15, all scaled by DpiRatio. Entries with
  // the same left share a place.
  const struct {
    Button* button;
    double left;
    const char16_t* caption;
  } kBar[] = {{&WordBackCommand, 15, u"上一句"},          {&ClickWordModeCommand[1], 15, u"上一句"},
              {&WordNextCommand, 1290, u"下一句"},        {&WordBegainCommand, 1290, nullptr},
              {&ClickWordModeCommand[0], 2565, u"朗读"}, {&ClickWordModeCommand[2], 3840, u"全显"},
              {&ClickWordModeCommand[3], 5115, u"中文"}, {&WordRestCommand, 6390, u"重置"}};
  for (const auto& b : kBar) {
    b.button->Move(b.left * d, 30 * d, 1260 * d, 375 * d);
    // A null caption keeps the text the button already has.
    if (b.caption) b.button->setCaption(b.caption);
  }
  // "重置" is above "中文" where the two share a place.
  WordRestCommand.ZOrder(0);
  // At the last sentence the lesson-end button covers the disabled "下一句".
  WordBegainCommand.ZOrder(0);
  RecallChineseMask.setContainer(ClickWordModePicture);
  RecallChineseMask.setForeColor(platform::ui::RGB(230, 230, 230));
  RecallChineseMask.setMousePointer(lesson::kCustomPointer);
  ClickWordLabel.on().MouseDown = [this](int i, int, int, double, double) { ClickWordLabel_MouseDown(i); };
  ClickWordLabel.on().MouseUp = [this](int i, int button, int, double, double) { ClickWordLabel_MouseUp(i, button); };
  ClickWordLabel.on().DblClick = [this](int) { ClickWordLabel_DblClick(); };
  ClickWordModeCommand.on().Click = [this](int i) { ClickWordModeCommand_Click(i); };
  ClickWordModeCommand.on().MouseDown = [this](int i, int button, int, double, double) {
    if (i != 0 || button != 2 || w_.engine.BackupEngine()) return;
    if (auto* menu = w_.Form2.findAs<Menu>(u"RightMenu")) w_.Form1.PopupMenu(*menu);
  };
  WordRestCommand.on().Click = [this](int) { ResetClickWord(); };
  WordBegainCommand.on().MouseMove = [this](int, int, int, double, double) { w_.tips.ShowLastSenTip(); };
  ClickWordModePicture.on().Click = [this](int) { ClickWordModePicture_Click(); };
  ClickWordModePicture.on().MouseDown = [this](int, int button, int, double, double) {
    if (button != 2) return;
    if (auto* menu = w_.Form2.findAs<Menu>(u"ClickSet")) w_.Form1.PopupMenu(*menu);
  };
  // Covers the Chinese again for this sentence view only; the button's caption and
  // ClickChineseCheck stay as they are.
  ClickWordChineseLabel.on().Click = [this](int) {
    ClickWordChineseLabel.setVisible(false);
    RecallChineseMask.setVisible(true);
  };
  ClickSetChinese.on().Click = [this](int) { ClickSetChinese_Click(); };
}

}  // namespace drills
