/*
 * Takes the plain text of a lesson apart and puts it together again. "*" separates records, "#"
 * ends the fields of a record, "^" separates the tokens of its first field and "$" the parts of a
 * token. LessonRecords and RecordTokens return views, so the text they were given must outlive the
 * result, while the single-field and token readers return copies. Reported positions are 1-based.
 */
#include "lesson/lesson_text.h"

#include <algorithm>

namespace lesson {
namespace {

// Copies in one pass and goes on after each match, so replaced text is not searched again. `find`
// must not be empty, or the search would not advance.
void ReplaceAll(Str& s, StrView find, StrView with) {
  Str out;
  out.reserve(s.size());
  size_t from = 0;
  for (size_t at = s.find(find); at != Str::npos; at = s.find(find, from)) {
    out.append(s, from, at - from);
    out += with;
    from = at + find.size();
  }
  if (from == 0) return;  // nothing found: keep the text as it is
  out.append(s, from, Str::npos);
  s = std::move(out);
}

StrView Field1(StrView record) {
  const size_t hash = record.find(u'#');
  return hash == StrView::npos ? record : record.substr(0, hash);
}

}  // namespace

Str NormaliseLessonText(StrView text) {
  Str out(text);
  // The "^" on both sides limits the change to a token that is the mark alone; the same mark
  // inside a longer token stays.
  ReplaceAll(out, u"^？^", u"^?^");
  ReplaceAll(out, u"^。^", u"^.^");
  ReplaceAll(out, u"￥", u"＄");
  return out;
}

namespace {

// The pieces between consecutive `sep`; text before the first and after the
// last one is no piece.
std::vector<StrView> Between(StrView text, char16_t sep) {
  std::vector<StrView> out;
  size_t open = text.find(sep);
  while (open != StrView::npos) {
    const size_t close = text.find(sep, open + 1);
    if (close == StrView::npos) break;
    out.push_back(text.substr(open + 1, close - open - 1));
    // The closing separator also opens the next piece: "*A*B*" gives A and B, and "**" gives one
    // empty piece.
    open = close;
  }
  return out;
}

}  // namespace

std::vector<StrView> LessonRecords(StrView text) { return Between(text, u'*'); }

// No records give a lone "*". A record that contains "*" would be read back as two.
Str LessonTextOf(const std::vector<StrView>& records) {
  Str out = u"*";
  for (StrView r : records) {
    out += r;
    out += u'*';
  }
  return out;
}

// Splits and rejoins the text: "*A*B" comes back as "*A*", so it is damaged. A blank text is
// damaged too, while a lone "*" is not.
bool LessonTextDamaged(StrView text) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  size_t from = 0, to = text.size();
  while (from < to && blank(text[from])) ++from;
  while (to > from && blank(text[to - 1])) --to;
  const StrView core = text.substr(from, to - from);
  return core != LessonTextOf(LessonRecords(core));
}

std::int64_t CountKeyWords(StrView text) { return std::count(text.begin(), text.end(), u'◆'); }

// Gives the places of the first six "#", and 0 for those not found: "ab#c#" gives 3, 5, 0, 0, 0,
// 0.
std::array<std::int64_t, 6> FieldPositions(StrView record) {
  std::array<std::int64_t, 6> pos{};
  size_t from = 0;
  for (auto& p : pos) {
    const size_t at = record.find(u'#', from);
    if (at == StrView::npos) break;
    p = static_cast<std::int64_t>(at) + 1;
    from = at + 1;
  }
  return pos;
}

Str RecordField(StrView record, int k) {
  if (k < 1 || k > 6) return Str();
  const auto pos = FieldPositions(record);
  const std::int64_t end = pos[k - 1];
  if (end == 0) return Str();
  // In "ab#c#" field 2 starts at 4 and ends before 5, which gives "c". A field without its closing
  // "#" reads as empty.
  const std::int64_t start = k == 1 ? 1 : pos[k - 2] + 1;
  return Str(record.substr(static_cast<size_t>(start - 1), static_cast<size_t>(end - start)));
}

bool IsPassed(StrView record) { return RecordField(record, 6) == u"1"; }

bool IsKeySentence(StrView record) { return record.ends_with(u"@#"); }

// Joins the surfaces with nothing between them, so any spaces must come from the tokens
// themselves.
Str EnglishText(StrView record) {
  const StrView tokens = Field1(record);
  Str out;
  size_t open = tokens.find(u'^');
  while (open != StrView::npos) {
    const size_t close = tokens.find(u'^', open + 1);
    if (close == StrView::npos) break;
    out += TokenSurface(tokens.substr(open + 1, close - open - 1));
    open = close;
  }
  return out;
}

// Counts "^" over the whole record, not just the first field. In "^I$i^am^#" token 2 is "am" at
// place 5, and 3 gives the rest, "#".
std::optional<TokenPlace> TokenAt(StrView record, std::int64_t n) {
  if (n < 1) return std::nullopt;
  size_t at = StrView::npos;
  for (std::int64_t seen = 0; seen < n; ++seen) {
    at = record.find(u'^', at == StrView::npos ? 0 : at + 1);
    if (at == StrView::npos) return std::nullopt;
  }
  const size_t next = record.find(u'^', at + 1);
  const size_t end = next == StrView::npos ? record.size() : next;
  return TokenPlace{static_cast<std::int64_t>(at) + 1, Str(record.substr(at + 1, end - at - 1))};
}

Str TokenSurface(StrView token) { return Str(token.substr(0, token.find(u'$'))); }

// Takes what lies between the first and second "$", or up to the end: "went$go" gives "go".
Str TokenHeadWord(StrView token) {
  const size_t first = token.find(u'$');
  if (first == StrView::npos) return Str();
  const size_t second = token.find(u'$', first + 1);
  const size_t end = second == StrView::npos ? token.size() : second;
  return Str(token.substr(first + 1, end - first - 1));
}

bool IsWordToken(StrView token) { return token.find(u'$') != StrView::npos; }

bool IsKeyWord(StrView token) { return token.find(u'◆') != StrView::npos; }

std::optional<NoteSource> NoteSourceOf(StrView record) {
  // This 1-based place of the sixth "#" is also the 0-based offset of the character after it,
  // where the tag starts.
  const std::int64_t sixth = FieldPositions(record)[5];
  if (sixth == 0) return std::nullopt;
  // The tag opens with its own "#" right after the sixth one.
  const StrView tail = record.substr(static_cast<size_t>(sixth));
  if (!tail.starts_with(u'#')) return std::nullopt;
  const size_t tilde = tail.find(u'~', 1);
  if (tilde == StrView::npos) return std::nullopt;
  const size_t close = tail.find(u'#', tilde + 1);
  // "#A~3#" gives A and 3; without the closing "#" the lesson runs to the end of the record.
  const size_t end = close == StrView::npos ? tail.size() : close;
  return NoteSource{Str(tail.substr(1, tilde - 1)), Str(tail.substr(tilde + 1, end - tilde - 1))};
}

// Cuts at the first "#", so a "^" in a later field makes no token here.
std::vector<StrView> RecordTokens(StrView record) {
  const size_t hash = record.find(u'#');
  return Between(record.substr(0, hash == StrView::npos ? record.size() : hash), u'^');
}

}  // namespace lesson
