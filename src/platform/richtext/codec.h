#pragma once
// The rich-text file form of every data file: an RTF document in code page
// 936 whose plain text is the record string.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/str.h"

namespace platform::richtext {

// The plain text of a document (a file that is not RTF at all reads as plain
// code-page-936 text). Never throws.
Str DocumentToText(std::string_view bytes);
// Puts up to `room` bytes of a document at `to`; gives how many, 0 at its end.
using ReadMore = std::function<size_t(char* to, size_t room)>;
// The same text, of a document read in pieces as it is decoded, so that
// only a piece of its bytes is held at any time. `size_hint`: about how big
// the document is, to make room for its text once.
Str ReadDocumentText(const ReadMore& read, size_t size_hint);
// Whether a document was cut short: it opens as a rich-text document but
// stops before its closing brace (blanks and NULs after the brace aside),
// whatever its text looks like. `start` holds its first bytes and `end` its
// last ones, a few dozen of each (the whole document for both will do).
bool DocumentCutShort(std::string_view start, std::string_view end);
inline bool DocumentCutShort(std::string_view bytes) { return DocumentCutShort(bytes, bytes); }
// A document whose plain text is `text`.
std::string TextToDocument(StrView text);

}  // namespace platform::richtext
