// The program's text functions: 1-based positions in UTF-16 units, binary
// compare, and the edge rules strings.h gives.
#include "platform/runtime/strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/str.h"
#include "expect_error.h"

namespace platform::rt {
namespace {

using E = ErrorCode;
constexpr std::int64_t kOmitted = -99;  // "argument left out" in the tables

TEST(RuntimeStrings, Len) {
  EXPECT_EQ(Len(u""), 0);
  EXPECT_EQ(Len(u"abc"), 3);
  EXPECT_EQ(Len(u"中文"), 2);
  EXPECT_EQ(Len(u"a😀"), 3);  // a character outside the BMP is two units
}

TEST(RuntimeStrings, Mid) {
  struct Row { const char16_t* s; std::int64_t start, length; const char16_t* want; };
  const Row rows[] = {
      {u"Hello", 1, kOmitted, u"Hello"},
      {u"Hello", 2, kOmitted, u"ello"},
      {u"Hello", 2, 3, u"ell"},
      {u"Hello", 5, 1, u"o"},
      {u"Hello", 3, 100, u"llo"},  // length past the end is clamped
      {u"Hello", 2, 0, u""},
      {u"Hello", 6, 1, u""},  // start past the end gives ""
      {u"Hello", 6, kOmitted, u""},
      {u"Hello", 100, kOmitted, u""},
      {u"", 1, kOmitted, u""},
      {u"", 1, 5, u""},
      {u"中文字", 2, 1, u"文"},
      {u"a😀b", 2, 2, u"😀"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "start " << r.start << " length " << r.length);
    EXPECT_EQ(r.length == kOmitted ? Mid(r.s, r.start) : Mid(r.s, r.start, r.length), r.want);
  }
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Mid(u"abc", 0));
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Mid(u"abc", -1, 1));
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Mid(u"", 0, 1));
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Mid(u"abc", 1, -1));
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Mid(u"abc", 10, -1));  // negative length even past the end
}

TEST(RuntimeStrings, LeftRight) {
  struct Row { const char16_t* s; std::int64_t n; const char16_t* left; const char16_t* right; };
  const Row rows[] = {
      {u"Hello", 2, u"He", u"lo"},
      {u"Hello", 0, u"", u""},
      {u"Hello", 5, u"Hello", u"Hello"},
      {u"Hello", 99, u"Hello", u"Hello"},  // clamped
      {u"", 3, u"", u""},
      {u"中文字", 1, u"中", u"字"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "n " << r.n);
    EXPECT_EQ(Left(r.s, r.n), r.left);
    EXPECT_EQ(Right(r.s, r.n), r.right);
  }
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Left(u"abc", -1));
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Right(u"abc", -1));
}

TEST(RuntimeStrings, InStr) {
  struct Row { std::int64_t start; const char16_t* s; const char16_t* find; std::int64_t want; };
  const Row rows[] = {
      {1, u"abcabc", u"bc", 2},
      {2, u"abcabc", u"bc", 2},
      {3, u"abcabc", u"bc", 5},
      {6, u"abcabc", u"bc", 0},
      {100, u"abc", u"a", 0},
      {1, u"aaa", u"aa", 1},
      {1, u"ABC", u"b", 0},  // binary compare: case matters
      {1, u"abc", u"", 1},   // empty find gives start
      {3, u"abc", u"", 3},
      {4, u"abc", u"", 4},   // ... up to Len + 1
      {5, u"abc", u"", 0},   // past that, 0
      {1, u"", u"", 0},      // empty text gives 0 first
      {1, u"", u"a", 0},
      {1, u"中文字", u"字", 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "start " << r.start << " want " << r.want);
    EXPECT_EQ(InStr(r.start, r.s, r.find), r.want);
    if (r.start == 1) {
      EXPECT_EQ(InStr(r.s, r.find), r.want);
    }
  }
  EXPECT_RUNTIME_ERROR(E::InvalidCall, InStr(0, u"abc", u"a"));
  EXPECT_RUNTIME_ERROR(E::InvalidCall, InStr(-1, u"abc", u""));
}

