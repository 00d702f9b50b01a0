#pragma once
// The word labels of the current sentence: the pointer that marks a label as
// a word, the word test, and the ordering screen's list of words.
#include <vector>

#include "platform/str.h"

namespace lesson {

// Mouse pointers of the word labels: handlers on every screen tell a word
// from a space or a punctuation mark by the custom (hand) pointer.
inline constexpr int kArrowPointer = 1;
inline constexpr int kCustomPointer = 99;

// A token is a word when its first character, lower-cased, lies from "a" to
// "z": an ASCII letter of either case.
bool BeginsWithLetter(platform::StrView text);
// A label moves to a new row only when its last character is such a letter.
bool EndsWithLetter(platform::StrView text);

// The ordering screen's list "$" w1 "$" ... "$" of the sentence's words
// (given in sentence order). The order depends only on the words, so a
// sentence always shows its buttons alike; "$" alone for no word.
platform::Str OrderWordList(const std::vector<platform::StrView>& words);

}  // namespace lesson
