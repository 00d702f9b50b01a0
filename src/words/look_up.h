#pragma once
// Word look-up in the dictionary: one probe for a word, the look-up with its
// inflection fallback that fills the word card's labels (they are the
// look-up's result for the whole program), the single probes used for the
// parts of a phrase, and the meaning the learner edits on the card written
// back into the dictionary file.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/str.h"

namespace app {
class MainWindow;
}

namespace words {

using platform::Str;
using platform::StrView;

class WordCard;

// The candidates of the one inflection group that the word's ending selects
// (case-sensitive), in order; a cut that leaves no letter gives no candidate.
std::vector<Str> InflectionCandidates(StrView word);

class LookUp {
 public:
  LookUp(app::MainWindow& w, WordCard& card);
  LookUp(const LookUp&) = delete;
  LookUp& operator=(const LookUp&) = delete;

  Str LastLookupWord;             // LookupWord of the previous look-up
  std::int64_t DictHitPos = 0;    // "$" of the entry the last probe found; 0: none
  std::int64_t DictEntryEnd = 0;  // the "$" after it
  Str DictEntry;                  // that entry, from its "$"
  Str StemSourceWord;             // input of FindWinWord
  Str ProbeWord;                  // input of wb; after a hit the head word found
  Str ProbePhonetic, ProbeMeaning;

  // Looks up the main window's LookupWord, with the inflection fallback, into
  // the card's labels; a word looked up just before is skipped.
  void LookUpWord();
  // One probe of ProbeWord into ProbeWord, ProbePhonetic, ProbeMeaning.
  void wb();
  // The inflection fallback of StemSourceWord, each candidate through wb;
  // DictHitPos > 0 afterwards tells a hit.
  void FindWinWord();
  // The meaning editor lost the focus: the edit goes into the dictionary.
  void Text4_LostFocus();

  // Neighbours' procedures (unset: skipped): stops a word's pronunciation.
  std::function<void()> WordSoundStop;

 private:
  // The look-up of `word`, into the card's labels.
  void ShowLookUp(const Str& word);
  // Tells once that the dictionary could not be read, or not whole.
  void TellDictionaryFault();
  bool Probe(StrView word);  // sets DictHitPos, DictEntryEnd, DictEntry
  bool LookUpCardWord();
  void SaveDictionary();

  app::MainWindow& w_;
  WordCard& card_;
  bool damagedTold_ = false;  // the dictionary read but not whole was said
};

}  // namespace words