TEST(RuntimeStrings, InStrRev) {
  struct Row { const char16_t* s; const char16_t* find; std::int64_t start; std::int64_t want; };
  const Row rows[] = {
      {u"abcabc", u"bc", -1, 5},
      {u"abcabc", u"bc", 6, 5},
      {u"abcabc", u"bc", 5, 2},  // the match must lie within the first `start` units
      {u"abcabc", u"bc", 3, 2},
      {u"abcabc", u"bc", 2, 0},
      {u"abcabc", u"a", 1, 1},
      {u"abcabc", u"", -1, 6},  // empty find gives start
      {u"abcabc", u"", 3, 3},
      {u"abc", u"a", 4, 0},     // start past the length gives 0
      {u"abc", u"", 4, 0},
      {u"", u"a", -1, 0},
      {u"", u"", -1, 0},
      {u"abc", u"abcd", -1, 0},
      {u"ABC", u"b", -1, 0},
      {u"aaa", u"aa", -1, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "start " << r.start << " want " << r.want);
    EXPECT_EQ(InStrRev(r.s, r.find, r.start), r.want);
  }
  EXPECT_EQ(InStrRev(u"a.b.c", u"."), 4);
  EXPECT_RUNTIME_ERROR(E::InvalidCall, InStrRev(u"abc", u"a", 0));
  EXPECT_RUNTIME_ERROR(E::InvalidCall, InStrRev(u"abc", u"a", -2));
}

TEST(RuntimeStrings, Replace) {
  struct Row {
    const char16_t* s; const char16_t* find; const char16_t* with;
    std::int64_t start, count; const char16_t* want;
  };
  const Row rows[] = {
      {u"aXbXc", u"X", u"--", 1, -1, u"a--b--c"},
      {u"aaaa", u"aa", u"b", 1, -1, u"bb"},       // left to right, not overlapping
      {u"abc", u"b", u"bb", 1, -1, u"abbc"},      // replacements are not searched again
      {u"aXbXc", u"X", u"", 1, -1, u"abc"},
      {u"aXbXc", u"X", u"Y", 1, 1, u"aYbXc"},     // count
      {u"aXbXc", u"X", u"Y", 1, 0, u"aXbXc"},
      {u"aXbXc", u"X", u"Y", 3, -1, u"bYc"},      // the result begins at start
      {u"aXbXc", u"X", u"Y", 5, -1, u"c"},
      {u"aXbXc", u"X", u"Y", 6, -1, u""},         // start past the end
      {u"aXbXc", u"", u"Y", 1, -1, u"aXbXc"},     // empty find
      {u"aXbXc", u"", u"Y", 2, -1, u"XbXc"},
      {u"", u"X", u"Y", 1, -1, u""},
      {u"axbx", u"X", u"Y", 1, -1, u"axbx"},      // binary compare
      {u"中a中", u"中", u"文", 1, -1, u"文a文"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "start " << r.start << " count " << r.count);
    EXPECT_EQ(Replace(r.s, r.find, r.with, r.start, r.count), r.want);
  }
  EXPECT_EQ(Replace(u"a b c", u" ", u""), u"abc");
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Replace(u"abc", u"a", u"b", 0));
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Replace(u"abc", u"a", u"b", 1, -2));
}

TEST(RuntimeStrings, Case) {
  EXPECT_EQ(UCase(u"Hello, World 123"), u"HELLO, WORLD 123");
  EXPECT_EQ(LCase(u"Hello, World 123"), u"hello, world 123");
  EXPECT_EQ(UCase(u"ärger 中文"), u"äRGER 中文");  // ASCII letters only
  EXPECT_EQ(LCase(u"ÄRGER"), u"Ärger");
  EXPECT_EQ(UCase(u""), u"");
}

TEST(RuntimeStrings, Trim) {
  struct Row { const char16_t* s; const char16_t* trim; const char16_t* ltrim; const char16_t* rtrim; };
  const Row rows[] = {
      {u"  a b  ", u"a b", u"a b  ", u"  a b"},
      {u"abc", u"abc", u"abc", u"abc"},
      {u"    ", u"", u"", u""},
      {u"", u"", u"", u""},
      {u"\ta\t", u"\ta\t", u"\ta\t", u"\ta\t"},  // spaces only
      {u" \r\n", u"\r\n", u"\r\n", u" \r\n"},
      {u"\u3000x ", u"\u3000x", u"\u3000x ", u"\u3000x"},  // not the ideographic space
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Trim(r.s), r.trim);
    EXPECT_EQ(LTrim(r.s), r.ltrim);
    EXPECT_EQ(RTrim(r.s), r.rtrim);
  }
}

TEST(RuntimeStrings, SpaceAndString) {
  EXPECT_EQ(Space(3), u"   ");
  EXPECT_EQ(Space(0), u"");
  EXPECT_EQ(String(3, u'x'), u"xxx");
  EXPECT_EQ(String(2, u"中文"), u"中中");  // the first unit
  EXPECT_EQ(String(0, u"x"), u"");
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Space(-1));
  EXPECT_RUNTIME_ERROR(E::InvalidCall, String(-1, u'x'));
  EXPECT_RUNTIME_ERROR(E::InvalidCall, String(2, u""));
}

