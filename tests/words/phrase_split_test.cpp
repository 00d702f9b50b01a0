// Phrase splitting: the record's tokens, and the split written, reopened and
// reported, or refused when there is nothing to split.
#include "key_words_fixture.h"
#include "words/phrase_split.h"

namespace words::testing {
namespace {

TEST(SplitPhrase, OneTokenBecomesAWordTokenPerPart) {
  const struct {
    Str record, phrase, head;
    Str forms[3];
    std::optional<Str> expected;
  } cases[] = {
      {u"^look at$look at$$$$$^.^#", u"look at", u"look at", {u"look", u"at", u""},
       u"^look$look$$$$$^ ^at$at$$$$$^.^#"},
      {u"^well-known$well-known$$$$$^#", u"well-known", u"well-known", {u"well", u"know", u""},
       u"^well$well$$$$$^-^known$know$$$$$^#"},
      // A hyphen wins over a space.
      {u"^run-down house$run-down house$$$$$^#", u"run-down house", u"run-down house", {u"run", u"down house", u""},
       u"^run$run$$$$$^-^down house$down house$$$$$^#"},
      // The third part keeps the rest; a part the card left empty gets an empty head word.
      {u"^as soon as possible$asap$$$$$^#", u"as soon as possible", u"asap", {u"as", u"soon", u""},
       u"^as$as$$$$$^ ^soon$soon$$$$$^ ^as possible$$$$$$^#"},
      // A key-word phrase is found marked; its parts are not key words.
      {u"^look at$look at$◆$$$$^#", u"look at", u"look at", {u"look", u"at", u""},
       u"^look$look$$$$$^ ^at$at$$$$$^#"},
      // Twice in one sentence, adjacent too: every occurrence.
      {u"^a-b$a-b$$$$$^a-b$a-b$$$$$^ ^a-b$a-b$$$$$^#", u"a-b", u"a-b", {u"a", u"b", u""},
       u"^a$a$$$$$^-^b$b$$$$$^a$a$$$$$^-^b$b$$$$$^ ^a$a$$$$$^-^b$b$$$$$^#"},
      // Nothing to split, or no such token.
      {u"^look$look$$$$$^#", u"look", u"look", {u"look", u"", u""}, std::nullopt},
      {u"^look at$see$$$$$^#", u"look at", u"look at", {u"look", u"at", u""}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitPhrase(c.record, c.phrase, c.head, c.forms), c.expected) << platform::ToUtf8(c.record);
  }
}

class CutWordTest : public KeyWordsFixture {
 protected:
  void SetUp() override {
    KeyWordsFixture::SetUp();
    Dict(u"$look[lʊk]v. 看$at[æt]prep. 在$look at[lʊk æt]看$");
  }
  // Sentence 1 is "Please look at it." with the phrase as one token.
  void OpenPhraseLesson(const Str& tail = u"") {
    WriteText(3, u"*^Please$please$$$$$^ ^look at$look at$$$$$^ ^it$it$$$$$^.^#请看#1#2###" + tail +
                     u"*^Bye$bye$$$$$^.^#再见#3#4###*");
    Open(3);
  }
  void Select(int i) {
    w->UserWordIndex = i;
    w->drills.GetWord();
  }
};

TEST_F(CutWordTest, ThePhraseIsSplitSavedReopenedAndReported) {
  OpenPhraseLesson();
  Select(3);
  w->words.CutListSet();
  EXPECT_EQ(File(), u"*^Please$please$$$$$^ ^look$look$$$$$^ ^at$at$$$$$^ ^it$it$$$$$^.^#请看#1#2###*"
                    u"^Bye$bye$$$$$^.^#再见#3#4###*");
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(w->reading.SenWordLabel[3].Caption(), u"look");
  EXPECT_EQ(w->reading.SenWordLabel[5].Caption(), u"at");
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"词组拆分完毕");
}

TEST_F(CutWordTest, NothingToSplitSavesNothingAndSaysSo) {
  OpenPhraseLesson();
  const Str file = File();
  Select(1);  // "Please"
  w->words.CutListSet();
  EXPECT_EQ(File(), file);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_NE(host.messageBoxes[0].text, u"词组拆分完毕");
}

TEST_F(CutWordTest, ASplitInTheKeySentenceViewReachesTheFullLesson) {
  OpenPhraseLesson(u"@#");
  w->reading.bmq();
  ASSERT_EQ(w->AllSenCount, 1);
  Select(3);
  w->words.CutListSet();
  EXPECT_NE(File().find(u"^look$look$$$$$^ ^at$at$$$$$^"), Str::npos);
  EXPECT_EQ(w->reading.SenWordLabel[3].Caption(), u"look");  // the reopened view shows it
  w->reading.bmq();
  ASSERT_EQ(w->AllSenCount, 2);
  EXPECT_NE(Record(1).find(u"^look$look$$$$$^"), Str::npos);
}

}  // namespace
}  // namespace words::testing
