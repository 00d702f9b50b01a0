#include "platform/richtext/codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform::richtext {
namespace {

using namespace std::string_literals;

const std::string kHeader =
    "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n"
    "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18 ";
const std::string kEnd = "\r\n\\par }";

// Readable failure messages for UTF-16 text.
std::string Show(const Str& text) {
  std::string out;
  for (char16_t u : text) {
    if (u >= 0x20 && u < 0x7F) {
      out += static_cast<char>(u);
    } else {
      char buf[12];
      std::snprintf(buf, sizeof buf, "<%04X>", static_cast<unsigned>(u));
      out += buf;
    }
  }
  return out;
}

// ---- Writer: the exact bytes --------------------------------------------

TEST(RichTextWriter, WritesTheDocumentFormExactly) {
  struct Case {
    Str text;
    std::string body;  // the bytes between the paragraph start and the end
  };
  const Case cases[] = {
      {u"", ""},
      {u"*", "*"},
      {u"中", "\\'d6\\'d0"},                                // lower-case hex, one escape a byte
      {u"◆★☆＄？。", "\\'a1\\'f4\\'a1\\'ef\\'a1\\'ee\\'a1\\'e7\\'a3\\'bf\\'a1\\'a3"},
      {u"€", "\\'80"},
      {u"a\\b{c}", "a\\\\b\\{c\\}"},
      {u"a\r\nb\nc\rd", "a\\par\r\nb\\par\r\nc\\par\r\nd"},  // each kind of line break is one paragraph
      {u"\r\n", "\\par\r\n"},
      {u"😀", "\\u-10179?\\u-8704?"},                        // outside the code page: one \u per code unit
      {u"中𠀀文", "\\'d6\\'d0\\u-10176?\\u-9216?\\'ce\\'c4"},
      {u"\t7", "\t7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToDocument(c.text), kHeader + c.body + kEnd) << Show(c.text);
  }
}

TEST(RichTextWriter, OutputIsSevenBitAscii) {
  const std::string doc = TextToDocument(u"第1课 Lesson ◆ 😀 é ü\r\n*");
  for (char b : doc) ASSERT_LT(static_cast<unsigned char>(b), 0x80) << doc;
}

// ---- Round trips ----------------------------------------------------------

TEST(RichTextRoundTrip, TextComesBackExactly) {
  const Str cases[] = {
      u"",
      u"*",
      u"^",
      u"$",
      u"/",
      u"Lesson 1/第一课/Hello, how are you?/你好，你好吗？/1/12.5/15.25/*",
      u"◆", u"★", u"☆", u"＄", u"？", u"。", u"€",
      u"C:\\data\\{x}\\}{",
      u"\\par \\'d6\\u20013?",  // RTF-looking text stays text
      u"line 1\r\nline 2\r\n*",
      u"\r\n",
      u"\r\n\r\n",
      u"a\r\n",
      u"\r\n1 2",
      u" leading and trailing spaces ",
      u"tab\there",
      u"😀?",  // a real "?" after a \u substitute must survive
      u"𠀀",
      u"\xD800x",  // a lone surrogate is kept as it is
      u"x\xDC00",
  };
  for (const Str& text : cases) {
    EXPECT_EQ(Show(DocumentToText(TextToDocument(text))), Show(text));
  }
}

TEST(RichTextRoundTrip, LoneLineBreaksComeBackAsCrLf) {
  EXPECT_EQ(DocumentToText(TextToDocument(u"a\nb\rc\n\rd\n")), u"a\r\nb\r\nc\r\n\r\nd\r\n");
}

// Random texts drawn from the characters that matter: ASCII, escaped ASCII,
// Chinese, symbols, characters outside the code page, CR LF.
TEST(RichTextRoundTrip, RandomTexts) {
  const std::vector<Str> pieces = {u"a", u"Z", u"7", u" ", u"?", u"*", u"\\", u"{", u"}", u"\r\n", u"\t",
                                   u"中", u"文", u"◆", u"＄", u"。", u"€", u"😀", u"𠀀", u"é"};
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int round = 0; round < 500; ++round) {
    Str text;
    const int length = static_cast<int>(next() % 30);
    for (int k = 0; k < length; ++k) text += pieces[next() % pieces.size()];
    ASSERT_EQ(Show(DocumentToText(TextToDocument(text))), Show(text));
  }
}

// ---- Reader: documents from other editors --------------------------------

struct ReadCase {
  std::string doc;
  Str text;
};

void ExpectReads(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    EXPECT_EQ(Show(DocumentToText(c.doc)), Show(c.text)) << c.doc;
  }
}

