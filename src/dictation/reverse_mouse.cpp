// Reverse dictation by mouse and by its button bar: a click into the box
// reveals or confirms the target word, a click on a blank picks it, right
// clicks open and step the hint popup, the target moves from blank to blank,
// and the hint button peeks at every blank while it is held.
#include "app/main_window.h"
#include "dictation/dictation.h"
#include "dictation/typing.h"
#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "platform/host.h"
#include "platform/media/interface_sound.h"
#include "platform/runtime/numbers.h"

namespace dictation {

namespace screen = app::screen;

namespace mk = lesson::make;

namespace {
// The peek timer is enabled while the hint button is down and disabled on its release; the reset
// timer is armed by a right click on a blank once the sentence is done.
constexpr int kBackResetTimer = 2, kBackPeekTimer = 3;  // elements of Timer25
// Reverse typing shows and hides these same two elements under its own constants, so both pairs
// must keep the same numbers.
constexpr int kSenDoneBanner = 2, kWordDoneBanner = 6;  // Picture7
}  // namespace

// Each index is set before the call that follows it, and LookupWord is copied from SenWordText
// only after GetSenWord has run for word i. Moving the copy up would look up whatever word was
// there before.
void LookUpAndRead(app::MainWindow& w, int i) {
  w.UserWordIndex = i;
  w.drills.GetWord();
  w.SenWordIndex = i;
  w.lessons.GetSenWord();
  w.LookupWord = w.SenWordText;
  w.words.LookUpWord();
  w.repeat.ReadWord();
  w.words.card.WordPictureSet();
}

void Dictation::WireReverse() {
  mk::Design(BackModeCommand, {3, 4, 5});
  BackModeCommand[3].setCaption(u"朗读");
  BackModeCommand[4].setCaption(u"提示");
  BackModeCommand[5].setCaption(u"重置");
  // The bar acts on release.
  BackModeCommand.on().MouseDown = [this](int i, int button, int, double, double) { BackModeCommand_MouseDown(i, button); };
  BackModeCommand.on().MouseUp = [this](int i, int button, int, double, double) { BackModeCommand_MouseUp(i, button); };
  BackText.on().Change = [this](int) { BackText_Change(); };
  // The key is handed on by value, so the Space that confirms a word is not swallowed here;
  // BackText_Change strips it when it arrives as a leading space.
  BackText.on().KeyPress = [this](int, int& key) { BackText_KeyPress(key); };
  BackText.on().MouseUp = [this](int, int button, int, double, double) { BackText_MouseUp(button); };
  BackLabel.on().MouseUp = [this](int i, int button, int, double, double) { BackLabel_MouseUp(i, button); };
  BackModePicture.on().MouseDown = [this](int, int button, int, double, double) { BackModePicture_MouseDown(button); };
  BackModePicture.on().MouseUp = [this](int, int button, int, double, double) { BackModePicture_MouseUp(button); };
}

// BackSpecified must be true before the box is cleared. Clearing re-enters BackText_Change, where
// an empty text begins every blank's word, so an unspecified target would jump back to the first
// blank. The flag holds until FindNextBack resets it.
void Dictation::ChooseBackTarget(int i, bool hidePopup) {
  w_.BackSpecified = true;
  BackCaption();
  w_.BackWordIndex = i;
  PlaceBackPointer(i);
  BackWordPointer.setVisible(true);
  if (hidePopup) w_.hints.WordCuePicture.setVisible(false);
  BackText.setText(u"");
}

// The hint is for BackWordIndex; i only says where the popup stands: under label i, or beside the
// typing box when i is 0. Callers therefore choose the target first.
void Dictation::OpenBackCueEmpty(int i) {
  auto& hn = w_.hints;
  const double d = w_.DpiRatio;
  w_.CueWordIndex = w_.BackWordIndex;
  w_.CueStep = 0;
  w_.wnt = 0;
  ResetCuePopup();
  double left = 0, top = 0;
  if (i > 0 && BackLabel.Exists(i)) {
    const Label& l = BackLabel[i];
    left = l.Left() + 3050 * d;
    top = l.Top() + l.Height() + 1105 * d;
  } else {
    const PictureBox& box = w_.screens.P7(3);
    left = box.Left() + 5200 * d;
    top = box.Top() + 1515 * d;
  }
  PictureBox& popup = hn.WordCuePicture;
  // Keeps the popup's right edge inside the form. With a ratio of 1, a form 12000 wide and a popup
  // 3000 wide, the limit is 11820, so a left of 10000 becomes 8820.
  const double limit = w_.Form1.Width() - 180 * d;
  if (left + popup.Width() > limit) left = limit - popup.Width();
  popup.Move(left, top, popup.Width(), popup.Height());
  popup.setVisible(true);
}

void Dictation::WordClick(int i, bool right) {
  w_.SenWordIndex = i;
  w_.lessons.GetSenWord();
  if (right) {
    w_.words.SetSenKeyWord();
  } else {
    w_.reading.SetAllKeySen();
    // SetNote is a replaceable hook and may be unset, hence the test before the call.
    if (!lesson::IsNotebookCourse(w_.CurrentBook) && w_.ShiftDown && w_.reading.SetNote) w_.reading.SetNote();
  }
  LookUpAndRead(w_, i);
  w_.words.WordPicture.setVisible(true);
  w_.drills.SetWordCommand();
}

void Dictation::BackText_MouseUp(int button) {
  auto& sc = w_.screens;
  auto& hn = w_.hints;
  Label& text = sc.L1(73);
  text.setAutoSize(true);
  text.setCaption(u"继续点击进入下一词，点击右侧图标可以重写");
  sc.P7(kWordDoneBanner).setWidth(text.Width() + 145 * w_.DpiRatio);
  sc.ModeShape.Ensure(22).setWidth(sc.P7(kWordDoneBanner).Width());
  w_.words.WordPicture.setVisible(false);
  // Set before any commit below: CommitBackWord reaches FindNextBack, which picks the finished
  // sentence's banner text by this trigger.
  w_.FinishTrigger = 6;
  if (button == 1) {
    // A left click would write the word into the box, so test mode stops here; right clicks still
    // go on to the hints.
    if (BackTestSet[1].Checked()) {
      if (platform::Host* host = platform::CurrentHost()) host->MessageBox(u"测试模式下请使用键盘进行输入", u"提示");
      return;
    }
    if (sc.P7(kSenDoneBanner).Visible()) {
      GoNextSentence();
    } else if (sc.P7(kWordDoneBanner).Visible()) {
      CommitBackWord();
    } else if (IsBackHidden(w_.BackWordIndex)) {
      // A first click shows the word; the check accepts it, a second click
      // confirms it.
      const Str word = BackLabel[w_.BackWordIndex].Caption();
      // Setting the text runs BackText_Change, which finds it equal to the target and shows the
      // word banner; that banner is what makes the next click commit. The check may move the
      // target to an earlier blank with the same word, so the caption is copied first.
      BackText.setText(word);
      BackText.setSelStart(static_cast<int>(word.size()));
    }
    return;
  }
  if (button != 2) return;
  w_.hints.CuePlaceMode = 1;
  w_.words.WordPicture.setVisible(false);
  if (sc.P7(kSenDoneBanner).Visible()) {
    GoNextSentence();
    return;
  }
  BackWordPointer.setVisible(true);
  if (hn.WordCuePicture.Visible()) {
    w_.CueWordIndex = w_.BackWordIndex;
    w_.hints.SetBackLabel();
  } else {
    OpenBackCueEmpty(0);
  }
}

void Dictation::BackLabel_MouseUp(int i, int button) {
  auto& hn = w_.hints;
  if (i < 1 || i > w_.SenWordCount || !BackLabel.Exists(i)) return;
  const bool word = lesson::BeginsWithLetter(BackLabel[i].Caption());
  w_.words.WordPicture.setVisible(false);
  if (button == 1) {
    if (IsBackHidden(i))
      ChooseBackTarget(i, true);
    else if (word)
      WordClick(i, false);
    return;
  }
  if (button != 2) return;
  // The pointer tells the two kinds apart: BlankBackSentence gives blanks the custom one, and
  // CommitBackWord turns it back to the arrow.
  if (BackLabel[i].MousePointer() != lesson::kCustomPointer) {
    if (word) WordClick(i, true);  // a confirmed word: its key-word mark
    return;
  }
  w_.FinishTrigger = 7;
  w_.hints.CuePlaceMode = 0;
  w_.hints.CuePlaceIndex = i;
  if (w_.screens.P7(kSenDoneBanner).Visible()) {
    // The next sentence; it is put back to its start 100 ms later, so this
    // release picks nothing in it for good.
    Timer25[kBackResetTimer].setEnabled(true);
    GoNextSentence();
  }
  if (IsBackHidden(i)) {
    ChooseBackTarget(i, false);
    // A repeated right click on the same blank steps its open hint; another blank starts again at
    // step 0. The popup was left open by ChooseBackTarget just above so that this test can still
    // see it.
    if (hn.WordCuePicture.Visible() && w_.LastCueIndex == platform::rt::CStr(i)) {
      w_.CueWordIndex = w_.BackWordIndex;
      w_.hints.SetBackLabel();
    } else {
      OpenBackCueEmpty(i);
    }
  }
  w_.LastCueIndex = platform::rt::CStr(i);
}

// The arrows move the target among the blanks; the first press after the
// pointer was hidden only shows it where it was.
void Dictation::OrderPointBack() {
  int k = w_.BackWordIndex;
  if (BackWordPointer.Visible() && k > 1) {
    int j = k - 1;
    while (j >= 1 && !IsBackHidden(j)) --j;
    // With no blank before the target, the scan runs up from word 1. With blanks 3 and 5 and the
    // target at 3, it finds 3 again and the target stays. If no blank is left, j ends past the
    // last word and k is kept.
    if (j < 1 && w_.SenWordCount > 1) {
      j = 1;
      while (j <= w_.SenWordCount && !IsBackHidden(j)) ++j;
    }
    if (j >= 1 && j <= w_.SenWordCount) k = j;
  }
  w_.CueStep = 0;
  w_.wnt = 0;
  ResetCuePopup();
  ChooseBackTarget(k, true);
}

void Dictation::OrderPointNext() {
  int k = w_.BackWordIndex;
  if (BackWordPointer.Visible() && k < w_.SenWordCount - 1) {
    int j = k + 1;
    while (j <= w_.SenWordCount && !IsBackHidden(j)) ++j;
    // With no blank after the target, the scan comes down from the last word. In a sentence of 8
    // words with blanks 2 and 5 and the target at 5, it stops at 5 again.
    if (j > w_.SenWordCount) {
      j = w_.SenWordCount;
      while (j >= 1 && !IsBackHidden(j)) --j;
    }
    if (j >= 1) k = j;
  }
  w_.CueStep = 0;
  w_.wnt = 0;
  ResetCuePopup();
  ChooseBackTarget(k, true);
}

void Dictation::BackModePicture_MouseDown(int button) {
  if (button == 2)
    if (auto* menu = w_.Form2.findAs<platform::ui::Menu>(u"BackSet")) w_.Form1.PopupMenu(*menu);
  w_.screens.FocusModeInput();
  w_.hints.WordCuePicture.setVisible(false);
}

void Dictation::BackModePicture_MouseUp(int button) {
  // Tested before the card is hidden below: a click with the word card open only closes the card,
  // and the next one moves on.
  if (button == 1 && !w_.words.WordPicture.Visible() && w_.screens.P7(kSenDoneBanner).Visible()) GoNextSentence();
  w_.words.WordPicture.setVisible(false);
}

void Dictation::BackModeCommand_MouseDown(int i, int button) {
  if (i == 3 && button == 2 && !w_.engineChoice.Option3.Value()) {
    if (auto* menu = w_.Form2.findAs<platform::ui::Menu>(u"RightMenu")) w_.Form1.PopupMenu(*menu);
  }
  if (i == 4) {
    w_.words.WordPicture.setVisible(false);
    w_.FinishTrigger = 3;
    Timer25[kBackPeekTimer].setEnabled(true);
  }
}

// The mouse button is ignored, so a right release acts like a left one.
void Dictation::BackModeCommand_MouseUp(int i, int) {
  auto& sc = w_.screens;
  auto& ls = w_.lessons;
  auto& rd = w_.reading;
  if (BackText.CanFocus()) BackText.SetFocus();
  if (sc.LastSenTip().Visible() && !Timer25[7].Enabled()) sc.LastSenTip().setVisible(false);
  switch (i) {
    case 0:
      if (rd.SenBegainCommand.Enabled()) ls.SenBegainCommand_Click();
      break;
    case 1:
      if (rd.SenBackCommand.Enabled()) ls.SenBackCommand_Click();
      break;
    case 2:
      if (rd.SenNextCommand.Enabled()) ls.SenNextCommand_Click();
      break;
    case 3:
      w_.repeat.SenPlayCommand_Click();
      break;
    case 4:
      w_.hints.CuePlaceMode = 1;
      Timer25[kBackPeekTimer].setEnabled(false);
      if (sc.P7(kSenDoneBanner).Visible()) {
        GoNextSentence();
      } else {
        // Pins the target, so that letters typed after the hint do not move it to another blank.
        w_.BackSpecified = true;
        BackCaption();
        w_.CueWordIndex = w_.BackWordIndex;
        w_.hints.SetBackLabel();
        w_.hints.NextCuePenalty();
      }
      if (w_.ModeIndex == screen::kReverse && BackText.Visible() && BackText.CanFocus()) BackText.SetFocus();
      break;
    case 5:
      BackToRest();
      break;
    case 6:
      ls.SetFristCue(BackModeCommand[6]);
      break;
    default:
      break;
  }
}

}  // namespace dictation
