// The word labels of the current sentence: rows, the word test, the
// ordering list, and sentences longer than the arrays were.
#include "open_fixture.h"

namespace lesson {
namespace {

using testing::OpenFixture;
using testing::Sen;

TEST(OrderWordListTest, TheOrderDependsOnlyOnTheWords) {
  EXPECT_EQ(OrderWordList({u"I", u"like", u"green", u"apples"}), u"$I$apples$green$like$");
  EXPECT_EQ(OrderWordList({u"the", u"cat", u"saw", u"the", u"dog"}), u"$cat$dog$saw$the$the$");
  EXPECT_EQ(OrderWordList({}), u"$");
}

TEST(WordTestTest, AWordBeginsWithAnAsciiLetter) {
  for (StrView word : {u"I", u"apple", u"TV", u"x1"}) EXPECT_TRUE(BeginsWithLetter(word)) << platform::ToUtf8(word);
  for (StrView other : {u"1990", u"'tis", u" ", u".", u"é", u"中", u""})
    EXPECT_FALSE(BeginsWithLetter(other)) << platform::ToUtf8(other);
  EXPECT_TRUE(EndsWithLetter(u"TV"));
  EXPECT_FALSE(EndsWithLetter(u"1990"));
  EXPECT_FALSE(EndsWithLetter(u"dogs'"));
}

class WordLabelsTest : public OpenFixture {};

TEST_F(WordLabelsTest, TheFirstSentenceBuildsEveryScreensLabels) {
  Write(1, {{u"I like green apples."}});
  Open(1);
  EXPECT_EQ(w->SenWordCount, 8);
  EXPECT_EQ(w->LetterWordCount, 4);
  EXPECT_EQ(w->OrderWords, u"$I$apples$green$like$");
  const auto& sen = w->reading.SenWordLabel;
  // One row: label 1 right of the template, each next one at the previous
  // right edge.
  EXPECT_EQ(sen[1].Left(), sen[0].Left() + sen[0].Width());
  EXPECT_EQ(sen[1].Top(), sen[0].Top());
  for (int i = 2; i <= 8; ++i) EXPECT_EQ(sen[i].Left(), sen[i - 1].Left() + sen[i - 1].Width()) << i;
  // The word buttons in list order, 140 below the last row of slots.
  const auto& buttons = w->drills.ShowClickLabel;
  EXPECT_EQ(buttons[1].Caption(), u"I");
  EXPECT_EQ(buttons[2].Caption(), u"apples");
  EXPECT_EQ(buttons[4].Caption(), u"like");
  EXPECT_TRUE(buttons[4].Visible());
  EXPECT_EQ(buttons[0].Top(), w->drills.OrderLabel[8].Top() + w->drills.OrderLabel[8].Height() + 140);
  // The copies sit where sentence study puts them.
  EXPECT_EQ(w->dictation.BackLabel[7].Left(), sen[7].Left());
  EXPECT_EQ(w->drills.ClickWordLine[7].X2(), sen[7].Left() + sen[7].Width());
}

TEST_F(WordLabelsTest, OnlyAWordEndingInALetterStartsANewRow) {
  // Sentence study wraps at its width less 300; letters are 140 wide at the
  // sentence font, so the row is full after 80 letters and a space.
  const Str filler = Str(80, u'a');
  struct Case { Str last; bool wraps; };
  for (const Case& c : {Case{u"TV", true}, Case{u"word", true}, Case{u"1990", false}, Case{u",", false}}) {
    Write(1, {{filler + u" " + c.last}});
    Open(1);
    const auto& sen = w->reading.SenWordLabel;
    const int last = w->SenWordCount;
    EXPECT_EQ(sen[last].Top() > sen[1].Top(), c.wraps) << platform::ToUtf8(c.last);
    if (c.wraps) {
      EXPECT_EQ(sen[last].Left(), sen[1].Left());
      EXPECT_EQ(sen[last].Top(), sen[1].Top() + sen[1].Height() + 60);
      EXPECT_EQ(sen[last - 1].Top(), sen[1].Top());  // the space stays at the end of the row
      EXPECT_EQ(w->dictation.WriteWordLabel[last].Top(), sen[last].Top());  // the copies break alike
    }
  }
}

TEST_F(WordLabelsTest, ASentenceOfMoreThanAHundredTokensGetsALabelForEach) {
  Str english;
  for (int k = 0; k < 70; ++k) english += u"go ";
  Write(1, {{english + u"end."}, {u"Short."}});
  Open(1);
  EXPECT_EQ(w->SenWordCount, 142);
  EXPECT_EQ(w->LetterWordCount, 71);
  for (const platform::ui::ControlArrayBase* a :
       std::initializer_list<const platform::ui::ControlArrayBase*>{
           &w->reading.SenWordLabel, &w->drills.OrderLine, &w->dictation.BackLabel, &w->video.VideoWordLabel,
           &w->drills.ShowClickLabel})
    EXPECT_GE(a->UBound(), 142) << platform::ToUtf8(a->Name());
  EXPECT_EQ(w->reading.SenWordLabel[142].Caption(), u".");
  EXPECT_TRUE(w->reading.SenWordLabel[142].Visible());
  // The next sentence hides what the long one used.
  ls().SenNextCommand_Click();
  EXPECT_EQ(w->SenWordCount, 2);
  EXPECT_FALSE(w->reading.SenWordLabel[3].Visible());
  EXPECT_FALSE(w->reading.SenWordLabel[142].Visible());
  EXPECT_FALSE(w->drills.ShowClickLabel[2].Visible());
}

TEST_F(WordLabelsTest, ASentenceWithoutWordsHasNothingToOrder) {
  Write(1, {{u"1990, 2000."}});
  Open(1);
  EXPECT_EQ(w->LetterWordCount, 0);
  EXPECT_EQ(w->OrderWords, u"$");
  EXPECT_FALSE(w->drills.ShowClickLabel.Exists(1) && w->drills.ShowClickLabel[1].Visible());
  EXPECT_FALSE(P7(1).Visible());  // OrderDoneBanner
  EXPECT_FALSE(P7(2).Visible());  // BackSenDoneBanner: done at once, its banner hidden again
  EXPECT_EQ(w->reading.SenWordLabel[1].MousePointer(), kArrowPointer);
  EXPECT_TRUE(w->drills.OrderLabel[1].Visible());
}

TEST_F(WordLabelsTest, TheEnglishSubtitleBoxFollowsItsSetting) {
  Write(1, {{u"Hello there."}});
  w->VideoEnglishCheck = 0;
  Open(1);
  EXPECT_EQ(w->video.Picture2.Height(), 15);
  w->VideoEnglishCheck = 1;
  ls().ShowSentence();
  const auto& last = w->video.VideoWordLabel[w->SenWordCount];
  EXPECT_EQ(w->video.Picture2.Height(), last.Top() + last.Height() + 30);
}

}  // namespace
}  // namespace lesson
