#pragma once
// The rich-text file form of every data file: an RTF document in code page
// 936 whose plain text is the record string.
#include <string>
#include <string_view>

#include "platform/str.h"

namespace platform::richtext {

// The plain text of a document (a file that is not RTF at all reads as plain
// code-page-936 text). Never throws.
Str DocumentToText(std::string_view bytes);
// A document whose plain text is `text`.
std::string TextToDocument(StrView text);

}  // namespace platform::richtext
