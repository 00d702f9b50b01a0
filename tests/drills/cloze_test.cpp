// The sentence cloze screen: the answer check, its banners and the fill step.
#include "drills_fixture.h"

namespace drills::testing {
namespace {

constexpr int kRight = 39, kF10 = 121;

class ClozeTest : public DrillsFixture {
 protected:
  // "Apples" (looked up as "apple") and "big" are the key words.
  void OpenApples(int sentences = 2) {
    std::vector<Sen> s = {Sen(u"I like *Apples."), Sen(u"A *big ball.", u"中文", u"2", u"3")};
    s.resize(static_cast<size_t>(sentences), Sen(u""));
    Str text = lesson::testing::LessonOf(s);
    text.replace(text.find(u"Apples$apples$"), 14, u"Apples$apple$");
    WriteText(1, text);
    w->ModeIndex = 9;
    Open(1);
    w->screens.ModeSelect();
  }
};

TEST_F(ClozeTest, TheWordIsRightByItsHeadWordOrAsWrittenInAnyCase) {
  OpenApples();
  struct Case {
    const char16_t* typed;
    bool right;
    const char16_t* sound;
  };
  const Case cases[] = {{u"apples", true, u"WordRight.wav"},
                        {u"APPLES", true, u"WordRight.wav"},
                        {u"apple", true, u"WordRight.wav"},
                        {u"appl", false, u"type.wav"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.typed));
    box().setText(u"");
    Type(c.typed);
    EXPECT_EQ(banner().Visible(), c.right);
    EXPECT_EQ(lastSound(), c.sound);
    EXPECT_TRUE(dr().Command7[2].Enabled());
  }
  box().setText(u"");
  EXPECT_FALSE(banner().Visible());  // the banner shows exactly while the box holds a right word
  EXPECT_FALSE(dr().Command7[2].Enabled());
}

TEST_F(ClozeTest, AWrongWordOfFullLengthSelectsFromItsFirstWrongLetter) {
  OpenApples();
  Type(u"applez");
  EXPECT_EQ(box().SelStart(), 5);
  EXPECT_EQ(box().SelLength(), 1);
  EXPECT_EQ(w->wnp, 5);
  EXPECT_EQ(lastSound(), u"wrong.wav");
  EXPECT_FALSE(banner().Visible());
  Type(u"s");  // replaces the selected wrong letter
  EXPECT_EQ(box().Text(), u"apples");
  EXPECT_TRUE(banner().Visible());
}

TEST_F(ClozeTest, NothingCanBeTypedPastTheWordsLength) {
  OpenApples();
  Type(u"applesx");
  EXPECT_EQ(box().Text(), u"apples");
  EXPECT_EQ(box().SelStart(), 6);
  EXPECT_TRUE(banner().Visible());
}

TEST_F(ClozeTest, TheBannerSaysHowToGoOnByHowTheWordWasCompleted) {
  OpenApples();
  host.click(dr().Command9);  // fill button, more key words
  EXPECT_EQ(box().Text(), u"Apples");
  EXPECT_EQ(bannerText(), u"填写完成，请继续点击“填写”按钮进入下一词，或点击“删除”按钮重写。");
  EXPECT_EQ(banner().Width(), 180 + dr().ClozeBannerText.Width());

  box().setText(u"");
  Key(kF10);
  EXPECT_EQ(bannerText(), u"提示完成，请继续按F10键进入下一词，或按F7键重写");

  host.click(dr().Command9);  // the banner shows: on to the last key word
  EXPECT_EQ(currentWord(), u"big");
  EXPECT_FALSE(banner().Visible());

  Key(kRight);
  EXPECT_EQ(bannerText(), u"填写完成，当前单词为最后一词，继续按方向键右将进入下一课，按方向键左可以重写。");

  ls().AutoNextLesson_Click();  // unchecked
  box().setText(u"");
  Type(u"big");
  EXPECT_EQ(bannerText(), u"拼写正确，当前单词为最后一词，按空格键将返回首词，按删除键可以重写。");
  Type(u" ");  // Space on the banner: back to the first key word
  EXPECT_EQ(currentWord(), u"Apples");
  EXPECT_EQ(box().Text(), u"");
}

TEST_F(ClozeTest, SpaceWithoutTheBannerIsTyped) {
  OpenApples();
  Type(u"a ");
  EXPECT_EQ(box().Text(), u"a ");
  EXPECT_EQ(lastSound(), u"type.wav");
  EXPECT_EQ(currentWord(), u"Apples");
}

TEST_F(ClozeTest, WithoutKeyWordsARightWordPointsToTheKeyWordSettingAndSpaceStays) {
  OpenCloze({Sen(u"Tom has a bigger ball.")});
  Type(u"bigger");
  EXPECT_EQ(bannerText(), u"拼写正确，使用更多填空词请在“全文浏览”界面Ctrl+鼠标右键点击设置重点词");
  Type(u" ");
  EXPECT_EQ(box().Text(), u"");
  EXPECT_EQ(currentWord(), u"bigger");
}

TEST_F(ClozeTest, TheHintOptionsFillTheStripForEachNewWord) {
  OpenApples();
  // Design: meaning, reading, phonetics and the word; no letters.
  EXPECT_EQ(strip(1).Caption(), w->words.card.WordChineseTextLabel.Caption() + u"  ");
  EXPECT_EQ(strip(2).Caption(), u"'æpl   ");
  EXPECT_EQ(strip(0).Caption(), u"apple  ");
  EXPECT_EQ(strip(3).Caption(), u"");
  EXPECT_EQ(strip(3).Width(), 15);
  EXPECT_EQ(strip(3).Left(), strip(1).Left() + strip(1).Width());
  EXPECT_EQ(strip(2).Left(), strip(3).Left() + 15);
  host.pick(w->settingsMenus.CurrentWordFrist);
  EXPECT_EQ(strip(3).Caption(), u"a   ");
  EXPECT_EQ(w->wnp, 1);
  EXPECT_EQ(strip(2).Left(), strip(3).Left() + strip(3).Width());
  host.pick(w->settingsMenus.CurrentWordChinese);
  EXPECT_EQ(strip(1).Caption(), u"");
  EXPECT_EQ(strip(1).Width(), 15);
}

}  // namespace
}  // namespace drills::testing

