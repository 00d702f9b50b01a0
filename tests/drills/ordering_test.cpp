// The word ordering screen: the buttons' order and rows, the clicks into the
// slots and the rate of the finished sentence.
#include "drills_fixture.h"

namespace drills::testing {
namespace {

// The helpers find a button by its word, so the tests don't depend on where the screen puts it.
// Buttons and slots both count from 1, but slots follow the sentence's tokens up to SenWordCount,
// while buttons run only to LetterWordCount.
class OrderingTest : public DrillsFixture {
 protected:
  // ModeIndex is set before Open and ModeSelect, so the lesson comes up on the ordering screen. A
  // test may call this repeatedly, as each call rewrites lesson 1.
  void OpenOrdering(const std::vector<Sen>& sentences) {
    Write(1, sentences);
    w->ModeIndex = 10;
    Open(1);
    w->screens.ModeSelect();
  }
  platform::ui::Label& button(int i) { return dr().ShowClickLabel[i]; }
  std::vector<Str> buttons() {
    std::vector<Str> out;
    for (int i = 1; i <= w->LetterWordCount; ++i) out.push_back(button(i).Caption());
    return out;
  }
  // Hidden buttons are skipped because a rightly placed word's button goes away while its caption
  // may remain. The result is 0 when no visible button has the word, so Click needs a word that is
  // still to be placed.
  int ButtonOf(const Str& caption) {
    for (int i = 1; i <= w->LetterWordCount; ++i)
      if (button(i).Visible() && button(i).Caption() == caption) return i;
    return 0;
  }
  void Click(const Str& caption) { host.click(button(ButtonOf(caption))); }
  platform::ui::PictureBox& doneBanner() { return P7(1); }
  Str rate() { return L1(61).Caption(); }
};

TEST_F(OrderingTest, TheButtonsComeInThePickOrderAndTheSentenceFillsInOrder) {
  OpenOrdering({Sen(u"Tom has a big red ball"), Sen(u"Next one.", u"中文", u"2", u"3")});
  EXPECT_EQ(w->OrderWords, u"$a$Tom$ball$big$has$red$");
  EXPECT_EQ(buttons(), (std::vector<Str>{u"a", u"Tom", u"ball", u"big", u"has", u"red"}));
  EXPECT_EQ(w->OrderIndex, 1);  // the marker on the slot of "Tom"
  const auto& slot = dr().OrderLabel[1];
  EXPECT_EQ(L1(68).Left(), slot.Left() + slot.Width() / 2 - 60);

  // Cleared so that the count below covers the clicks alone: six words, six sounds.
  host.sounds().clear();
  for (const char16_t* word : {u"Tom", u"has", u"a", u"big", u"red", u"ball"}) Click(word);
  EXPECT_EQ(host.sounds().paths().size(), 6u);
  EXPECT_EQ(lastSound(), u"WordRight.wav");
  EXPECT_TRUE(doneBanner().Visible());
  EXPECT_EQ(rate(), u"本句排序完成，正确率：100%");
  for (int k = 1; k <= w->SenWordCount; ++k) EXPECT_TRUE(dr().OrderLabel[k].Visible()) << k;

  host.click(dr().OrderModePicture);  // a click on the panel goes on
  EXPECT_EQ(w->CurrentSenIndex, 2);
}

TEST_F(OrderingTest, AWrongClickCountsAndTheRateNeverFallsBelowZero) {
  struct Case {
    const char16_t* english;
    int wrong;
    const char16_t* rate;
  };
  // One wrong click on six words leaves 5/6, cut down to 83%. Four on five words give 19%, not
  // 20%: in doubles 1 - 4/5 falls just below 0.2, and the percentage is cut, not rounded. Five on
  // three words would be negative and stops at 0%.
  const Case cases[] = {{u"Tom has a big red ball", 1, u"83%"},
                        {u"One two six ten big", 4, u"19%"},
                        {u"Red big cat", 5, u"0%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.english));
    OpenOrdering({Sen(c.english)});
    // The search below has no upper bound, so each case needs at least one word that differs from
    // its first.
    const Str first = dr().OrderLabel[1].Caption();
    // A wrong button: any whose word is not the first.
    int wrongButton = 1;
    while (button(wrongButton).Caption() == first) ++wrongButton;
    for (int k = 0; k < c.wrong; ++k) host.click(button(wrongButton));
    EXPECT_EQ(lastSound(), u"wrong.wav");
    EXPECT_TRUE(button(wrongButton).Visible());  // a wrong word stays
    EXPECT_EQ(currentWord(), button(wrongButton).Caption());  // and becomes the hint word
    // A visible line marks a slot still to be filled. Going up through the tokens and skipping
    // those without a line clicks the words in sentence order.
    for (int k = 1; k <= w->SenWordCount; ++k)
      if (dr().OrderLine[k].Visible()) Click(dr().OrderLabel[k].Caption());
    EXPECT_EQ(rate(), Str(u"本句排序完成，正确率：") + c.rate);
  }
}

TEST_F(OrderingTest, ASentenceWithoutWordsHasNothingToOrderAndNoRate) {
  // Digits and punctuation make no buttons, so the order list is just its separator. The finished
  // banner must stay away even though no word is left to place.
  OpenOrdering({Sen(u"123, 456.")});
  EXPECT_EQ(w->LetterWordCount, 0);
  EXPECT_EQ(w->OrderWords, u"$");
  EXPECT_FALSE(doneBanner().Visible());
  EXPECT_FALSE(button(1).Visible());
}

TEST_F(OrderingTest, ButtonsEndingInALetterWrapUnderTheSentencesFirstToken) {
  OpenOrdering({Sen(u"Alpha beta gamma delta epsilon zeta theta iota kappa lambda omicron sigma upsilon omega")});
  const double limit = dr().OrderModePicture.Width() - 300;
  const double firstRow = button(1).Top();
  int wrapped = 0;
  for (int i = 2; i <= w->LetterWordCount; ++i) {
    const auto& prev = button(i - 1);
    // An equal Top means the same row, where neighbours stand 180 apart.
    if (button(i).Top() == prev.Top()) {
      EXPECT_EQ(button(i).Left(), prev.Left() + prev.Width() + 180) << i;
      continue;
    }
    wrapped = i;
    EXPECT_EQ(button(i).Top(), prev.Top() + prev.Height() + 60);
    EXPECT_EQ(button(i).Left(), dr().OrderLabel[1].Left());
    // The wrap has to be needed: on the previous row, this button would have passed the limit.
    EXPECT_GT(prev.Left() + prev.Width() + 180 + button(i).Width(), limit);
    break;
  }
  // Without this the test would pass unnoticed if all buttons fitted on one row.
  EXPECT_GT(wrapped, 0);
  EXPECT_EQ(button(1).Top(), firstRow);
}

TEST_F(OrderingTest, ResetEmptiesTheSlotsAndKeepsTheButtonsOrder) {
  OpenOrdering({Sen(u"Tom has a big red ball")});
  for (const char16_t* word : {u"Tom", u"has", u"a", u"big", u"red", u"ball"}) Click(word);
  ASSERT_TRUE(doneBanner().Visible());
  host.click(dr().OrderModeCommand[4]);
  EXPECT_FALSE(doneBanner().Visible());
  EXPECT_EQ(w->OrderIndex, 1);
  EXPECT_EQ(w->OrderWrongCount, 0);
  EXPECT_EQ(buttons(), (std::vector<Str>{u"a", u"Tom", u"ball", u"big", u"has", u"red"}));
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(button(i).Visible());
  // An empty slot shows its line and hides its word.
  EXPECT_FALSE(dr().OrderLabel[1].Visible());
  EXPECT_TRUE(dr().OrderLine[1].Visible());
}

TEST_F(OrderingTest, CtrlWithARightClickOnAButtonMarksItsWordAndCtrlOnAPlacedWordMarksTheSentence) {
  OpenOrdering({Sen(u"Tom has a big red ball")});
  const Str file = lesson::LessonFilePath(Course(), 1);
  w->SenSetWord = true;  // Ctrl held
  host.rightClick(button(ButtonOf(u"big")));
  // The mark is looked for in the lesson file itself, so it has to be saved by the time the click
  // returns.
  EXPECT_NE(ReadData(file).find(u"big$big$◆"), Str::npos);
  EXPECT_EQ(currentWord(), u"big");
  w->SenSetWord = false;
  host.rightClick(button(ButtonOf(u"red")));  // without Ctrl: only looked up
  EXPECT_EQ(ReadData(file).find(u"red$red$◆"), Str::npos);
  EXPECT_EQ(currentWord(), u"red");

  // The slot's label is hidden until its word is placed, so "Tom" goes in before the click on it.
  Click(u"Tom");
  w->AllSetWord = true;
  host.click(dr().OrderLabel[1]);
  EXPECT_NE(ReadData(file).find(u"#@#"), Str::npos);
  EXPECT_EQ(currentWord(), u"Tom");
}

TEST_F(OrderingTest, PageDownAndPageUpMoveBetweenSentencesAndHomeGoesToTheFirst) {
  constexpr int kPageUp = 33, kPageDown = 34, kHome = 36;
  OpenOrdering({Sen(u"One."), Sen(u"Two.", u"中文", u"2", u"3"), Sen(u"Three.", u"中文", u"3", u"4")});
  Key(kPageDown);
  Key(kPageDown);
  EXPECT_EQ(w->CurrentSenIndex, 3);
  Key(kPageUp);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  Key(kHome);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  Key(kPageUp);  // nothing before the first sentence
  EXPECT_EQ(w->CurrentSenIndex, 1);
}

}  // namespace
}  // namespace drills::testing
