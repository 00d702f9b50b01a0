// The cloze screen's answer check, run at every change of the answer box, its
// word-done banner, and the fill step hmk.
#include <algorithm>

#include "app/main_window.h"
#include "platform/host.h"
#include "platform/media/media_factory.h"
#include "platform/runtime/strings.h"
#include "platform/system/program_folder.h"

namespace drills {

namespace {

// The banner's words, by how the word was completed (FinishTrigger): while
// key words follow, and around what the last key word leads to.
struct BannerWords {
  const char16_t* more;
  const char16_t* lastBegin;
  const char16_t* lastEnd;
};

constexpr BannerWords kTyped = {u"拼写正确，请按空格键进入下一词，或按删除键重写。",
                                u"拼写正确，当前单词为最后一词，按空格键将", u"，按删除键可以重写。"};

// Indexed by FinishTrigger, so the order of the rows is fixed: F8 sets 7 in ClozeKeyDown and gets
// the eighth row. A new way to finish a word needs its row at the same index as the number its
// handler sets.
constexpr BannerWords kByTrigger[] = {
    kTyped,
    {u"填写完成，请继续点击“填写”按钮进入下一词，或点击“删除”按钮重写。",
     u"填写完成，当前单词为最后一词，继续点击“填写”按钮将", u"，点击“删除”按钮可以重写。"},
    kTyped,
    {u"提示完成，请继续点击“提示”按钮进入下一词，或点击“删除”按钮重写。",
     u"提示完成，当前单词为最后一词，继续点击“提示”按钮将", u"，点击“删除”按钮可以重写。"},
    {u"填写完成，请继续按方向键右进入下一词，或按方向键左重写。", u"填写完成，当前单词为最后一词，继续按方向键右将",
     u"，按方向键左可以重写。"},
    {u"提示完成，请继续按F6键进入下一词，或按F7键重写。", u"提示完成，当前单词为最后一词，继续按F6键将",
     u"，按F7键可以重写。"},
    {u"填写完成，请继续点击当前单词进入下一词，或点击“删除”按钮重写。",
     u"填写完成，当前单词为最后一词，继续点击当前单词将", u"，点击“删除”按钮可以重写。"},
    {u"填写完成，请继续按F8键进入下一词，或按F7键重写", u"填写完成，当前单词为最后一词，继续按F8键将",
     u"，按F7键可以重写"},
    {u"填写完成，请继续按F5键进入下一词，或按F7键重写", u"填写完成，当前单词为最后一词，继续按F5键将",
     u"，按F7键可以重写"},
    {u"提示完成，请继续按F10键进入下一词，或按F7键重写", u"提示完成，当前单词为最后一词，继续按F10键将",
     u"，按F7键可以重写"},
};

constexpr const char16_t* kNoKeyWords = u"拼写正确，使用更多填空词请在“全文浏览”界面Ctrl+鼠标右键点击设置重点词";

// A trigger outside the table gets the wording for typed answers, so an unexpected number can't
// read past the end.
const BannerWords& WordsFor(int trigger) {
  if (trigger < 0 || trigger >= static_cast<int>(std::size(kByTrigger))) return kTyped;
  return kByTrigger[trigger];
}

// The hidden probes stand in for the box when text is measured, so their widths only fit the box
// while both share font name and size.
void SameFont(Label& probe, const TextBox& box) {
  probe.setFontName(box.font().name);
  probe.setFontSize(box.font().size);
}

}  // namespace

// Without a current host the sound is skipped silently.
void Drills::PlayUiSound(const Str& name) const {
  if (platform::Host* host = platform::CurrentHost())
    host->Media().Sounds().Play(platform::sys::AppPath() + u"\\SETTING\\Sound\\" + name);
}

// The wording depends on FinishTrigger, so handlers set it before they change the box's text.
void Drills::CheckClozeWord() {
  const double d = w_.DpiRatio;
  w_.NoteReadSen = false;
  TextBox& box = CurrentWordWriteText;
  const Str text = box.Text();
  if (!text.empty()) {
    SameFont(TypedTextProbe, box);
    SameFont(MinWidthProbe, box);
    TypedTextProbe.setCaption(text);
    // At least as wide as one "A" and at most what a window shows. An empty box skips this and
    // keeps its width.
    box.setWidth(std::min(std::max(TypedTextProbe.Width(), MinWidthProbe.Width()), platform::WidestShown()));
  }

  const int sel = w_.SelWordIndex;
  // The word as the sentence writes it. It and SenWordText are both accepted, ignoring case.
  const Str written = CurrentWordSenLabel.Exists(sel) ? CurrentWordSenLabel[sel].Caption() : Str();
  const Str typed = platform::rt::LCase(text);
  // An empty box is never right, not even for a word that could not be read.
  const bool right =
      !text.empty() && (typed == platform::rt::LCase(w_.SenWordText) || typed == platform::rt::LCase(written));
  if (right) {
    const BannerWords& words = WordsFor(w_.FinishTrigger);
    Str caption;
    if (Command1.Enabled()) {
      caption = words.more;
    } else if (w_.lessons.WordCountLabel.Caption() != u"0") {
      w_.WordEndActionText = w_.lessons.AutoNextLesson.Checked() ? u"进入下一课" : u"返回首词";
      caption = Str(words.lastBegin) + w_.WordEndActionText + words.lastEnd;
    } else {
      caption = kNoKeyWords;
    }
    ClozeBannerText.setCaption(caption);
    ClozeWordDoneBanner.setWidth(180 * d + ClozeBannerText.Width());
    w_.screens.ModeShape[11].setWidth(ClozeWordDoneBanner.Width());
    // SetCue works out the banner's left and top from the hint strip, so it runs before the banner
    // is shown.
    SetCue();
    ClozeWordDoneBanner.setVisible(true);
    PlayUiSound(u"WordRight.wav");
  } else {
    ClozeWordDoneBanner.setVisible(false);
    if (!text.empty()) PlayUiSound(u"type.wav");
  }

  const auto length = static_cast<std::int64_t>(text.size());
  const auto wordLength = static_cast<std::int64_t>(written.size());
  // A wrong answer shorter than the written word counts as still being typed and gets no mark.
  if (!right && !text.empty() && length >= wordLength) {
    // Select from the first wrong letter on, so that typing replaces it.
    const Str head = platform::rt::LCase(w_.SenWordText);
    // p counts from 1. With "apple" wanted and "aplle" typed it stops at 3, so the selection
    // starts at 2 and covers the 3 letters "lle".
    std::int64_t p = 1;
    while (p <= length && p <= static_cast<std::int64_t>(head.size()) &&
           typed[static_cast<size_t>(p - 1)] == head[static_cast<size_t>(p - 1)])
      ++p;
    box.setSelStart(static_cast<int>(p - 1));
    box.setSelLength(static_cast<int>(length - p + 1));
    // The letter hint counts on from the letters already right: after 2, NextLetters shows 3.
    w_.wnp = static_cast<int>(p - 1);
    PlayUiSound(u"wrong.wav");
  }
  if (length > wordLength) {
    // No room past the word: the extra character goes at once.
    box.setText(platform::rt::Left(text, length - 1));
    box.setSelStart(static_cast<int>(box.Text().size()));
  }
  // Reads the box again instead of using text, which is out of date once the extra character has
  // been cut.
  Command7[2].setEnabled(!box.Text().empty());
}

// Works in two steps: the first call fills in the word, and the next, finding the banner up, moves
// on to the next key word or, after the last, to what FirstWordOrNextLesson does. With both
// buttons disabled it stays on the word.
void Drills::hmk() {
  TextBox& box = CurrentWordWriteText;
  if (ClozeWordDoneBanner.Visible()) {
    if (Command1.Enabled()) {
      NextKeyWord();
    } else if (Command6.Enabled()) {
      FirstWordOrNextLesson();
    }
  } else {
    Command9.setEnabled(true);
    const int sel = w_.SelWordIndex;
    // Only the text is set here; the banner and its sound come from CheckClozeWord, the box's
    // Change handler.
    box.setText(CurrentWordSenLabel.Exists(sel) ? CurrentWordSenLabel[sel].Caption() : Str());
    box.setSelStart(static_cast<int>(box.Text().size()));
  }
  Command7[2].setEnabled(!box.Text().empty());
  if (box.CanFocus()) box.SetFocus();
}

}  // namespace drills