namespace drills::testing {
namespace {

// A sentence of two rows moves its Chinese line down: the hint strip goes
// under that line, not over it, when the learner went on to the sentence on
// another screen and then comes to the cloze.
TEST_F(ClozeTest, TheHintStripLiesUnderTheChineseOfASentenceOfTwoRowsReachedOnAnotherScreen) {
  const Str longSentence =
      u"On a rocky island near our quiet little town there stands an old *red lighthouse that guided the ships "
      u"safely into the harbour for a hundred years.";
  Write(1, {Sen(u"I like *Apples."), Sen(longSentence, u"中文", u"2", u"3")});
  w->ModeIndex = 8;
  Open(1, 1);
  w->screens.ModeSelect();
  // The next sentence shown there, as the screens' own buttons show it.
  w->CurrentSenIndex = 2;
  w->lessons.ShowSentence();
  w->screens.TabImage_Click(9);
  ASSERT_EQ(w->ModeIndex, 9);
  const auto& chinese = w->screens.L1(118);
  ASSERT_GT(chinese.Top(), w->reading.SenWordLabel[1].Top() + 2 * w->reading.SenWordLabel[1].Height())
      << "the sentence takes one row";
  EXPECT_GE(strip(1).Top(), chinese.Top() + chinese.Height());
}

// A word of a million letters is millions of twips wide in the sentence's
// labels, but its answer box is given no more than a window can show: as
// it is placed over the word, and with the whole word filled in.
TEST_F(ClozeTest, TheBoxOfAWordOfAMillionLettersIsNoWiderThanTheScreen) {
  Str word;
  for (int i = 0; i < 1000000; ++i) word += static_cast<char16_t>(u'a' + i % 26);
  OpenCloze({Sen(u"*" + word + u".")});
  const double screen = host.Screen().width;
  const platform::ui::Label& place = w->reading.SenWordLabel[w->SelWordIndex];
  ASSERT_EQ(place.Caption(), word);
  EXPECT_GT(place.Width(), screen);
  EXPECT_EQ(box().Left(), place.Left());
  EXPECT_EQ(box().Width(), screen);
  dr().hmk();
  EXPECT_EQ(box().Text(), word);
  EXPECT_TRUE(banner().Visible());
  EXPECT_EQ(box().Width(), screen);
}

}  // namespace
}  // namespace drills::testing