TEST(RichTextReader, ReadsAnEditorsDocument) {
  ExpectReads({
      {"{\\rtf1\\ansi\\ansicpg936\\deff0\\nouicompat\\deflang1033\\deflangfe2052"
       "{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
       "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
       "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
       "\\pard\\sa200\\sl276\\slmult1\\cf1\\b\\f0\\fs22\\lang2052\\'b5\\'da\\'d2\\'bb\\'bf\\'ce\\b0\\f1 Lesson\\par\r\n"
       "\\cf0 *\\par\r\n}\r\n\0"s,
       u"第一课Lesson\r\n*"},
  });
}

TEST(RichTextReader, SkipsFormattingAndNonTextGroups) {
  ExpectReads({
      {"{\\rtf1 a\\foo-12 b\\bar7c\\b\\i0 d}", u"abcd"},  // unknown words, their parameter and one space
      {"{\\rtf1 a  b}", u"a  b"},                           // only the first space delimits
      {"{\\rtf1 a{\\*\\unknown x\\'d6\\'d0{y}}b}", u"ab"},
      {"{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}a}", u"a"},
      {"{\\rtf1 a{\\header H\\par}{\\footer F}{\\footerr F}b}", u"ab"},
      {"{\\rtf1 a{\\pict\\pngblip 89504e47\\par}b}", u"ab"},
      {"{\\rtf1 a{\\pict\\bin4 }{\\x}b}", u"ab"},  // binary data may hold braces and backslashes
      {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", u"link"},
      {"{\\rtf1 {\\pntext\\f1 \\'b7\\tab}{\\*\\pn\\pnlvlblt}item}", u"item"},
  });
}

TEST(RichTextReader, SpecialCharacters) {
  ExpectReads({
      {"{\\rtf1 a\\tab b\\~c\\-d\\_e}", u"a\tb\u00A0cd\u2011e"},
      {"{\\rtf1 \\lquote\\rquote\\ldblquote\\rdblquote\\emdash\\endash\\bullet}", u"‘’“”—–•"},
      {"{\\rtf1 \\\\\\{\\}}", u"\\{}"},
      {"{\\rtf1 a\r\nb\rc\nd}", u"abcd"},  // raw line breaks in the source are not text
  });
}

TEST(RichTextReader, LineBreaksAndTheClosingParagraphMark) {
  ExpectReads({
      {"{\\rtf1 a\\par b\\line c\\par}", u"a\r\nb\r\nc"},
      {"{\\rtf1 a\\par\r\n}\r\n", u"a"},
      {"{\\rtf1 a\\par \r\n}", u"a"},
      {"{\\rtf1 a\\par\\pard\\plain\\f0 }", u"a"},  // formatting after the last mark adds no text
      {"{\\rtf1 {\\b a\\par}}", u"a"},
      {"{\\rtf1 a\\par\\par }", u"a\r\n"},
      {"{\\rtf1 a\\line}", u"a\r\n"},  // only a paragraph mark closes the document
      {"{\\rtf1 a\\par  }", u"a\r\n "},
      {"{\\rtf1 a\\\r\nb}", u"a\r\nb"},  // a backslash before a source line break is \par
      {"{\\rtf1 \\par}", u""},
      {"{\\rtf1 a\\par b}", u"a\r\nb"},
  });
}

TEST(RichTextReader, UnicodeEscapesAndSubstitutes) {
  ExpectReads({
      {"{\\rtf1\\uc1\\u20013?x}", u"中x"},
      {"{\\rtf1\\uc2 \\u20013\\'d6\\'d0x}", u"中x"},       // substitutes are counted in bytes
      {"{\\rtf1\\uc1\\u20013\\'d6\\'d0}", u"中\uFFFD"},    // ...so one is left over here: half a character
      {"{\\rtf1\\uc0\\u20013 x}", u"中x"},
      {"{\\rtf1\\uc1{\\uc2\\u20013\\'d6\\'d0}\\u20013?y}", u"中中y"},  // \uc is scoped to its group
      {"{\\rtf1\\u-10179?\\u-8704?}", u"😀"},
      {"{\\rtf1\\u8364 ?}", u"€"},
      {"{\\rtf1\\u20013{?}}", u"中?"},  // a brace ends the substitutes
  });
}

TEST(RichTextReader, DoubleByteCharactersSplitOverEscapes) {
  ExpectReads({
      {"{\\rtf1 \\'d6\\'d0}", u"中"},
      {"{\\rtf1 \\'D6\\'D0}", u"中"},
      {"{\\rtf1 \\'d6\r\n\\'d0}", u"中"},
      {"{\\rtf1 \\'d6\\cf1 \\'d0}", u"中"},
      {"{\\rtf1 \\'d6\xd0}", u"中"},
      {"{\\rtf1 \xd6\xd0\xce\xc4}", u"中文"},
      {"{\\rtf1 \\'80}", u"€"},
  });
}

TEST(RichTextReader, IgnoresBytesAfterTheDocument) {
  ExpectReads({
      {"{\\rtf1 a}garbage\\par\xd6", u"a"},
      {"{\\rtf1 a}\r\n\0\0"s, u"a"},
  });
}

// Bad input never throws: what decodes is kept and every undecodable byte
// (or truncated escape) reads as U+FFFD.
TEST(RichTextReader, MalformedInput) {
  ExpectReads({
      {"{\\rtf1 a", u"a"},
      {"{\\rtf1 a}}}", u"a"},
      {"{\\rtf1 {{{a\\par", u"a"},
      {"{\\rtf1 a\\", u"a"},
      {"{\\rtf1 a\\'4", u"a\uFFFD"},
      {"{\\rtf1 a\\'", u"a\uFFFD"},
      {"{\\rtf1 a\\'zz}", u"a\uFFFDzz"},
      {"{\\rtf1 \\'d6}", u"\uFFFD"},            // a lone lead byte at the end
      {"{\\rtf1 \\'d6\\par x}", u"\uFFFD\r\nx"},  // ...and before a break
      {"{\\rtf1 \\'d6 x}", u"\uFFFD x"},          // a space is no trail byte
      {"{\\rtf1 \\'ff\\'a1}", u"\uFFFD\uFFFD"},
      {"{\\rtf1 \\u}", u""},
      {"{\\rtf1 \\u99999999?}", u"\uFFFD"},
      {"{\\rtf1 \\uc99999999999\\u20013 abc}", u"中"},
      {"{\\rtf1 a\\bin999999999 xyz", u"a"},
      {"{\\rtf1 \\par\\par\\par", u"\r\n\r\n"},
  });
}

TEST(RichTextReader, GarbageDoesNotCrash) {
  const std::string alphabet = "{}\\'*uc0123456789-abfparlinbt \r\n\xd6\xd0\x80\xff?;";
  uint32_t seed = 99;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int round = 0; round < 2000; ++round) {
    std::string doc = round % 2 ? "{\\rtf1 " : "";
    const int length = static_cast<int>(next() % 200);
    for (int k = 0; k < length; ++k) doc += alphabet[next() % alphabet.size()];
    (void)DocumentToText(doc);
  }
  (void)DocumentToText("{\\rtf1 " + std::string(200000, '{') + "a");
  (void)DocumentToText("{\\rtf1 " + std::string(200000, '}'));
}

