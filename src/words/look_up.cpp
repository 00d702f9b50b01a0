#include "words/look_up.h"

#include <algorithm>

#include "app/main_window.h"
#include "lesson/data_files.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "words/word_card.h"

namespace words {
namespace {

constexpr StrView kNotFound = u"<没找到!>";

Str DictionaryPath() { return platform::sys::AppPath() + u"\\lib.dll"; }

// The edit must not bring the file's own marks into a meaning: a "$" would
// open a new entry, a "[" or "]" would shift the next look-up's fields.
Str WithoutMarks(StrView typed) {
  Str out;
  for (char16_t c : typed)
    if (c != u'$' && c != u'[' && c != u']') out += c;
  return out;
}

}  // namespace

std::vector<Str> InflectionCandidates(StrView word) {
  struct Step {
    size_t cut;
    const char16_t* add;
  };
  struct Group {
    StrView ending;
    std::initializer_list<Step> steps;
  };
  static const Group kGroups[] = {
      {u"ing", {{3, u""}, {3, u"e"}, {4, u""}}},
      {u"er", {{2, u""}, {2, u"e"}, {3, u"y"}, {3, u""}}},
      {u"est", {{3, u""}, {2, u""}, {4, u"y"}}},
      {u"s", {{1, u""}, {2, u""}, {3, u"y"}}},
      {u"ed", {{2, u""}, {2, u"e"}, {3, u"y"}, {3, u""}}},
  };
  std::vector<Str> out;
  for (const Group& g : kGroups) {
    if (!word.ends_with(g.ending)) continue;
    for (const Step& s : g.steps)
      if (s.cut < word.size()) out.push_back(Str(word.substr(0, word.size() - s.cut)) + s.add);
    break;  // the endings exclude one another
  }
  return out;
}

LookUp::LookUp(app::MainWindow& w, WordCard& card) : w_(w), card_(card) {
  card_.Text4.on().LostFocus = [this](int) { Text4_LostFocus(); };
}

bool LookUp::Probe(StrView word) {
  // An empty word would find "$[", which no head word is meant to be.
  DictHitPos = word.empty() ? 0 : w_.DictText.Find(word);
  if (DictHitPos == 0) {
    DictEntryEnd = 0;
    return false;
  }
  const DictEntryParts e = w_.DictText.EntryAt(DictHitPos);
  DictEntryEnd = e.end;
  DictEntry = e.entry;
  return true;
}

bool LookUp::LookUpCardWord() {
  if (!Probe(card_.WordEnglishTextLabel.Caption())) return false;
  const DictEntryParts e = w_.DictText.EntryAt(DictHitPos);
  card_.WordEnglishTextLabel.setCaption(e.head);
  card_.WordPronTextLabel.setCaption(e.phonetic);
  card_.PlaceTitleRow(110);
  card_.WordChineseTextLabel.setCaption(e.meaning);
  card_.Text4.setText(e.meaning);
  return true;
}

void LookUp::LookUpWord() {
  const Str word = w_.LookupWord;
  if (word == LastLookupWord) return;
  LastLookupWord = word;
  ShowLookUp(word);
  TellDictionaryFault();
}

void LookUp::ShowLookUp(const Str& word) {
  if (Probe(word)) {
    const DictEntryParts e = w_.DictText.EntryAt(DictHitPos);
    card_.WordEnglishTextLabel.setCaption(e.head);
    card_.WordPronTextLabel.setCaption(e.phonetic);
    card_.WordChineseTextLabel.setCaption(e.meaning);
    card_.Text4.setText(e.meaning);
    return;
  }
  for (const Str& candidate : InflectionCandidates(word)) {
    card_.WordEnglishTextLabel.setCaption(candidate);
    if (LookUpCardWord()) return;
  }
  card_.WordEnglishTextLabel.setCaption(word);
  card_.WordPronTextLabel.setCaption(u"");
  card_.PlaceTitleRow(90);
  card_.WordChineseTextLabel.setCaption(Str(kNotFound));
  card_.Text4.setText(Str(kNotFound));
  if (WordSoundStop) WordSoundStop();
}

void LookUp::TellDictionaryFault() {
  const Str path = DictionaryPath();
  // A dictionary read but not whole answers from the entries it holds
  // whole: the learner is told once that the others are missing, and the
  // file is kept beside itself before a meaning edit first writes over it,
  // as a damaged lesson is.
  if (w_.DictText.damaged()) {
    if (damagedTold_) return;
    damagedTold_ = true;
    w_.files.MarkDamaged(path, DictionaryText::kLargestFile);
    const Str& text = w_.DictText.text();
    const auto marks = std::count(text.begin(), text.end(), u'$');
    w_.files.TellOnce(path, u"词典文件已损坏，只读出了其中的" +
                                platform::rt::CStr(static_cast<std::int64_t>(std::max<std::ptrdiff_t>(marks - 1, 0))) +
                                u"个词条：" + platform::sys::ShownPath(path) + lesson::DataFiles::KeptBeforeSaving(path));
    return;
  }
  // One that is there but gave no text makes every word "not found": the
  // learner is told once why, instead of meeting it at every word. Anything
  // by that name counts, a link to nothing or a loop of links as much as a
  // folder or a pipe; only no dictionary at all is left unsaid.
  if (!w_.DictText.empty()) return;
  if (!platform::sys::EntryExists(path)) return;
  const int why = w_.DictText.unreadable();
  w_.files.TellOnce(path, (why == 0 ? Str(u"词典文件中没有词条")
                                    : u"词典文件无法读取（" + lesson::SystemReason(why) + u"）") +
                              u"，查不到单词的解释：" + platform::sys::ShownPath(path));
}

void LookUp::wb() {
  if (!Probe(ProbeWord)) return;
  const DictEntryParts e = w_.DictText.EntryAt(DictHitPos);
  ProbeWord = e.head;
  ProbePhonetic = e.phonetic;
  ProbeMeaning = e.meaning;
}

void LookUp::FindWinWord() {
  for (const Str& candidate : InflectionCandidates(StemSourceWord)) {
    ProbeWord = candidate;
    wb();
    if (DictHitPos > 0) return;
  }
}

void LookUp::Text4_LostFocus() {
  Label& meaning = card_.WordChineseTextLabel;
  const Str typed = WithoutMarks(card_.Text4.Text());
  const int changed = typed == meaning.Caption()
                          ? 0
                          : w_.DictText.ReplaceMeaning(card_.WordEnglishTextLabel.Caption(),
                                                       card_.WordPronTextLabel.Caption(), meaning.Caption(), typed);
  card_.Text4.setVisible(false);
  if (changed == 0) {
    // No entry reads as the card shows it (a word not found, or an entry
    // the file writes otherwise): nothing is saved, and the card says so by
    // showing the meaning it had.
    card_.Text4.setText(meaning.Caption());
    meaning.setVisible(true);
    return;
  }
  SaveDictionary();
  meaning.setCaption(typed);
  meaning.setVisible(true);
}

void LookUp::SaveDictionary() {
  // A damaged file is known to be one before anything is written over it.
  TellDictionaryFault();
  // A failure leaves the old file as it was and is said, every time; the
  // edit lives on in memory for this run.
  lesson::DataFiles::ByHand byHand(w_.files);
  w_.files.WriteText(w_.DictText.text(), DictionaryPath());
}

}  // namespace words
