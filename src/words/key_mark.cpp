#include "words/key_mark.h"

namespace words {

std::optional<MarkToggle> ToggleKeyMark(platform::StrView record, std::int64_t caretPos) {
  if (caretPos < 1 || caretPos > static_cast<std::int64_t>(record.size()) || record[caretPos - 1] != u'^')
    return std::nullopt;
  const size_t open = static_cast<size_t>(caretPos);  // 0-based, just after the "^"
  size_t close = record.find(u'^', open);
  if (close == platform::StrView::npos) close = record.size();
  // Both "$" must lie inside this token: a plain token (a space, a comma)
  // has none, and the next token's must never be taken for its own.
  const size_t p1 = record.find(u'$', open);
  if (p1 == platform::StrView::npos || p1 >= close) return std::nullopt;
  const size_t p2 = record.find(u'$', p1 + 1);
  if (p2 == platform::StrView::npos || p2 >= close) return std::nullopt;
  MarkToggle t;
  t.record = platform::Str(record);
  if (p2 + 1 < close && record[p2 + 1] == kKeyWordMark) {
    t.record.erase(p2 + 1, 1);
    t.marked = false;
  } else {
    t.record.insert(p2 + 1, 1, kKeyWordMark);
    t.marked = true;
  }
  return t;
}

}  // namespace words
