// Word look-up: one probe for a whole head word in any letter case, the one
// inflection group the word's ending selects, the miss, the skipped repeat,
// and entries that the file writes wrongly.
#include <vector>

#include "words_fixture.h"

namespace words::testing {
namespace {

using Candidates = std::vector<Str>;

TEST(InflectionCandidates, OneGroupByTheCaseSensitiveEnding) {
  const struct {
    Str word;
    Candidates expected;
  } cases[] = {
      {u"studies", {u"studie", u"studi", u"study"}},
      {u"making", {u"mak", u"make", u"ma"}},
      {u"happier", {u"happi", u"happie", u"happy", u"happ"}},
      {u"latest", {u"lat", u"late", u"lay"}},
      {u"stopped", {u"stopp", u"stoppe", u"stopy", u"stop"}},
      {u"READING", {}},  // upper-case endings never count
      {u"read", {}},
      // Cuts as long as the word give no candidate at all.
      {u"s", {}},
      {u"ed", {}},
      {u"ing", {}},
      {u"bed", {u"b", u"be"}},
      {u"sing", {u"s", u"se"}},
  };
  for (const auto& c : cases) EXPECT_EQ(InflectionCandidates(c.word), c.expected) << platform::ToUtf8(c.word);
}

class LookUpTest : public WordsFixture {};

TEST_F(LookUpTest, AnInflectedWordShowsTheEntryOfItsStem) {
  Dict(u"$studio['stjuːdiəʊ]n. 工作室$study['stʌdi]v. 学习；研究$");
  Look(u"studies");
  EXPECT_EQ(English(), u"study");
  EXPECT_EQ(Pron(), u"'stʌdi");
  EXPECT_EQ(Meaning(), u"v. 学习；研究");
  EXPECT_EQ(card().Text4.Text(), u"v. 学习；研究");
  EXPECT_EQ(look().LastLookupWord, u"studies");
  // The title row follows the found head word.
  EXPECT_EQ(card().WordMoreImage.Left(),
            card().WordEnglishTextLabel.Left() + card().WordEnglishTextLabel.Width() + 110);
}

TEST_F(LookUpTest, TheFirstCandidateThatHitsWins) {
  Dict(u"$study['stʌdi]学习$studi[x]假词$");
  Look(u"studies");
  EXPECT_EQ(English(), u"studi");
}

TEST_F(LookUpTest, CapitalsFindTheEntryButAreNeverStemmed) {
  Dict(u"$Reading['riːdɪŋ]n. 阅读$read[riːd]v. 读$");
  Look(u"READING");
  EXPECT_EQ(English(), u"Reading");  // written as the dictionary writes it
  EXPECT_EQ(Meaning(), u"n. 阅读");

  Dict(u"$read[riːd]v. 读$");
  Look(u"WRITING");
  Look(u"READING");
  EXPECT_EQ(English(), u"READING");
  EXPECT_EQ(Meaning(), u"<没找到!>");
}

TEST_F(LookUpTest, OnlyAWholeHeadWordMatches) {
  Dict(u"$ready['redi]adj. 准备好的$already[ɔːl'redi]adv. 已经$ice cream[aɪs kriːm]冰淇淋$");
  Look(u"read");
  EXPECT_EQ(English(), u"read");
  EXPECT_EQ(Meaning(), u"<没找到!>");
  Look(u"Ice Cream");
  EXPECT_EQ(English(), u"ice cream");
}

TEST_F(LookUpTest, AMissShowsTheWordAsLookedUpNeverALastCandidate) {
  Dict(u"$book[bʊk]n. 书$");
  Look(u"book");
  Look(u"boxes");
  EXPECT_EQ(English(), u"boxes");
  EXPECT_EQ(Pron(), u"");
  EXPECT_EQ(Meaning(), u"<没找到!>");
  EXPECT_EQ(card().Text4.Text(), u"<没找到!>");
  EXPECT_EQ(look().DictHitPos, 0);
  EXPECT_EQ(card().WordMoreImage.Left(),
            card().WordEnglishTextLabel.Left() + card().WordEnglishTextLabel.Width() + 90);
}

TEST_F(LookUpTest, TheSameWordAgainChangesNothing) {
  Dict(u"$book[bʊk]n. 书$");
  Look(u"book");
  card().WordChineseTextLabel.setCaption(u"changed elsewhere");
  Look(u"book");
  EXPECT_EQ(Meaning(), u"changed elsewhere");
  Look(u"Book");  // letter case counts for the repeat
  EXPECT_EQ(Meaning(), u"n. 书");
}

TEST_F(LookUpTest, MalformedEntriesReadSafely) {
  Dict(u"$nobracket$open[ɪ no close$e[iː]字母$tail[teɪl]尾巴");
  Look(u"open");
  EXPECT_EQ(English(), u"open");
  EXPECT_EQ(Pron(), u"ɪ no close");
  EXPECT_EQ(Meaning(), u"");
  Look(u"nobracket");  // an entry without "[" is never found
  EXPECT_EQ(Meaning(), u"<没找到!>");
  Look(u"tail");  // the last entry without its closing "$"
  EXPECT_EQ(Meaning(), u"尾巴");
  // Cuts longer than the word, and an empty word: no probe of "$[".
  for (const Str& word : {Str(u"s"), Str(u"ed"), Str(u"ing"), Str(u"")}) {
    Look(word);
    EXPECT_EQ(Meaning(), u"<没找到!>") << platform::ToUtf8(word);
  }
  Dict(u"$[]空词头$");
  Look(u"x");
  Look(u"");
  EXPECT_EQ(Meaning(), u"<没找到!>");
}

TEST_F(LookUpTest, WordsHoldingTheFilesMarksAreSearchedAsThePatternReads) {
  // "$" w "[" over the text: a word with a "[" may run into the phonetic.
  Dict(u"$ab[c[d]x$");
  Look(u"ab[c");
  EXPECT_EQ(English(), u"ab");
  EXPECT_EQ(Pron(), u"c[d");
}

TEST_F(LookUpTest, NoDictionaryMissesEveryWord) {
  w->DictText.setDocument({});
  Look(u"book");
  EXPECT_EQ(Meaning(), u"<没找到!>");
}

TEST_F(LookUpTest, ProbesOfPhrasePartsLeaveTheCardAlone) {
  Dict(u"$take[teɪk]v. 拿$");
  Look(u"book");
  look().StemSourceWord = u"takes";
  look().FindWinWord();
  EXPECT_GT(look().DictHitPos, 0);
  EXPECT_EQ(look().ProbeWord, u"take");
  EXPECT_EQ(look().ProbePhonetic, u"teɪk");
  EXPECT_EQ(look().ProbeMeaning, u"v. 拿");
  EXPECT_EQ(English(), u"book");
  look().StemSourceWord = u"boxes";
  look().FindWinWord();
  EXPECT_EQ(look().DictHitPos, 0);
  EXPECT_EQ(look().ProbeWord, u"boy");  // the last candidate tried
}

}  // namespace
}  // namespace words::testing
