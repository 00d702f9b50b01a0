// Reading code page 936, as raw bytes and as escapes: every sequence reads
// as code page 936 defines it, one character a pair, U+FFFD for
// each byte that starts none, the bytes of one character brought together
// across whatever the document puts between them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/richtext/codec.h"
#include "platform/richtext/gbk.h"

namespace platform::richtext {
namespace {

using namespace std::string_literals;

TEST(RichTextCodePage936, EdgesAndFaults) {
  struct Case {
    const char* what;
    std::string bytes;
    Str text;
  };
  const Case cases[] = {
      {"ascii, controls and NUL", "Tab\tA~\x01\x7f\x00z"s, u"Tab\tA~\x01\x7f\x00z"s},
      {"first and last pairs of the table", "\x81@\x81~\x81\x80\x81\xfe\xfe@\xfeO\xfe\xfe", u"丂亊亐侢\uFA0C\uFA29\uFFFD\uFFFD"},
      {"common punctuation and the last two-level character", "\xa1\xa1\xa1\xa4\xa1\xaa\xa1\xfe\xd7\xf9\xf7\xfe\xb0\xa1", u"\u3000\u00B7\u2014\u3013座齄啊"},
      {"pairs this code page leaves out", "\xa1@ \xa2\xe3 \xa8\xbf \xa6\xd9 \xd7\xfa \xaa\xa1 \xfeP", u"\uFFFD@ \uFFFD\uFFFD \uFFFD\uFFFD \uFFFD\uFFFD \uFFFD\uFFFD \uFFFD\uFFFD \uFFFDP"},
      {"0x80 is the euro sign, 0xff nothing", "A\x80" "B\xff" "C\x80", u"A\u20ACB\uFFFDC\u20AC"},
      {"a lead byte with a trail no pair takes", "\x81" "0|\xa1\x7f|\xa1\xff|\xa1\n", u"\uFFFD0|\uFFFD\x7f|\uFFFD\uFFFD|\uFFFD\n"},
      {"a failed pair's second byte starts again", "\xa1\xa0\xa1x\xfeP\xa1", u"\uFFFD牎x\uFFFDP\uFFFD"},
      {"lead bytes at the end", "ab\xd6", u"ab\uFFFD"},
      {"two lead bytes at the end", "\xd6\xd0\xd6", u"中\uFFFD"},
      {"escapes", "{\\rtf1 \\'d6\\'d0\\'ce\\'c4}", u"中文"},
      {"a pair split over an escape and a raw byte", "{\\rtf1 \\'d6\xd0\xce\\'c4}", u"中文"},
      {"a pair split by a formatting word, a skipped group and a source line break", "{\\rtf1 \\'d6\\b \\'d0\\'ce{\\*\\x junk}\\'c4\\'b5\r\n\\'da}", u"中文第"},
      {"the euro and 0xff as escapes", "{\\rtf1 \\'80\\'ff\\'80}", u"\u20AC\uFFFD\u20AC"},
      {"a lead byte cut off by a paragraph, a unicode escape, a bad escape", "{\\rtf1 \\'d6\\par x\\'d6\\u20320?y\\'d6\\'zz}", u"\uFFFD\r\nx\uFFFD你y\uFFFD\uFFFDzz"},
      {"a lead byte before the closing mark", "{\\rtf1 ab\\'d6\\par }", u"ab\uFFFD"},
      {"a substitute takes one byte of a pair", "{\\rtf1 \\u20320\\'d6\\'d0}", u"你\uFFFD"},
      {"two substitutes take the whole pair", "{\\rtf1\\uc2 \\u20320\\'d6\\'d0x}", u"你x"},
      {"raw bytes of every kind", "{\\rtf1 \xd6\xd0\x80\xff\xa1\xa0\xa1}", u"中\u20AC\uFFFD\uFFFD牎"},
      {"escaped braces and backslash between lead and trail", "{\\rtf1 \\'d6\\{\\'d6\\\\}", u"謠謀"},
  };
  for (const Case& c : cases) EXPECT_EQ(DocumentToText(c.bytes), c.text) << c.what;
}

TEST(RichTextCodePage936, EveryTwoByteSequence) {
  // Every byte from 0x80 up followed by every byte, and a "|" after each
  // two, once as a plain file and once as escapes in a document. The
  // figures are those of the C library's GBK conversion as we have always
  // read it: 21,791 pairs are characters.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string plain, escaped = "{\\rtf1 ";
  for (int a = 0x80; a < 0x100; ++a) {
    for (int b = 0; b < 0x100; ++b) {
      plain += {static_cast<char>(a), static_cast<char>(b), '|'};
      for (int x : {a, b}) escaped += {'\\', '\'', kHex[x >> 4], kHex[x & 15]};
      escaped += '|';
    }
  }
  escaped += '}';
  for (const std::string& document : {plain, escaped}) {
    const Str text = DocumentToText(document);
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a over the code units
    size_t replaced = 0;
    for (char16_t c : text) {
      hash = (hash ^ c) * 1099511628211ULL;
      replaced += c == 0xFFFD;
    }
    EXPECT_EQ(text.size(), 74744u);
    EXPECT_EQ(replaced, 10980u);
    EXPECT_EQ(hash, 0x41d35ed2e2e5e400ULL);
  }
}

TEST(RichTextCodePage936, ATableReadFromSeveralThreadsAtOnceReadsAsOneReadAlone) {
  // The rows of a table are taken as texts first reach them: threads that
  // reach the same rows together must each read every pair right.
  std::string bytes;
  for (int b = 0x80; b < 0x100; ++b)
    for (int a = 0xFF; a >= 0x80; --a) bytes += {static_cast<char>(a), static_cast<char>(b), '|'};
  Str alone;
  GbkDecoder(Gbk()).Run(bytes, alone);
  ASSERT_EQ(alone, DocumentToText(bytes));

  const auto fresh = std::make_unique<GbkTable>();
  std::vector<Str> read(6);
  std::vector<std::thread> threads;
  for (Str& text : read) threads.emplace_back([&fresh, &bytes, &text] { GbkDecoder(*fresh).Run(bytes, text); });
  for (std::thread& t : threads) t.join();
  for (const Str& text : read) EXPECT_EQ(text, alone);
}

}  // namespace
}  // namespace platform::richtext
