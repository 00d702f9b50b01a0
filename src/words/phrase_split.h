#pragma once
// Splitting a phrase kept in one word token ("look at", "well-known") into
// one word token per part, with the separator as a plain token between them.
#include <optional>

#include "platform/str.h"

namespace words {

// The record with every token surface `phrase`, head word `head` (marked as a
// key word or not: the unmarked form is looked for first) replaced by the
// parts' tokens; `forms` are the dictionary forms of the first three parts
// (the head words the new tokens take). A hyphen wins over a space; a third
// part keeps the rest of the phrase. Nothing when the phrase has no
// separator or the record holds no such token.
std::optional<platform::Str> SplitPhrase(platform::StrView record, platform::StrView phrase, platform::StrView head,
                                         const platform::Str (&forms)[3]);

}  // namespace words
