/*
 * Checks the text format of a lesson on literal strings, with no window or file. A lesson splits
 * at "*" into records, a record at "#" into numbered fields, and its first field at "^" into
 * tokens whose parts are parted by "$". The tests go down through these levels, and also pin what
 * damaged or cut-short text yields. Most of them build on one sample record, so a change to it
 * shifts the positions and counts they expect.
 */
#include "lesson/lesson_text.h"

#include <gtest/gtest.h>

namespace lesson {
namespace {

// "I am." with "am" (head word "be") marked as a key word.
constexpr StrView kWords = u"^I$I$$$$$^ ^am$be$◆$$$$^.^";
// Six hashes close six fields: words, Chinese, start, end, note and pass flag, the last two empty
// here. The text ends at the sixth hash, so tests can append a tail directly.
const Str kRecord = Str(kWords) + u"#我是。#1.5#2.5###";

// Neighbouring records share a star: three stars hold two records, and a lone star holds none.
TEST(LessonText, RecordsLieBetweenStars) {
  EXPECT_EQ(LessonRecords(u"*a*b*").size(), 2u);
  EXPECT_EQ(LessonRecords(u"*a*").size(), 1u);
  EXPECT_EQ(LessonRecords(u"*").size(), 0u);
  EXPECT_EQ(LessonRecords(u"").size(), 0u);
  // A damaged text: what is not closed by "*" is no record.
  const auto records = LessonRecords(u"junk*a*b");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], u"a");
}

TEST(LessonText, NormalisationTouchesOnlyWholeTokensAndTheYenSign) {
  EXPECT_EQ(NormaliseLessonText(u"^Why$why$$$$$^？^#x#"), Str(u"^Why$why$$$$$^?^#x#"));
  EXPECT_EQ(NormaliseLessonText(u"^Go$go$$$$$^。^"), Str(u"^Go$go$$$$$^.^"));
  EXPECT_EQ(NormaliseLessonText(u"^a^b？^#￥5#￥"), Str(u"^a^b？^#＄5#＄"));  // inside a longer token: kept
  EXPECT_EQ(NormaliseLessonText(u"^？^？^"), Str(u"^?^？^"));  // tokens share their carets
}

TEST(LessonText, FieldsAreFoundByCountingHashes) {
  const auto pos = FieldPositions(kRecord);
  // Positions count from 1, which leaves 0 free to mean that a hash is missing.
  EXPECT_EQ(pos[0], static_cast<std::int64_t>(kWords.size()) + 1);
  EXPECT_EQ(RecordField(kRecord, 1), Str(kWords));
  EXPECT_EQ(RecordField(kRecord, 2), Str(u"我是。"));
  EXPECT_EQ(RecordField(kRecord, 3), Str(u"1.5"));
  EXPECT_EQ(RecordField(kRecord, 4), Str(u"2.5"));
  EXPECT_EQ(RecordField(kRecord, 5), Str());
  EXPECT_EQ(RecordField(kRecord, 6), Str());
  EXPECT_EQ(FieldPositions(u"a#b")[1], 0);  // a record cut short: missing places read 0
  EXPECT_EQ(RecordField(u"a#b", 3), Str());
}

TEST(LessonText, TailsMarkKeyAndNotebookSentences) {
  struct Case {
    Str tail;
    bool key;
    std::optional<NoteSource> source;
  };
  for (const Case& c : {Case{u"", false, std::nullopt}, Case{u"@#", true, std::nullopt},
                        Case{u"#日常会话一~7#", false, NoteSource{u"日常会话一", u"7"}},
                        Case{u"#日常会话一~7#@#", true, NoteSource{u"日常会话一", u"7"}}}) {
    // The source tag brings its own opening hash, the record's seventh, and stands before the key
    // mark "@#" when both are present.
    const Str record = kRecord + c.tail;
    EXPECT_EQ(IsKeySentence(record), c.key) << platform::ToUtf8(c.tail);
    EXPECT_EQ(NoteSourceOf(record), c.source) << platform::ToUtf8(c.tail);
    EXPECT_EQ(RecordField(record, 2), Str(u"我是。"));
  }
}

TEST(LessonText, TheSourceTagIsReadAfterTheSixthHash) {
  // A "~" in the Chinese or the note is the learner's text, not the tag.
  const Str tilded = Str(kWords) + u"#中~文#1.5#2.5#见第2~3课#1#";
  struct Case {
    Str record;
    std::optional<NoteSource> source;
  };
  for (const Case& c : {Case{tilded + u"#日常会话一~7#", NoteSource{u"日常会话一", u"7"}},
                        Case{tilded + u"#日常会话一~7#@#", NoteSource{u"日常会话一", u"7"}},
                        Case{tilded, std::nullopt}, Case{tilded + u"@#", std::nullopt},
                        Case{Str(kWords) + u"#中文#1#2#a~b#", std::nullopt}}) {  // cut short
    EXPECT_EQ(NoteSourceOf(c.record), c.source) << platform::ToUtf8(c.record);
  }
}

TEST(LessonText, PassedOnlyWithFlagOne) {
  EXPECT_TRUE(IsPassed(Str(kWords) + u"#c#1#2##1#"));
  EXPECT_FALSE(IsPassed(Str(kWords) + u"#c#1#2##0#"));
  // The whole field must equal "1"; a flag that merely begins with it does not count.
  EXPECT_FALSE(IsPassed(Str(kWords) + u"#c#1#2##11#"));
  EXPECT_FALSE(IsPassed(kRecord));
}

TEST(LessonText, TokensCountPlainOnesToo) {
  const auto t2 = TokenAt(kRecord, 2);
  ASSERT_TRUE(t2);
  EXPECT_EQ(t2->text, Str(u" "));
  EXPECT_FALSE(IsWordToken(t2->text));
  const auto t3 = TokenAt(kRecord, 3);
  ASSERT_TRUE(t3);
  // "^I$I$$$$$^" fills places 1 to 10 and the space is 11, so the caret that opens "am" is at 12.
  EXPECT_EQ(t3->caretPos, 12);
  EXPECT_EQ(TokenSurface(t3->text), Str(u"am"));
  EXPECT_EQ(TokenHeadWord(t3->text), Str(u"be"));
  EXPECT_TRUE(IsKeyWord(t3->text));
  EXPECT_EQ(TokenAt(kRecord, 4)->text, Str(u"."));
  EXPECT_EQ(EnglishText(kRecord), Str(u"I am."));
  // One mark is in "am" and two follow the last hash: marks count wherever they stand in the
  // record.
  EXPECT_EQ(CountKeyWords(kRecord + Str(u"◆◆")), 3);
  EXPECT_FALSE(TokenAt(u"^a", 2));  // past the end of the record
  // Tokens are numbered from 1, so 0 names none.
  EXPECT_FALSE(TokenAt(kRecord, 0));
}

}  // namespace
}  // namespace lesson
