#pragma once
// Scanning the text of a lesson file: records, their "#" fields, their word
// tokens and their tails. Positions are 1-based and count UTF-16 code units,
// as the record editors that use them do.
//
// A lesson's text is "*" record "*" record ... "*". A record is six fields,
// each closed by "#" (word tokens, Chinese, start, end, note, passed flag),
// then nothing, "@#" (a key sentence), or a notebook sentence's source tag
// "#" course "~" lesson "#" with or without "@#" after it. The word tokens
// are "^" token "^" ... "^"; a word token is surface "$" head word "$" mark
// "$$$$" with the mark "◆" for a key word, any other token is plain text.
//
// Every scanner here stops at the end of the text as well as at the separator
// it looks for, so a damaged file gives fewer or shorter pieces, never a
// read past the end.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/str.h"

namespace lesson {

using platform::Str;
using platform::StrView;

// What the file keeps in a different spelling from what the screens expect:
// a full-width question mark or full stop standing as a token of its own, and
// the full-width yen sign, which the word fields use for the dollar sign.
Str NormaliseLessonText(StrView text);

// The records between consecutive "*". Text before the first "*" and after
// the last one is no record.
std::vector<StrView> LessonRecords(StrView text);

// The text a lesson of these records is saved as: "*" record "*" ... "*".
Str LessonTextOf(const std::vector<StrView>& records);

// A lesson text that its records do not make up whole (blank space at either
// end aside): text before the first "*" or after the last one, as a file cut
// short or damaged leaves, which a save of its records would drop.
bool LessonTextDamaged(StrView text);

// Number of "◆" (key words; a word marked twice counts twice).
std::int64_t CountKeyWords(StrView text);

// Positions of the first six "#" of a record, 0 for each one missing.
std::array<std::int64_t, 6> FieldPositions(StrView record);

// Field k (1..6) of a record: field 1 is the text before the first "#",
// field k the text between the (k-1)-th and k-th "#"; empty when missing.
Str RecordField(StrView record, int k);

// The sentence passed the dictation test: its passed flag is exactly "1".
bool IsPassed(StrView record);

// A key sentence: the record ends with "@#".
bool IsKeySentence(StrView record);

// The English as the screens show it: the surfaces of all tokens joined.
Str EnglishText(StrView record);

// Token n (1-based, plain tokens counted) of a record: the place of the "^"
// that opens it and its text up to the next "^" (or the end of the record).
struct TokenPlace {
  std::int64_t caretPos;  // 1-based position of the opening "^"
  Str text;
};
std::optional<TokenPlace> TokenAt(StrView record, std::int64_t n);

// The tokens of a record's word field "^" t1 "^" ... tn "^", in order; token
// n here is the token TokenAt(record, n) opens.
std::vector<StrView> RecordTokens(StrView record);

// Parts of one token.
Str TokenSurface(StrView token);   // text before the first "$"; a plain token is its own surface
Str TokenHeadWord(StrView token);  // text between the first and second "$"; empty for a plain token
bool IsWordToken(StrView token);   // contains "$"
bool IsKeyWord(StrView token);     // contains "◆"

// A notebook sentence's source, read from the tail after the record's sixth
// "#": "#" course "~" lesson "#". It is looked for there and nowhere else, so a
// "~" that the learner typed into the note (or that stands in the Chinese)
// is never taken for the tag. A record without that tail has no source.
struct NoteSource {
  Str book;
  Str lesson;
  friend bool operator==(const NoteSource&, const NoteSource&) = default;
};
std::optional<NoteSource> NoteSourceOf(StrView record);

}  // namespace lesson
