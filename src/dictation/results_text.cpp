/*
 * Edits two kinds of delimited text purely as strings, leaving reading and saving to the callers.
 * Lesson text holds records between "*" signs, with "#" between fields; results text holds entries
 * between "^" signs, each led by a mark. The edits copy everything they do not target, so
 * incomplete tails survive unchanged.
 */
#include "dictation/results_text.h"

#include <algorithm>

#include "lesson/lesson_text.h"

namespace dictation {

// Separators become full-width look-alikes and line breaks become blanks, so a note stays inside
// its own field and record.
Str RecordSafeNote(StrView note) {
  Str out;
  out.reserve(note.size());
  for (size_t i = 0; i < note.size(); ++i) {
    const char16_t c = note[i];
    switch (c) {
      case u'#': out += u'＃'; break;
      case u'*': out += u'＊'; break;
      case u'^': out += u'＾'; break;
      case u'$': out += u'＄'; break;
      case u'~': out += u'～'; break;
      case u'\r':
        // A CR LF pair is one line break.
        if (i + 1 < note.size() && note[i + 1] == u'\n') ++i;
        out += u' ';
        break;
      case u'\n': out += u' '; break;
      default: out += c;
    }
  }
  return out;
}

// Positions are 1-based and 0 means absent, so the first p4 characters end with the fourth "#".
// "a#b#c#d##" with the note "n" becomes "a#b#c#d#n#1#"; a record without a fourth "#" is returned
// as it was.
Str PassedRecord(StrView record, StrView note) {
  const auto pos = lesson::FieldPositions(record);
  const std::int64_t p4 = pos[3], p6 = pos[5];
  if (p4 == 0) return Str(record);
  Str out(record.substr(0, static_cast<size_t>(p4)));
  out += RecordSafeNote(note);
  out += u"#1";
  out += p6 == 0 ? Str(u"#") : Str(record.substr(static_cast<size_t>(p6 - 1)));
  return out;
}

namespace {

// The results text with each whole entry given by `change` (the entry
// without its separators in, what stands for it out).
template <typename Change>
Str MapEntries(StrView results, Change change) {
  Str out;
  out.reserve(results.size());
  // Only entries closed by "^" on both sides are whole; the first character
  // of the text is its opening separator.
  size_t start = 0;
  // Each closing "^" also opens the next entry, so it is written on the next pass; the last one
  // goes out with the tail.
  while (start < results.size()) {
    const size_t close = results.find(u'^', start + 1);
    if (close == StrView::npos) {
      out += results.substr(start);
      break;
    }
    out += results[start];
    StrView entry = results.substr(start + 1, close - start - 1);
    if (results[start] == u'^')
      out += change(entry);
    else
      out += entry;
    start = close;
  }
  return out;
}

}  // namespace

// The whole entry must match, mark included, so a longer title that merely begins with this one is
// left alone.
Str ChangeLessonMark(StrView results, StrView title, char16_t from, char16_t to) {
  const Str old = Str(1, from) + Str(title);
  return MapEntries(results, [&](StrView entry) { return entry == old ? Str(1, to) + Str(title) : Str(entry); });
}

Str ClearCourseMarks(StrView results, const std::vector<Str>& kept) {
  return MapEntries(results, [&](StrView entry) {
    if (entry.empty() || entry.front() != kLessonDoneMark) return Str(entry);
    const StrView title = entry.substr(1);
    if (std::find(kept.begin(), kept.end(), title) != kept.end()) return Str(entry);
    return kLessonPendingMark + Str(title);
  });
}

// "^A^B^" gives "A" and "B", while "^^" gives one empty entry, so callers must test for empty
// before reading the mark.
std::vector<Str> ResultsEntries(StrView results) {
  std::vector<Str> out;
  size_t open = results.find(u'^');
  while (open != StrView::npos) {
    const size_t close = results.find(u'^', open + 1);
    if (close == StrView::npos) break;
    out.emplace_back(results.substr(open + 1, close - open - 1));
    open = close;
  }
  return out;
}

// Cuts what lies between the fifth and sixth "#" and keeps the note before it: "a#b#c#d#n#1#"
// becomes "a#b#c#d#n##".
Str ClearedRecord(StrView record) {
  const auto pos = lesson::FieldPositions(record);
  const std::int64_t p5 = pos[4], p6 = pos[5];
  if (p5 == 0) return Str(record);
  Str out(record.substr(0, static_cast<size_t>(p5)));
  if (p6 != 0) out += record.substr(static_cast<size_t>(p6 - 1));
  return out;
}

Str ClearedLessonText(StrView text) {
  Str out;
  out.reserve(text.size());
  size_t open = text.find(u'*');
  if (open == StrView::npos) return Str(text);
  out += text.substr(0, open + 1);
  for (;;) {
    const size_t close = text.find(u'*', open + 1);
    if (close == StrView::npos) {
      out += text.substr(open + 1);
      break;
    }
    out += ClearedRecord(text.substr(open + 1, close - open - 1));
    out += u'*';
    open = close;
  }
  return out;
}

}  // namespace dictation
