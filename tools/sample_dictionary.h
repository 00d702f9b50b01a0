#pragma once
// The sample library's dictionary: every head word of the sample lessons and
// some common words and phrases, with IPA transcriptions and Chinese
// meanings, in the dictionary file's own form.
#include <vector>

#include "platform/str.h"

namespace sample {

struct DictionaryWord {
  const char16_t* head;
  const char16_t* phonetic;
  const char16_t* meaning;
};

// The entries, in file order.
const std::vector<DictionaryWord>& SampleDictionary();
// "$" head "[" phonetic "]" meaning for each entry, then the closing "$".
platform::Str SampleDictionaryText();

}  // namespace sample