// An editor that saves a document as UTF-8 puts a byte-order mark before
// it: the document is read as without the mark, and one cut short is
// still seen cut short.
TEST(RichTextReader, AByteOrderMarkBeforeTheDocumentIsSkipped) {
  const std::string mark = "\xEF\xBB\xBF";
  ExpectReads({
      {mark + kHeader + "2230/1/\\'d6\\'d0/" + kEnd, u"2230/1/中/"},
      {mark + "{\\rtf1 x}", u"x"},
  });
  EXPECT_TRUE(DocumentCutShort(mark + kHeader + "2230/1/"));
  EXPECT_FALSE(DocumentCutShort(mark + kHeader + "2230/1/" + kEnd));
}

// ---- Files that are not RTF ------------------------------------------------

TEST(RichTextPlainFile, ReadsAsItStands) {
  ExpectReads({
      {"", u""},
      {"Lesson 1\r\n\xb5\xda\xd2\xbb\xbf\xce\n*", u"Lesson 1\r\n第一课\n*"},  // code page 936, breaks kept
      {"\xef\xbb\xbf\xe4\xb8\xad\xe6\x96\x87\r\n*", u"中文\r\n*"},            // UTF-8 after a BOM
      {"\xff\xfe-N\x87\x65*\0"s, u"中文*"},                                     // UTF-16LE after a BOM
      {" {\\rtf1 x}", u" {\\rtf1 x}"},
      {"{\\rt", u"{\\rt"},
      {"a\xd6", u"a\uFFFD"},
  });
}

}  // namespace
}  // namespace platform::richtext
