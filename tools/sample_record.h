#pragma once
// Sentence records of the sample lessons, built from the marked-up texts of
// sample_texts.h in the lesson file's own form.
#include <string>

#include "platform/str.h"

namespace sample {

struct MarkedSentence {
  platform::Str tokens;  // "^" token "^" ... "^": word tokens with their head words, plain tokens as they are
  std::string spoken;    // the English as read aloud (markup removed)
  bool key = false;      // a key sentence
};

// Reads one English sentence with its markup. Throws std::invalid_argument on
// text that the lesson format cannot carry ("#", "*", "^", "~", "$", "@" inside).
MarkedSentence MarkSentence(const std::string& markup);

// The sentence as the paragraph courses' lesson files hold it: its closing
// mark carries the space that parts it from the next sentence, which the
// whole text runs on after it in the same line. A sentence that ends its
// paragraph ("|") is followed by none; one that ends on a word gets a space
// token of its own.
void SpaceAfterClosingMark(MarkedSentence& sentence);

// Seconds as a lesson file writes them: a decimal number, at most two places.
platform::Str TimeText(double seconds);

// The whole record: six fields, each closed by "#", then "@#" for a key
// sentence. Note and passed flag are empty.
platform::Str SentenceRecord(const MarkedSentence& sentence, const std::string& chinese, double start, double end);

}  // namespace sample
