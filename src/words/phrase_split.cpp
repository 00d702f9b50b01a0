// Phrase splitting: the word card's and the key-word list's "拆分词组".
#include "words/phrase_split.h"

#include "app/main_window.h"
#include "words/words.h"

namespace words {
namespace {

using platform::Str;
using platform::StrView;

Str WordToken(StrView part, StrView form) { return u"^" + Str(part) + u"$" + Str(form) + u"$$$$$^"; }

}  // namespace

std::optional<Str> SplitPhrase(StrView record, StrView phrase, StrView head, const Str (&forms)[3]) {
  StrView sep;
  if (phrase.find(u' ') != StrView::npos) sep = u" ";
  if (phrase.find(u'-') != StrView::npos) sep = u"-";
  if (sep.empty()) return std::nullopt;
  const size_t p1 = phrase.find(sep);
  const size_t p2 = phrase.find(sep, p1 + 1);
  Str split = WordToken(phrase.substr(0, p1), forms[0]) + Str(sep);
  if (p2 == StrView::npos) {
    split += WordToken(phrase.substr(p1 + 1), forms[1]);
  } else {
    split += WordToken(phrase.substr(p1 + 1, p2 - p1 - 1), forms[1]) + Str(sep) +
             WordToken(phrase.substr(p2 + 1), forms[2]);
  }
  Str old = u"^" + Str(phrase) + u"$" + Str(head) + u"$$$$$^";
  if (record.find(old) == StrView::npos) old = u"^" + Str(phrase) + u"$" + Str(head) + u"$◆$$$$^";
  if (record.find(old) == StrView::npos) return std::nullopt;
  // Adjacent occurrences share their "^", so each is replaced where the
  // previous replacement ended, which keeps the shared separator once.
  Str out(record);
  for (size_t at = out.find(old); at != Str::npos; at = out.find(old, at + split.size() - 1)) {
    out.replace(at, old.size(), split);
  }
  return out;
}

void Words::CutListSet() {
  w_.LookupWord = w_.SenWordText;
  look.LookUpWord();
  card.WordPictureSet();
  w_.drills.SetWordCommand();
  CutWord();
}

void Words::CutWord() {
  auto& records = w_.lessons.BasicLabel;
  const auto& sen = w_.reading.SenWordLabel;
  const int s = w_.CurrentSenIndex;
  if (s < 1 || s > w_.AllSenCount || !records.Exists(s) || !sen.Exists(w_.SelWordIndex)) return;
  const Str old = records[s].Caption();
  const Str forms[3] = {card.PhraseWord[1]->Caption(), card.PhraseWord[2]->Caption(), card.PhraseWord[3]->Caption()};
  const std::optional<Str> split = SplitPhrase(old, sen[w_.SelWordIndex].Caption(), w_.SenWordText, forms);
  if (!split) {
    // Nothing to split: the lesson stays as it is, and the learner is told so.
    Tell(u"当前单词不是可拆分的词组。");
    return;
  }
  // In the key-sentence view the full copy is what a save writes and a
  // reopening reads: it takes the split too.
  w_.lessons.SetRecord(s, *split);
  if (!SaveLessonKept()) return;
  w_.SavedSenIndex = s;
  w_.lessons.OpenLesson();
  if (w_.VoicePause) w_.VoicePause();
  Tell(u"词组拆分完毕");
}

}  // namespace words
