// The current word of the word screens and the walks between key words.
#include "drills_fixture.h"

namespace drills::testing {
namespace {

class CurrentWordTest : public DrillsFixture {
 protected:
  // Sentence 1 has one key word, sentence 2 none, sentence 3 two.
  void OpenThree() {
    OpenCloze({Sen(u"The *cat sat."), Sen(u"No key here.", u"中文", u"2", u"3"),
               Sen(u"A *big *red ball.", u"中文", u"3", u"4")});
  }
  platform::ui::Button& next() { return dr().Command1; }
  platform::ui::Button& back() { return dr().Command5; }
};

struct PickCase {
  const char16_t* english;
  int picked;  // UserWordIndex, 0 for none
  const char16_t* expected;
};

TEST_F(CurrentWordTest, GetWordPicksThePickedWordThenTheFirstKeyWordThenTheWidestWordThenWord1) {
  const PickCase cases[] = {
      {u"I like *big red apples.", 9, u"apples"},  // picked, though a key word is there
      {u"I like *big *red apples.", 0, u"big"},    // first key word, though narrower
      {u"Tom has a bigger ball.", 0, u"bigger"},   // widest word
      {u"Tom has cat.", 0, u"Tom"},                // equal widths: the earlier
      {u"12345678 is ok", 0, u"is"},               // a token not beginning with a letter is no candidate
      {u"? a b", 0, u"?"},                         // no word wider than "w": word 1
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.english));
    OpenCloze({Sen(c.english)});
    if (c.picked > 0) {
      w->UserWordIndex = c.picked;
      dr().GetWord();
    }
    EXPECT_EQ(currentWord(), c.expected);
    // The cloze screen blanks that word and puts the answer box in its place.
    EXPECT_FALSE(dr().CurrentWordSenLabel[w->SelWordIndex].Visible());
    EXPECT_EQ(box().Left(), w->reading.SenWordLabel[w->SelWordIndex].Left());
  }
}

TEST_F(CurrentWordTest, APickedWordCountsTheKeyWordsUpToItAndLastsUntilTheSentenceChanges) {
  OpenCloze({Sen(u"I *like big *red apples."), Sen(u"Next *one.", u"中文", u"2", u"3")});
  EXPECT_EQ(counter(), u"1 / 3");
  w->UserWordIndex = 5;  // "big", between the two key words
  dr().GetWord();
  EXPECT_EQ(currentWord(), u"big");
  EXPECT_EQ(counter(), u"1 / 3");
  EXPECT_FALSE(back().Enabled());  // one key word before it: nothing to go back to
  EXPECT_TRUE(dr().Command7[3].Visible());
  ls().SenNextCommand_Click();
  EXPECT_EQ(currentWord(), u"one");
  EXPECT_EQ(counter(), u"3 / 3");
}

TEST_F(CurrentWordTest, TheWalksCrossSentencesAndStopAtTheEnds) {
  OpenThree();
  EXPECT_EQ(currentWord(), u"cat");
  EXPECT_EQ(counter(), u"1 / 3");
  EXPECT_EQ(dr().RecordCountLabel.Caption(), u"1 / 3");
  EXPECT_FALSE(back().Visible());
  EXPECT_TRUE(dr().Command7[3].Visible());
  EXPECT_FALSE(dr().Command6.Visible());

  host.click(next());  // the sentence without key words is passed over
  EXPECT_EQ(w->CurrentSenIndex, 3);
  EXPECT_EQ(currentWord(), u"big");
  EXPECT_EQ(counter(), u"2 / 3");
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());  // the media rests at the sentence's start
  EXPECT_TRUE(back().Visible());
  EXPECT_FALSE(dr().Command7[3].Visible());

  host.click(next());
  EXPECT_EQ(currentWord(), u"red");
  EXPECT_EQ(counter(), u"3 / 3");
  EXPECT_FALSE(next().Enabled());
  EXPECT_TRUE(dr().Command6.Visible());
  EXPECT_EQ(dr().Command6.Caption(), u"下一课");
  EXPECT_TRUE(P7(17).Visible());  // the last-word tip

  // Past either end the word stays as it is.
  dr().NextKeyWord();
  EXPECT_EQ(w->CurrentSenIndex, 3);
  EXPECT_EQ(currentWord(), u"red");
  EXPECT_EQ(counter(), u"3 / 3");

  host.click(back());
  host.click(back());
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(currentWord(), u"cat");
  EXPECT_EQ(counter(), u"1 / 3");
  dr().BackKeyWord();
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(currentWord(), u"cat");

  // A token the sentence does not have gives no word.
  w->SenWordIndex = 99;
  ls().GetSenWord();
  EXPECT_EQ(w->SenWordText, u"");
}

TEST_F(CurrentWordTest, TheCountsFollowKeyWordsMarkedAndClearedAndANewLesson) {
  OpenThree();
  ASSERT_EQ(counter(), u"1 / 3");
  const auto toggle = [&](int i) {
    w->SenWordIndex = i;
    ls().GetSenWord();
    w->SenSetWord = true;
    w->words.SetSenKeyWord();
    w->SenSetWord = false;
    dr().GetWord();
  };
  toggle(5);  // "sat", after the current word
  EXPECT_EQ(counter(), u"1 / 4");
  toggle(1);  // "The" comes before "cat" and becomes the current word
  EXPECT_EQ(currentWord(), u"The");
  EXPECT_EQ(counter(), u"1 / 5");
  toggle(1);
  toggle(3);  // "cat" cleared: "sat" is the sentence's first key word
  EXPECT_EQ(currentWord(), u"sat");
  EXPECT_EQ(counter(), u"1 / 3");
  EXPECT_EQ(w->lessons.WordCountLabel.Caption(), u"3");
  host.click(next());
  EXPECT_EQ(counter(), u"2 / 3");

  // Another lesson with fewer whole-text labels and other key words.
  OpenCloze({Sen(u"A *big ball."), Sen(u"One *red one.", u"中文", u"2", u"3")});
  EXPECT_EQ(currentWord(), u"big");
  EXPECT_EQ(counter(), u"1 / 2");
  host.click(next());
  EXPECT_EQ(counter(), u"2 / 2");
}

