// The rows of the key table, screen by screen. A key whose button is
// disabled does nothing, except PgDn and Down on the sentence screens, which
// then take the lesson-end action.
#include "app/main_window.h"
#include "hints/hints.h"
#include "platform/runtime/numbers.h"

namespace hints {

namespace key = platform::ui::key;

namespace {
// KeysOf11 finds the words still hidden by comparing a label's background with exactly this
// colour, so a blank painted in any other shade would stay hidden on F10.
constexpr platform::ui::Color kHiddenBlank = platform::ui::RGB(240, 240, 240);
}  // namespace

// PgUp, PgDn and Home: the sentence navigation every screen has.
void Hints::SentenceKeys(int k) {
  // Also the fallback for KeysOf4, KeysOf11 and KeysOf6, which pass on the keys they have no case
  // for; any key but these three falls through without effect.
  auto& ls = w_.lessons;
  switch (k) {
    case key::PageUp:
      if (w_.reading.SenBackCommand.Enabled()) ls.SenBackCommand_Click();
      break;
    case key::PageDown:
      w_.dictation.GoNextSentence();
      break;
    case key::Home:
      ls.SenFrist();
      break;
    default:
      break;
  }
}

// Up and Down do here what SentenceKeys does for PgUp and PgDn. Stepping from word to word works
// only in practice, when WriteTestMode is 0.
void Hints::KeysOf4(int k) {
  auto& dc = w_.dictation;
  const bool practice = w_.WriteTestMode == 0;
  auto focusPanel = [&] {
    if (dc.WriteWordModePicture.CanFocus()) dc.WriteWordModePicture.SetFocus();
  };
  switch (k) {
    case key::Back:
      // Text and match count are reset together, so that no count is left over from letters that
      // are gone.
      if (dc.WriteWordDoneBanner.Visible()) {
        dc.WriteWordText.setText(u"");
        dc.WordMatchCount = 0;
      }
      break;
    case key::Space:
      dc.WriteSpaceOnBanner();
      break;
    case key::Up:
      if (w_.reading.SenBackCommand.Enabled()) w_.lessons.SenBackCommand_Click();
      break;
    case key::Down:
      dc.GoNextSentence();
      break;
    case key::Left:
    case key::F7:
      // Element 6 of WriteCommand gates the step back and element 5 the step forward.
      if (practice && dc.WriteCommand[6].Enabled()) {
        focusPanel();
        dc.WritWordBack();
      }
      break;
    case key::Right:
    case key::F8:
      // Outside practice this leaves the switch at once, so Right and F8 neither step nor leave
      // the sentence.
      if (!practice) break;
      if (dc.WriteCommand[5].Enabled()) {
        focusPanel();
        dc.WritWordNext();
      } else if (KeyReleased == 1) {
        // Only a fresh press leaves the finished sentence, not a repeat.
        dc.GoNextSentence();
      }
      break;
    case key::F10:
      WriteCueMode();
      break;
    case key::F11:
      // Label 115 is laid at the height of WriteWordChineseLabel by SetChineseLabel, so the cover
      // goes before the text shows.
      w_.screens.L1(115).setVisible(false);
      dc.WriteWordChineseLabel.setVisible(true);
      break;
    case key::F12:
      dc.WriteToRest();
      break;
    default:
      // The range test needs the codes of F1 to F6 to be consecutive. The key then goes to
      // SentenceKeys as well, which ignores function keys.
      if (k >= key::F1 && k <= key::F6) HintKey(k);
      SentenceKeys(k);
      break;
  }
}

// Does its own paging instead of calling SentenceKeys, because a page key must also empty the
// typing box and return the focus to it. F1 to F6 have no action here.
void Hints::KeysOf7(int k) {
  auto& dc = w_.dictation;
  auto& ls = w_.lessons;
  // The sentence keys keep the focus in the typing box.
  auto focusBox = [&] {
    // The order matters: the box is asked last and so ends up with the focus; the panel keeps it
    // only when the box can't take it.
    if (dc.WriteModePicture.CanFocus()) dc.WriteModePicture.SetFocus();
    if (dc.WriteText.CanFocus()) dc.WriteText.SetFocus();
  };
  switch (k) {
    case key::Back:
      w_.screens.P7(31).setVisible(false);
      break;
    case key::PageUp:
      if (w_.reading.SenBackCommand.Enabled()) {
        ls.SenBackCommand_Click();
        dc.WriteText.setText(u"");
      }
      focusBox();
      break;
    case key::PageDown:
      // With the next button disabled the lesson-end action runs instead, and the typed text is
      // left alone.
      if (w_.reading.SenNextCommand.Enabled()) {
        ls.SenNextCommand_Click();
        dc.WriteText.setText(u"");
      } else {
        ls.SenBegainCommand_Click();
      }
      focusBox();
      break;
    case key::Home:
      ls.SenFrist();
      break;
    case key::Up:
      if (w_.reading.SenBackCommand.Enabled()) ls.SenBackCommand_Click();
      focusBox();
      break;
    case key::Down:
      dc.GoNextSentence();
      focusBox();
      break;
    case key::Left:
    case key::F7:
      dc.WriteBackText();
      break;
    case key::Right:
    case key::F8:
      dc.WriteNextText();
      break;
    case key::F10:
      dc.ShowWriteSenEnglish();
      break;
    case key::F11:
      dc.ShowWriteSenChinese();
      break;
    case key::F12:
      // Unlike Backspace, which only hides the panel, F12 also discards what was typed.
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
    case key::Space:
      // On the sentence banner: a failed, unpassed sentence is done again,
      // any other goes on.
      if (sc.P7(2).Visible()) {
        // With a pass mark of 80, a score of 79 repeats the sentence and 80 goes on; while panel
        // 42 shows, even 79 goes on.
        const double score = platform::rt::Val(dc.SenFractionLabel.Caption());
        if (score < w_.SetFraction.Number() && !sc.P7(42).Visible())
          dc.BackToRest();
        else
          dc.GoNextSentence();
        // Runs after either branch, so the old answer and its pointer don't carry over into the
        // repeat or the next sentence.
        dc.BackText.setText(u"");
        dc.BackWordPointer.setVisible(false);
      }
      break;
    case key::Left:
    case key::F7:
      dc.OrderPointBack();
      break;
    case key::Right:
    case key::F8:
      dc.OrderPointNext();
      break;
    case key::F12:
      dc.BackToRest();
      break;
    case key::Back:
      if (w_.screens.P7(6).Visible()) {
        dc.BackText.setText(u"");
        dc.BackWordPointer.setVisible(false);
      }
      break;
    case key::Up:
      if (w_.reading.SenBackCommand.Enabled()) w_.lessons.SenBackCommand_Click();
      break;
    case key::Down:
      dc.GoNextSentence();
      break;
    case key::F10:
      // Every hidden word shows, at the whole sentence's cost.
      for (int i = 1; i <= w_.SenWordCount && dc.BackLabel.Exists(i); ++i)
        if (dc.BackLabel[i].BackColor() == kHiddenBlank) dc.BackLabel[i].setForeColor(platform::ui::kBlack);
      // Despite its name this call shows nothing: it only charges, once per press, so one
      // uncovered word costs as much as ten.
      SetShowEnglish();
      break;
    case key::F11:
      // SetChineseLabel puts both labels at the same place, so one has to go as the other appears.
      w_.screens.L1(117).setVisible(false);
      w_.screens.L1(116).setVisible(true);
      break;
    default:
      if (k >= key::F1 && k <= key::F6) HintKey(k);
      SentenceKeys(k);
      break;
  }
}

// The word-sentence link: the sentence back by PgUp, the key words by the
// others.
void Hints::KeysOf6(int k) {
  // F1 and F3 have their own actions here and HintKey is never called. Since PgDn is taken below,
  // only PgUp and Home still have an effect in SentenceKeys.
  auto& dr = w_.drills;
  switch (k) {
    case key::Back:
      dr.CopyBoxBackspace();
      break;
    case key::PageDown:
    case key::Down:
      dr.RecordNextWord();
      break;
    case key::Up:
      if (dr.Command5.Enabled()) dr.BackKeyWord();
      break;
    case key::F1:
      dr.ShowRecordMeaning();
      break;
    case key::F3:
      dr.RecordReadWord();
      break;
    case key::F11:
      dr.ShowRecordChinese();
      break;
    default:
      SentenceKeys(k);
      break;
  }
}

}  // namespace hints
