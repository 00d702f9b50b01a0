// Key words: the mark "◆" in a word token, set and cleared from every screen,
// the labels that show it in the key-word colour, and the colour picker.
#include "app/main_window.h"
#include "lesson/lesson_text.h"
#include "platform/error.h"
#include "platform/host.h"
#include "words/key_mark.h"
#include "words/word_menus.h"
#include "words/words.h"

namespace words {

namespace screen = app::screen;
namespace {

using platform::Str;
using platform::StrView;

constexpr StrView kUnsetCaption = u"取消该单词为重点词";

// The token index (1-based, plain tokens counted) of the first key-marked
// word token with head word `head` in `record`; 0 for none.
int MarkedTokenOf(StrView record, StrView head) {
  int n = 0;
  for (StrView token : lesson::RecordTokens(record)) {
    ++n;
    if (lesson::IsWordToken(token) && lesson::IsKeyWord(token) && lesson::TokenHeadWord(token) == head) return n;
  }
  return 0;
}

bool TokenIsMarked(StrView record, int n, StrView head) {
  const auto tokens = lesson::RecordTokens(record);
  if (n < 1 || n > static_cast<int>(tokens.size())) return false;
  const StrView t = tokens[static_cast<size_t>(n - 1)];
  return lesson::IsKeyWord(t) && lesson::TokenHeadWord(t) == head;
}

}  // namespace

void Words::Tell(const Str& text) {
  if (platform::Host* host = platform::CurrentHost()) host->MessageBox(text, u"提示");
}

bool Words::SaveLessonKept() {
  // A write that fails is said, every time: the learner made the change by
  // hand. It lives on in memory and goes out with the next save that succeeds.
  lesson::DataFiles::ByHand byHand(w_.files);
  return w_.lessons.SaveLesson();
}

void Words::ToggleKeyWord(Label& tested, const Label& testedTemplate, Label* twin, const Label& twinTemplate) {
  auto& records = w_.lessons.BasicLabel;
  const int s = w_.CurrentSenIndex;
  if (s < 1 || s > w_.AllSenCount || !records.Exists(s)) return;
  const Str old = records[s].Caption();
  const std::optional<MarkToggle> t = ToggleKeyMark(old, w_.WordFieldPos);
  if (!t) return;
  const platform::ui::Color key = w_.WordColor.AsColor();
  tested.setForeColor(t->marked ? key : testedTemplate.ForeColor());
  w_.drills.KeyWordsChanged();
  w_.lessons.SetRecord(s, t->record);
  if (twin != nullptr) twin->setForeColor(t->marked ? key : twinTemplate.ForeColor());
  SaveLessonKept();
  LoadWordList();
}

void Words::SetAllKeyWord() {
  if (!w_.AllSetWord) return;
  auto& all = w_.reading.AllWordTextLabel;
  auto& sen = w_.reading.SenWordLabel;
  if (!all.Exists(w_.AllCurrentWord) || w_.AllCurrentWord < 1) return;
  const int i = w_.AllCurrentWord - w_.AllScanIndex;
  Label* twin = i >= 1 && sen.Exists(i) ? &sen[i] : nullptr;
  ToggleKeyWord(all[w_.AllCurrentWord], all[0], twin, sen[0]);
}

void Words::SetSenKeyWord() {
  if (!w_.SenSetWord) return;
  auto& all = w_.reading.AllWordTextLabel;
  auto& sen = w_.reading.SenWordLabel;
  if (w_.SenWordIndex < 1 || !sen.Exists(w_.SenWordIndex)) return;
  const int j = w_.SenWordOffset + w_.SenWordIndex;
  Label* twin = all.Exists(j) ? &all[j] : nullptr;
  ToggleKeyWord(sen[w_.SenWordIndex], sen[0], twin, all[0]);
}

void Words::AddKeyWord() {
  const Str head = w_.screens.L1(142).Caption();  // RecordCurrentWordLabel
  const int s = w_.CurrentSenIndex;
  if (head.empty() || s < 1 || s > w_.AllSenCount) return;
  const Str record = w_.lessons.BasicLabel[s].Caption();
  const size_t pos = record.find(u"$" + head + u"$");
  if (pos == Str::npos) return;
  const size_t caret = record.rfind(u'^', pos);
  if (caret == Str::npos) return;
  const Str surface = record.substr(caret + 1, pos - caret - 1);
  auto& sen = w_.reading.SenWordLabel;
  for (int i = 1; i <= w_.SenWordCount && sen.Exists(i); ++i)
    if (sen[i].Caption() == surface) {
      w_.SelWordIndex = i;
      return;
    }
}

void Words::DelKeyWord() {
  // The word to clear is made current first, so that the token edited and
  // the labels recoloured are the same key word: from the list the row's own
  // occurrence, on the word-sentence link the word on show when it is a key
  // word, else the first key-marked occurrence of its head word.
  auto& records = w_.lessons.BasicLabel;
  int sentence = 0, token = 0;
  if (w_.ModeIndex == screen::kWholeText) {
    const int r = WordListRow;
    if (r < 1 || r > static_cast<int>(rowWords_.size()) || !WordEnglishLabel.Exists(r)) return;
    const Str head = WordEnglishLabel[r].Caption();
    const RowWord rw = rowWords_[static_cast<size_t>(r - 1)];
    if (rw.sentence < 1 || rw.sentence > w_.AllSenCount ||
        !TokenIsMarked(records[rw.sentence].Caption(), rw.token, head))
      return;
    sentence = rw.sentence;
    token = rw.token;
  } else {
    const Str head = w_.screens.L1(142).Caption();  // RecordCurrentWordLabel
    if (head.empty()) return;
    const int s = w_.CurrentSenIndex;
    if (s >= 1 && s <= w_.AllSenCount && TokenIsMarked(records[s].Caption(), w_.SenWordIndex, head)) {
      sentence = s;
      token = w_.SenWordIndex;
    } else {
      for (int k = 1; k <= w_.AllSenCount && sentence == 0; ++k)
        if (const int n = MarkedTokenOf(records[k].Caption(), head); n > 0) {
          sentence = k;
          token = n;
        }
    }
    if (sentence == 0) return;
  }
  if (w_.CurrentSenIndex != sentence) {
    w_.CurrentSenIndex = sentence;
    w_.lessons.ShowSentence();
  }
  w_.SenWordIndex = token;
  w_.lessons.GetSenWord();
  w_.AllScanIndex = w_.SenWordOffset;
  w_.AllCurrentWord = w_.SenWordOffset + token;
  w_.AllSetWord = true;
  SetAllKeyWord();
  w_.AllSetWord = false;
}

void Words::AddKeyWordMenu_Click() {
  w_.AllSetWord = true;
  w_.SenSetWord = true;
  if (w_.ModeIndex == screen::kWholeText)
    SetAllKeyWord();
  else
    SetSenKeyWord();
  w_.drills.GetWord();
  w_.AllSetWord = false;
  w_.SenSetWord = false;
}

void Words::ListDelWord_Click() {
  if (w_.ModeIndex == screen::kWordLink && WordMenuItem(w_.Form2, u"ListDelWord").Caption() != kUnsetCaption) {
    AddKeyWord();
    // The toggle works on the current word: make the word on show current.
    w_.SenWordIndex = w_.SelWordIndex;
    w_.lessons.GetSenWord();
    w_.SenSetWord = true;
    SetSenKeyWord();
    w_.SenSetWord = false;
  } else if (w_.ModeIndex == screen::kWordLink || w_.ModeIndex == screen::kWholeText) {
    DelKeyWord();
  }
  w_.drills.GetWord();
}

void Words::KeyWordColor_Click() {
  platform::Host* host = platform::CurrentHost();
  if (host == nullptr) return;
  const std::optional<platform::ui::Color> picked = host->ChooseColor(w_.WordColor.AsColor());
  if (!picked) return;  // cancelled: the colour stays
  // Black would look like the normal text to the colour test of the labels.
  const platform::ui::Color colour = *picked == platform::ui::kBlack ? platform::ui::RGB(1, 1, 1) : *picked;
  w_.WordColor = app::Setting(static_cast<double>(colour));
  auto& all = w_.reading.AllWordTextLabel;
  for (int k = 1; k <= w_.AllWordCount && all.Exists(k); ++k)
    if (all[k].ForeColor() != all[0].ForeColor()) all[k].setForeColor(colour);
  auto& sen = w_.reading.SenWordLabel;
  for (int k : sen.Indexes())
    if (k >= 1 && sen[k].ForeColor() != sen[0].ForeColor()) sen[k].setForeColor(colour);
}

}  // namespace words