TEST_F(CurrentWordTest, TheLessonEndButtonGoesBackToTheFirstKeyWordWithoutAutomaticLessonChange) {
  OpenThree();
  ls().AutoNextLesson_Click();  // unchecked
  dr().WordFrist();
  host.click(next());
  host.click(next());
  EXPECT_EQ(dr().Command6.Caption(), u"首词");
  host.click(dr().Command6);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(currentWord(), u"cat");
  EXPECT_EQ(counter(), u"1 / 3");
}

TEST_F(CurrentWordTest, OpeningOnTheClozeScreenGoesToTheLessonsFirstKeyWord) {
  OpenCloze({Sen(u"Nothing here."), Sen(u"The *dog ran.", u"中文", u"2", u"3")});
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_EQ(currentWord(), u"dog");
  EXPECT_EQ(counter(), u"1 / 1");
}

TEST_F(CurrentWordTest, ALessonWithoutKeyWordsDisablesTheWordButtons) {
  OpenCloze({Sen(u"Tom has a bigger ball."), Sen(u"Second one.", u"中文", u"2", u"3")});
  EXPECT_EQ(counter(), u"0 / 0");
  for (platform::ui::Button* b : {&next(), &back(), &dr().Command6, &dr().Command7[3], &dr().VoiceModeCommand[0]})
    EXPECT_FALSE(b->Enabled());
  dr().FirstWordOrNextLesson();  // nothing to go back to; the lesson stays
  EXPECT_EQ(w->CurrentSenIndex, 1);
}

TEST_F(CurrentWordTest, TheFirstWordStandInSaysSoForOneSecond) {
  OpenThree();
  host.click(dr().Command7[3]);
  EXPECT_TRUE(P7(28).Visible());
  host.advance(1000);
  EXPECT_FALSE(P7(28).Visible());
}

TEST_F(CurrentWordTest, WordHelpExplainsTheThreeKindsOfWord) {
  OpenThree();
  host.pick(dr().SetTheWord);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"说明");
  const Str& text = host.messageBoxes[0].text;
  EXPECT_TRUE(text.starts_with(u"“词句联动”和“句子填空”模块中的单词类型：\r\n★重点词：\r\n"));
  EXPECT_NE(text.find(u"\r\n★系统指定：\r\n如果当前句子中"), Str::npos);
}

TEST_F(CurrentWordTest, TheLastSentenceTipsLinkGoesToTheFirstKeyWordOnTheClozeScreen) {
  OpenThree();
  host.click(next());
  host.click(next());
  ASSERT_EQ(currentWord(), u"red");
  w->captionLinks.Label1_Click(128);  // "这里"
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(currentWord(), u"cat");
  EXPECT_EQ(counter(), u"1 / 3");
}

}  // namespace
}  // namespace drills::testing
namespace drills::testing {
namespace {

// A sentence made current on another screen is the one whose key word the
// word screens show when their tab is clicked.
TEST_F(CurrentWordTest, EnteringAWordScreenByItsTabShowsTheKeyWordOfTheSentenceMadeCurrentElsewhere) {
  const std::vector<Sen> lesson = {Sen(u"You must be the new *neighbour."), Sen(u"Yes, I moved in."),
                                   Sen(u"Nice to meet you."), Sen(u"Is it *quiet here at night?"),
                                   Sen(u"Very quiet, *except the dog next door.")};
  struct Way {
    const char* name;
    int screen;  // where sentence 4 is made current
    int tab;
  };
  const Way ways[] = {{"sentence study, cloze", 2, 9}, {"sentence study, link", 2, 6},
                      {"whole text, cloze", 1, 9},     {"whole text, link", 1, 6}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Write(1, lesson);
    w->ModeIndex = way.screen;
    Open(1);
    w->screens.ModeSelect();
    if (way.screen == 2) {
      for (int k = 0; k < 3; ++k) host.click(w->reading.SenNextCommand);
    } else {
      // A click on the first word of sentence 4 in the whole text.
      int k = 1;
      for (int ends = 0; k <= w->AllWordCount; ++k)
        if (w->reading.AllWordTextLabel[k].Caption().starts_with(u"#") && ++ends == 3) break;
      w->reading.AllWordTextLabel_MouseUp(k + 1, 1);
    }
    ASSERT_EQ(w->CurrentSenIndex, 4);
    host.click(w->screens.TabImage.Ensure(way.tab));
    EXPECT_EQ(w->CurrentSenIndex, 4);
    EXPECT_EQ(currentWord(), u"quiet");
    EXPECT_EQ(counter(), u"2 / 3");
    EXPECT_EQ(dr().RecordCountLabel.Caption(), u"2 / 3");
    EXPECT_EQ(dr().RecordCurrentWordLabel.Caption(), u"quiet");
    EXPECT_EQ(box().Left(), w->reading.SenWordLabel[w->SelWordIndex].Left());
  }
}

}  // namespace
}  // namespace drills::testing
