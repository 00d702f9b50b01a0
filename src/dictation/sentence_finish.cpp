// The finish of a word-order dictation sentence: the banner by how the last
// word was completed, and in test mode the score against the pass mark, the
// passed flag in the lesson file, the progress and the lesson's star.
#include "app/main_window.h"
#include "dictation/typing.h"
#include "dictation/dictation.h"
#include "dictation/results_text.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/media/interface_sound.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"

namespace dictation {

namespace screen = app::screen;

using platform::media::PlayInterfaceSound;
using platform::rt::CStr;

BannerText SentenceBannerText(int trigger, bool reverse) {
  if (reverse && trigger == 6)
    return {u"句子提示完成，请继续点击拼写框进入下一句，或点击“重置”按钮重做当前句子",
            u"句子提示完成，当前句为最后一句，继续点击拼写框将", u"，点击“重置”按钮可以重做"};
  if (reverse && trigger == 7)
    return {u"句子填写完成，请点击页面空白处进入下一句，或点击“重置”按钮重做当前句子",
            u"句子填写完成，当前句为最后一句，点击页面空白处将", u"，点击“重置”按钮可以重做"};
  switch (trigger) {
    case 1:
      return {u"句子填写完成，请继续点击“填写”按钮进入下一句，或点击“重置”按钮重做当前句子",
              u"句子填写完成，当前句为最后一句，继续点击“填写”按钮将", u"，点击“重置”按钮可以重做"};
    case 3:
      return {u"句子提示完成，请继续点击“提示”按钮进入下一句，或点击“重置”按钮重做当前句子",
              u"句子提示完成，当前句为最后一句，继续点击“提示”按钮将", u"，点击“重置”按钮可以重做"};
    case 4:
      return {u"句子填写完成，请继续按方向键右进入下一句，或按住方向键左重做当前句子",
              u"句子填写完成，当前句为最后一句，继续按方向键右将", u"，按住方向键左可以重做"};
    case 5:
      return {u"句子提示完成，请继续按F6键进入下一句，或按F12键重做当前句子",
              u"句子提示完成，当前句为最后一句，继续按F6键将", u"，按F12键可以重做"};
    case 6:
    case 9:
      return {u"句子提示完成，请点击页面空白处进入下一句，或点击“重置”按钮重做当前句子",
              u"句子提示完成，当前句为最后一句，点击页面空白处将", u"，点击“重置”按钮可以重做"};
    case 7:
      return {u"句子填写完成，请继续按F8键进入下一句，或按F12键重做当前句子",
              u"句子填写完成，当前句为最后一句，继续按F8键将", u"，按F12键可以重做"};
    case 8:
      return {u"句子填写完成，请继续按F5键进入下一句，或按F12键重做当前句子",
              u"句子填写完成，当前句为最后一句，继续按F5键将", u"，按F12键可以重做"};
    default:
      return {u"句子拼写完成，请按空格键进入下一句，或按F12键重做", u"句子拼写完成，当前句为最后一句，按空格键将",
              u"，按F12键可以重做"};
  }
}

void Dictation::ShowSenBanner(const Str& text) {
  auto& sc = w_.screens;
  Label& label = sc.L1(72);
  label.setCaption(text);
  PictureBox& banner = sc.P7(5);
  banner.setWidth(180 * w_.DpiRatio + label.Width());
  sc.ModeShape.Ensure(15).setWidth(banner.Width());
  banner.setVisible(true);
}

void Dictation::SetWritePicture() {
  const BannerText t = SentenceBannerText(w_.FinishTrigger, false);
  Str text;
  if (w_.reading.SenNextCommand.Enabled()) {
    text = t.next;
  } else {
    w_.EndActionText = w_.lessons.AutoNextLesson.Checked() ? u"进入下一课" : u"返回首句";
    text = Str(t.lastHead) + w_.EndActionText + t.lastTail;
  }
  auto& sc = w_.screens;
  Label& label = sc.L1(72);
  label.setCaption(text);
  sc.P7(5).setWidth(180 * w_.DpiRatio + label.Width());
  sc.ModeShape.Ensure(15).setWidth(sc.P7(5).Width());
}

void Dictation::FinishSentence(bool showing) {
  auto& sc = w_.screens;
  WriteWordText.setVisible(false);
  WriteCommand[5].setEnabled(false);
  SetWritePicture();
  sc.P7(5).setVisible(true);
  WriteWordDoneBanner.setVisible(false);
  WriteWrongTip.setVisible(false);
  sc.P7(37).setVisible(false);
  sc.P7(33).setVisible(false);
  if (w_.ModeIndex == screen::kWordOrder && WriteWordModePicture.CanFocus()) WriteWordModePicture.SetFocus();
  PlayInterfaceSound(u"SenDone.wav");

  // The score is the word-order dictation screen's own: a sentence shown
  // on another screen is only shown (DecideWordlessSentence).
  if (w_.ModeIndex == screen::kWordOrder) DecideSentence(showing);
}

void Dictation::DecideWordlessSentence() {
  // A sentence with words is decided as its last word is written, on the
  // screen itself; one passed before has nothing left to decide.
  if (w_.LetterWordCount != 0 || !w_.S4.empty()) return;
  auto& sc = w_.screens;
  if (w_.ModeIndex == screen::kWordOrder) {
    // Finished as it was shown: its banner stands.
    if (w_.WriteTestMode == 1 && sc.P7(5).Visible()) DecideSentence(false);
  } else if (w_.ModeIndex == screen::kReverse) {
    // Shown elsewhere, its banner was put away with the sentence's other
    // banners; a banner standing is a decision made here already.
    if (BackTestSet[1].Checked() && !sc.P7(2).Visible()) FindNextBack();
  }
}

void Dictation::DecideSentence(bool showing) {
  if (w_.WriteTestMode != 1) return;
  if (!w_.S4.empty()) {
    // Passed before: no score, on to the next sentence; at the last one the
    // same sentence is shown afresh. The one stop: the last sentence being
    // shown already is left as it is, or a passed last sentence without
    // words would show itself again without end.
    const bool last = w_.CurrentSenIndex >= platform::rt::Val(w_.lessons.SenCountLabel.Caption());
    if (!(showing && last)) w_.lessons.SenNextCommand_Click();
    return;
  }
  const Str score = SenFractionLabel.Caption();
  const double pass = w_.SetFraction.Number();
  if (platform::rt::Val(score) < pass) {
    ShowSenBanner(u"您的本句得分为" + score + u"分，低于设定的过关分数" + CStr(pass) +
                  u"分，您未能过关，请按空格键重做当前句子");
    PlayInterfaceSound(u"SenWrong.wav");
    return;
  }
  PassSentence(false);
}

void Dictation::PassSentence(bool reverse) {
  auto& sc = w_.screens;
  auto& ls = w_.lessons;
  const double d = w_.DpiRatio;
  const int cur = w_.CurrentSenIndex;
  // Only a sentence of the open lesson passes: a lesson without sentences
  // has none to pass, and no results to finish.
  if (cur < 1 || cur > w_.AllSenCount || !ls.BasicLabel.Exists(cur)) return;
  auto banner = [&](const Str& text) {
    if (reverse)
      ShowBackSenBanner(text);  // its width follows in FindNextBack
    else
      ShowSenBanner(text);
  };
  w_.S4 = u"1";
  sc.P7(reverse ? 42 : 35).setVisible(true);

  // In the key-sentence view the full copy of this very record takes the
  // pass too, so that the view reopened and the lesson saved keep it.
  ls.SetRecord(cur, PassedRecord(ls.BasicLabel[cur].Caption(), w_.reading.SenNoteText.Text()));
  // A lesson that cannot be written is said once for its file, and so is the
  // course's results file below: the two fail apart (a results file held,
  // a lesson file in a read-only folder), and each keeps what memory holds.
  ls.SaveLesson();

  const int total = static_cast<int>(platform::rt::Val(ls.SenCountLabel.Caption()));
  int passed = 0;
  for (int i = 1; i <= total && ls.BasicLabel.Exists(i); ++i)
    if (lesson::IsPassed(ls.BasicLabel[i].Caption())) ++passed;
  ls.WriteCountLabel.setCaption(CStr(passed));
  RefreshProgress();
  sc.IconImage.Ensure(26).setLeft(ProgressPicture.Left() + ProgressPicture.Width() + 120 * d);

  const Str score = SenFractionLabel.Caption();
  if (ls.WriteCountLabel.Caption() != ls.SenCountLabel.Caption()) {
    if (w_.reading.SenNextCommand.Enabled())
      banner(u"您的本句得分为" + score + u"分，恭喜您已完成本句听写，请按空格键进入下一句");
    else
      banner(u"您的本句得分为" + score + u"分，恭喜您已完成本句听写，当前句为最后一句，按空格键可以" +
             w_.EndActionText);
    return;
  }
  banner(u"您的本句得分为" + score + u"分，恭喜您已完成本课听写");
  w_.ResultsText = StarLesson(w_.ResultsText, sc.L1(7).Caption());
  if (!w_.files.Write(ls.LessonResultsRichTextBox, w_.ResultsText, lesson::ResultsFilePath(w_.CurrentBook)))
    return;
  ShowResults();
}

}  // namespace dictation
