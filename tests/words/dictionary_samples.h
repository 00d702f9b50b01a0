#pragma once
// Dictionary texts that the index must get right, and the plain search that
// says what each look-up must find.
#include <cstdint>
#include <string>

#include "platform/str.h"

namespace words::testing {

using platform::Str;

// The first "$" w "[" in the text, ASCII letters without case; 1-based, or 0.
inline std::int64_t PlainSearch(const Str& t, const Str& w) {
  auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  const Str pattern = u"$" + w + u"[";
  for (size_t i = 0; i + pattern.size() <= t.size(); ++i) {
    size_t k = 0;
    while (k < pattern.size() && fold(t[i + k]) == fold(pattern[k])) ++k;
    if (k == pattern.size()) return static_cast<std::int64_t>(i) + 1;
  }
  return 0;
}

// Enough entries that the table's slots collide; head words that differ
// only in case (the first stays), that prefix one another, an entry without
// "[", and a last entry without its closing "$". Meanings hold units that
// have a byte 0x24 ("$" is 0x0024) without being "$": 两 (U+4E24) and ⑤
// (U+2464).
inline Str AwkwardEntries() {
  Str text = u"$";
  for (int k = 0; k < 300; ++k) text += u"w" + platform::FromUtf8(std::to_string(k)) + u"[x]n. 词$";
  return text + u"$Book[bʊk]n. 书$book[x]第二$boo[x]嘘$bo$ok[y]断开$$[empty]空$Café[kæˈfeɪ]咖啡馆$pair[peə]一对，两个$two[tuː]二⑤两$tail[teɪl]尾";
}

inline const Str kAwkwardWords[] = {u"book", u"BOOK", u"boo",  u"bo",   u"ok",   u"boOk", u"books", u"w0",     u"W299",
                                    u"w300", u"café", u"CAFÉ", u"pair", u"two",  u"tail", u"",      u"x]n. 词", u"w1[x"};

}  // namespace words::testing
