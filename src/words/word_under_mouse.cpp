#include "words/word_under_mouse.h"

#include "app/main_window.h"

namespace words {
namespace {

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

}  // namespace

ClickBounds WordBoundsAt(platform::StrView text, std::int64_t pos) {
  const auto n = static_cast<std::int64_t>(text.size());
  auto at = [&](std::int64_t i) { return text[static_cast<size_t>(i - 1)]; };
  ClickBounds b;
  if (pos > n) {
    b.end = pos;
  } else {
    b.end = n + 1;
    for (std::int64_t i = pos; i <= n; ++i)
      if (!IsLetter(at(i))) {
        b.end = i;
        break;
      }
  }
  // A position past the end has no character and counts as a letter, so a
  // click just after the last word still gives that word.
  for (std::int64_t i = pos; i >= 1; --i)
    if (i <= n && !IsLetter(at(i))) {
      b.start = i;
      break;
    }
  return b;
}

void Words::InstrText() {
  const auto& boxes = w_.drills.Text2;
  const Str text = boxes.Exists(w_.CurrentSenIndex) ? boxes[w_.CurrentSenIndex].Text() : Str();
  const ClickBounds b = WordBoundsAt(text, ClickCharPos);
  ClickWordStart = b.start;
  ClickWordEnd = b.end;
}

void Words::InstrSen() {
  const ClickBounds b = WordBoundsAt(w_.dictation.RichTextBox2.Text(), ClickCharPos);
  ClickWordStart = b.start;
  ClickWordEnd = b.end;
}

}  // namespace words
