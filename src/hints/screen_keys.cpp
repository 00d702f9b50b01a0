// The rows of the key table, screen by screen. A key whose button is
// disabled does nothing, except PgDn and Down on the sentence screens, which
// then take the lesson-end action.
#include "app/main_window.h"
#include "hints/hints.h"
#include "platform/runtime/numbers.h"

namespace hints {

using namespace key;

namespace {
constexpr platform::ui::Color kHiddenBlank = platform::ui::RGB(240, 240, 240);
}  // namespace

// PgUp, PgDn and Home: the sentence navigation every screen has.
void Hints::SentenceKeys(int k) {
  auto& ls = w_.lessons;
  switch (k) {
    case kPageUp:
      if (w_.reading.SenBackCommand.Enabled()) ls.SenBackCommand_Click();
      break;
    case kPageDown:
      w_.dictation.GoNextSentence();
      break;
    case kHome:
      ls.SenFrist();
      break;
    default:
      break;
  }
}

void Hints::KeysOf4(int k) {
  auto& dc = w_.dictation;
  const bool practice = w_.WriteTestMode == 0;
  auto focusPanel = [&] {
    if (dc.WriteWordModePicture.CanFocus()) dc.WriteWordModePicture.SetFocus();
  };
  switch (k) {
    case kBack:
      if (dc.WriteWordDoneBanner.Visible()) {
        dc.WriteWordText.setText(u"");
        dc.WordMatchCount = 0;
      }
      break;
    case kSpace:
      dc.WriteSpaceOnBanner();
      break;
    case kUp:
      if (w_.reading.SenBackCommand.Enabled()) w_.lessons.SenBackCommand_Click();
      break;
    case kDown:
      dc.GoNextSentence();
      break;
    case kLeft:
    case F(7):
      if (practice && dc.WriteCommand[6].Enabled()) {
        focusPanel();
        dc.WritWordBack();
      }
      break;
    case kRight:
    case F(8):
      if (!practice) break;
      if (dc.WriteCommand[5].Enabled()) {
        focusPanel();
        dc.WritWordNext();
      } else if (KeyReleased == 1) {
        // Only a fresh press leaves the finished sentence, not a repeat.
        dc.GoNextSentence();
      }
      break;
    case F(10):
      WriteCueMode();
      break;
    case F(11):
      w_.screens.L1(115).setVisible(false);
      dc.WriteWordChineseLabel.setVisible(true);
      break;
    case F(12):
      dc.WriteToRest();
      break;
    default:
      if (k >= F(1) && k <= F(6)) HintKey(k);
      SentenceKeys(k);
      break;
  }
}

void Hints::KeysOf7(int k) {
  auto& dc = w_.dictation;
  auto& ls = w_.lessons;
  // The sentence keys keep the focus in the typing box.
  auto focusBox = [&] {
    if (dc.WriteModePicture.CanFocus()) dc.WriteModePicture.SetFocus();
    if (dc.WriteText.CanFocus()) dc.WriteText.SetFocus();
  };
  switch (k) {
    case kBack:
      w_.screens.P7(31).setVisible(false);
      break;
    case kPageUp:
      if (w_.reading.SenBackCommand.Enabled()) {
        ls.SenBackCommand_Click();
        dc.WriteText.setText(u"");
      }
      focusBox();
      break;
    case kPageDown:
      if (w_.reading.SenNextCommand.Enabled()) {
        ls.SenNextCommand_Click();
        dc.WriteText.setText(u"");
      } else {
        ls.SenBegainCommand_Click();
      }
      focusBox();
      break;
    case kHome:
      ls.SenFrist();
      break;
    case kUp:
      if (w_.reading.SenBackCommand.Enabled()) ls.SenBackCommand_Click();
      focusBox();
      break;
    case kDown:
      dc.GoNextSentence();
      focusBox();
      break;
    case kLeft:
    case F(7):
      dc.WriteBackText();
      break;
    case kRight:
    case F(8):
      dc.WriteNextText();
      break;
    case F(10):
      dc.ShowWriteSenEnglish();
      break;
    case F(11):
      dc.ShowWriteSenChinese();
      break;
    case F(12):
      dc.WriteText.setText(u"");
      w_.screens.P7(31).setVisible(false);
      break;
    default:
      break;
  }
}

void Hints::KeysOf11(int k) {
  auto& dc = w_.dictation;
  auto& sc = w_.screens;
  switch (k) {
    case kSpace:
      // On the sentence banner: a failed, unpassed sentence is done again,
      // any other goes on.
      if (sc.P7(2).Visible()) {
        const double score = platform::rt::Val(dc.SenFractionLabel.Caption());
        if (score < w_.SetFraction.Number() && !sc.P7(42).Visible())
          dc.BackToRest();
        else
          dc.GoNextSentence();
        dc.BackText.setText(u"");
        dc.BackWordPointer.setVisible(false);
      }
      break;
    case kLeft:
    case F(7):
      dc.OrderPointBack();
      break;
    case kRight:
    case F(8):
      dc.OrderPointNext();
      break;
    case F(12):
      dc.BackToRest();
      break;
    case kBack:
      if (w_.screens.P7(6).Visible()) {
        dc.BackText.setText(u"");
        dc.BackWordPointer.setVisible(false);
      }
      break;
    case kUp:
      if (w_.reading.SenBackCommand.Enabled()) w_.lessons.SenBackCommand_Click();
      break;
    case kDown:
      dc.GoNextSentence();
      break;
    case F(10):
      // Every hidden word shows, at the whole sentence's cost.
      for (int i = 1; i <= w_.SenWordCount && dc.BackLabel.Exists(i); ++i)
        if (dc.BackLabel[i].BackColor() == kHiddenBlank) dc.BackLabel[i].setForeColor(platform::ui::kBlack);
      SetShowEnglish();
      break;
    case F(11):
      w_.screens.L1(117).setVisible(false);
      w_.screens.L1(116).setVisible(true);
      break;
    default:
      if (k >= F(1) && k <= F(6)) HintKey(k);
      SentenceKeys(k);
      break;
  }
}

// The word-sentence link: the sentence back by PgUp, the key words by the
// others.
void Hints::KeysOf6(int k) {
  auto& dr = w_.drills;
  switch (k) {
    case kBack:
      dr.CopyBoxBackspace();
      break;
    case kPageDown:
    case kDown:
      dr.RecordNextWord();
      break;
    case kUp:
      if (dr.Command5.Enabled()) dr.BackKeyWord();
      break;
    case F(1):
      dr.ShowRecordMeaning();
      break;
    case F(3):
      dr.RecordReadWord();
      break;
    case F(11):
      dr.ShowRecordChinese();
      break;
    default:
      SentenceKeys(k);
      break;
  }
}

}  // namespace hints
