// Reading code page 936, as raw bytes and as escapes: every sequence reads
// as code page 936 defines it, one character a pair, U+FFFD for
// each byte that starts none, the bytes of one character brought together
// across whatever the document puts between them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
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

// What a pair of bytes reads as, raw and as two escapes in a document;
// "" when the two differ. The raw pair comes after a space, as a file that
// begins with 0xFE 0xFF is read as UTF-16.
Str ReadPair(int a, int b) {
  static constexpr char kHex[] = "0123456789abcdef";
  const Str raw = DocumentToText(std::string{' ', static_cast<char>(a), static_cast<char>(b)}).substr(1);
  std::string escaped = "{\\rtf1 ";
  for (int x : {a, b}) escaped += {'\\', '\'', kHex[x >> 4], kHex[x & 15]};
  escaped += '}';
  return DocumentToText(escaped) == raw ? raw : Str();
}

std::string Hex(int a, int b) {
  char name[8];
  std::snprintf(name, sizeof name, "%02X%02X", a, b);
  return name;
}

TEST(RichTextCodePage936, KnownPairs) {
  struct Case {
    int a, b;
    char16_t c;
  };
  const Case cases[] = {
      {0xB0, 0xA1, u'啊'},     {0xD7, 0xF9, u'座'},     {0xD8, 0xA1, u'亍'},     {0xF7, 0xFE, u'齄'},
      {0xD6, 0xD0, u'中'},     {0xCE, 0xC4, u'文'},     {0x81, 0x40, u'丂'},     {0xAA, 0x40, u'狜'},
      {0xA1, 0xA1, u'\u3000'}, {0xA1, 0xA4, u'\u00B7'}, {0xA1, 0xEB, u'\u2030'}, {0xA3, 0xA1, u'\uFF01'},
      {0xA3, 0xA4, u'\uFFE5'}, {0xA3, 0xC1, u'\uFF21'}, {0xA4, 0xA1, u'\u3041'}, {0xA5, 0xA1, u'\u30A1'},
      {0xA6, 0xA1, u'\u0391'}, {0xA7, 0xA1, u'\u0410'}, {0xA8, 0xA1, u'\u0101'}, {0xA8, 0x40, u'\u02CA'},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadPair(c.a, c.b), Str(1, c.c)) << Hex(c.a, c.b);
}

// Every pair of bytes from 0x80 up, against what the code page is: a pair
// reads as one character or as none (U+FFFD, then its second byte read
// again on its own); only lead bytes 0x81..0xFE and second bytes 0x40..0xFE
// but 0x7F make characters; no two pairs make the same one; the two levels
// of common characters and the two blocks of further ones are whole, the
// further ones in the order of their code points. A failure names the pair.
TEST(RichTextCodePage936, EveryPairIsOneCharacterOrNone) {
  std::vector<Str> read(0x10000);
  std::vector<std::string> makers(0x10000);
  const auto isChar = [&](int a, int b) {
    const Str& t = read[a << 8 | b];
    return t.size() == 1 && t[0] != 0xFFFD;
  };
  int characters = 0;
  for (int a = 0x80; a < 0x100; ++a) {
    for (int b = 0; b < 0x100; ++b) {
      const Str text = ReadPair(a, b);
      read[a << 8 | b] = text;
      ASSERT_FALSE(text.empty()) << Hex(a, b) << " reads otherwise raw than as escapes";
      if (isChar(a, b)) {
        ++characters;
        const char16_t c = text[0];
        EXPECT_TRUE(c >= 0x80 && (c < 0xD800 || c > 0xDFFF)) << Hex(a, b);
        EXPECT_TRUE(a >= 0x81 && a <= 0xFE && b >= 0x40 && b <= 0xFE && b != 0x7F) << Hex(a, b);
        std::string& maker = makers[c];
        EXPECT_TRUE(maker.empty()) << Hex(a, b) << " reads as " << maker << " does";
        maker = Hex(a, b);
      } else {
        // 0x80 (the euro sign) and 0xFF (nothing) are single bytes.
        const Str first = a == 0x80 || a == 0xFF ? DocumentToText(std::string{static_cast<char>(a)}) : u"\uFFFD";
        EXPECT_EQ(text, first + DocumentToText(std::string{static_cast<char>(b)})) << Hex(a, b);
      }
    }
  }
  EXPECT_TRUE(makers[0x20AC].empty()) << makers[0x20AC] << " reads as the euro sign, which is 0x80 alone";
  EXPECT_EQ(characters, 21791);

  // The common characters, two levels (but the five pairs after the first
  // level's end), in the block of unified ideographs.
  for (int a = 0xB0; a <= 0xF7; ++a)
    for (int b = 0xA1; b <= 0xFE; ++b) {
      if (a == 0xD7 && b >= 0xFA) {
        EXPECT_FALSE(isChar(a, b)) << Hex(a, b);
        continue;
      }
      ASSERT_TRUE(isChar(a, b)) << Hex(a, b);
      EXPECT_TRUE(read[a << 8 | b][0] >= 0x4E00 && read[a << 8 | b][0] <= 0x9FA5) << Hex(a, b);
    }
  // The further characters: 0x81..0xA0 with any second byte, 0xAA..0xFD
  // with second bytes up to 0xA0, each block ideographs in rising order but
  // its last five pairs, which are compatibility ideographs.
  struct Block {
    int leadFrom, leadTo, lastTrail;
  };
  for (const Block& k : {Block{0x81, 0xA0, 0xFE}, Block{0xAA, 0xFD, 0xA0}}) {
    char16_t last = 0;
    for (int a = k.leadFrom; a <= k.leadTo; ++a)
      for (int b = 0x40; b <= k.lastTrail; ++b) {
        if (b == 0x7F) continue;
        ASSERT_TRUE(isChar(a, b)) << Hex(a, b);
        const char16_t c = read[a << 8 | b][0];
        if (a == 0xFD && b >= 0x9C) {
          EXPECT_TRUE(c >= 0xF900 && c <= 0xFAFF) << Hex(a, b);
          continue;
        }
        EXPECT_TRUE(c >= 0x4E00 && c <= 0x9FA5 && c > last) << Hex(a, b);
        last = c;
      }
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