TEST(RuntimeStrings, Split) {
  struct Row { const char16_t* s; const char16_t* delim; std::int64_t limit; std::vector<Str> want; };
  const std::vector<Row> rows = {
      {u"a,b,c", u",", -1, {u"a", u"b", u"c"}},
      {u"a,,c", u",", -1, {u"a", u"", u"c"}},
      {u",a,", u",", -1, {u"", u"a", u""}},
      {u",", u",", -1, {u"", u""}},
      {u"", u",", -1, {}},  // empty input: empty vector
      {u"abc", u",", -1, {u"abc"}},
      {u"abc", u"", -1, {u"abc"}},
      {u"a--b--c", u"--", -1, {u"a", u"b", u"c"}},
      {u"a,b,c", u",", 2, {u"a", u"b,c"}},
      {u"a,b,c", u",", 1, {u"a,b,c"}},
      {u"a,b,c", u",", 0, {}},
      {u"a,b,c", u",", 5, {u"a", u"b", u"c"}},
      {u"aBc", u"b", -1, {u"aBc"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "limit " << r.limit << " pieces " << r.want.size());
    EXPECT_EQ(Split(r.s, r.delim, r.limit), r.want);
  }
  EXPECT_EQ(Split(u"a b  c"), (std::vector<Str>{u"a", u"b", u"", u"c"}));  // default delimiter " "
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Split(u"a", u",", -2));
}

TEST(RuntimeStrings, Join) {
  EXPECT_EQ(Join({u"a", u"b", u"c"}, u","), u"a,b,c");
  EXPECT_EQ(Join({u"a", u"b"}), u"a b");
  EXPECT_EQ(Join({}, u","), u"");
  EXPECT_EQ(Join({u"x"}, u","), u"x");
  EXPECT_EQ(Join({u"a", u""}, u"-"), u"a-");
  for (const char16_t* s : {u"a,b,,c", u",", u"x"}) EXPECT_EQ(Join(Split(s, u","), u","), s);
}

TEST(RuntimeStrings, ChrAndAscW) {
  EXPECT_EQ(ChrW(65), u"A");
  EXPECT_EQ(Chr(97), u"a");
  EXPECT_EQ(ChrW(0x4E2D), u"中");
  EXPECT_EQ(ChrW(0), Str(1, u'\0'));
  EXPECT_EQ(ChrW(65535), u"\uFFFF");
  EXPECT_EQ(ChrW(-1), u"\uFFFF");  // a negative code is the unit's signed 16-bit value
  EXPECT_EQ(ChrW(-32768), u"\u8000");
  EXPECT_EQ(Chr(233), u"é");
  EXPECT_RUNTIME_ERROR(E::InvalidCall, ChrW(65536));
  EXPECT_RUNTIME_ERROR(E::InvalidCall, ChrW(-32769));
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Chr(70000));

  EXPECT_EQ(AscW(u"A"), 65);
  EXPECT_EQ(AscW(u"Abc"), 65);
  EXPECT_EQ(AscW(u"中文"), 0x4E2D);
  EXPECT_EQ(AscW(u"😀"), 0xD83D);  // the first unit of the pair
  EXPECT_EQ(AscW(u"\uFFFF"), 65535);
  for (int code : {0, 32, 127, 128, 0x3000, 0xFFFE}) EXPECT_EQ(AscW(ChrW(code)), code);
  EXPECT_RUNTIME_ERROR(E::InvalidCall, AscW(u""));
}

TEST(RuntimeStrings, StrReverse) {
  EXPECT_EQ(StrReverse(u"abc"), u"cba");
  EXPECT_EQ(StrReverse(u""), u"");
  EXPECT_EQ(StrReverse(u"中文"), u"文中");
}

// Text comes in as UTF-8 at the edges: each byte that is no character reads
// as one U+FFFD (a too long form, a surrogate or a code point past U+10FFFF
// as one for its whole sequence), and a text is UTF-8 exactly when nothing
// of it is replaced.
TEST(RuntimeStrings, Utf8ReadsWhatIsNoCharacterAsAReplacement) {
  const struct {
    std::string bytes;
    Str text;
  } cases[] = {
      {"a\xE4\xB8\xAD\xF0\x9F\x98\x80", u"a\u4E2D\U0001F600"},
      {"\xC3\x28", u"\uFFFD("},
      {"\xE4\xB8", u"\uFFFD\uFFFD"},
      {"\xFF", u"\uFFFD"},
      {"\xC0\xAF", u"\uFFFD"},
      {"\xED\xA0\x80", u"\uFFFD"},
      {"\xF4\x90\x80\x80x", u"\uFFFDx"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FromUtf8(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(IsUtf8(c.bytes), c.text.find(u'\uFFFD') == Str::npos) << c.bytes;
  }
}

}  // namespace
}  // namespace platform::rt
