#include "dictation/results_text.h"

#include "lesson/lesson_text.h"

namespace dictation {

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

Str StarLesson(StrView results, StrView title) {
  const Str pending = u"☆" + Str(title);
  Str out;
  out.reserve(results.size());
  // Only entries closed by "^" on both sides are whole; the first character
  // of the text is its opening separator.
  size_t start = 0;
  while (start < results.size()) {
    const size_t close = results.find(u'^', start + 1);
    if (close == StrView::npos) {
      out += results.substr(start);
      break;
    }
    out += results[start];
    StrView entry = results.substr(start + 1, close - start - 1);
    if (results[start] == u'^' && entry == pending)
      out += u"★" + Str(title);
    else
      out += entry;
    start = close;
  }
  return out;
}

}  // namespace dictation
