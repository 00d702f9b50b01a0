#pragma once
// The dictionary's whole text, which every word look-up searches. The file
// is read once, at start-up; its text is decoded the first time a look-up
// asks for it. The decoding of a full dictionary takes about as long as the
// rest of the start, and no step of the start reads the text.
#include <optional>
#include <string>

#include "platform/richtext/codec.h"
#include "platform/str.h"

namespace words {

class DictionaryText {
 public:
  // The dictionary file's bytes as read; empty when there is no file.
  void setDocument(std::string bytes) {
    bytes_ = std::move(bytes);
    text_.reset();
  }
  // The plain text, decoded on the first call.
  const platform::Str& text() const {
    if (!text_) {
      text_ = bytes_.empty() ? platform::Str() : platform::richtext::DocumentToText(bytes_);
      std::string().swap(bytes_);  // the text is all that is kept
    }
    return *text_;
  }
  operator const platform::Str&() const { return text(); }

 private:
  mutable std::string bytes_;
  mutable std::optional<platform::Str> text_;
};

}  // namespace words
