// Free spelling's reveals: the English sentence for 10 points a time (F10, a
// left click on the display, the option's image), the Chinese for free (F11,
// its line, its image), the wrong letter marked on a reveal after a check,
// a click on the panel that goes on after a reveal, and a right click on the
// shown sentence that opens the word card.
#include "dictation_fixture.h"

namespace dictation {
namespace {

using testing::DictationFixture;

constexpr int kF10 = 121, kF11 = 122;
constexpr Str::value_type kMasked[] = u"_ __ ____.";

class SpellingRevealsTest : public DictationFixture {
 protected:
  void OnSpelling(int sentence = 1) {
    w->WriteEnglishCheck = 0;
    w->WriteChineseCheck = 0;
    OpenOn(7, {{u"I am here.", u"我在这里。"}, {u"Go now.", u"现在走。"}}, sentence);
    host.focus(dc().WriteText);
  }
  Str Display() { return dc().RichTextBox2.Text(); }
  Str Score() { return dc().SenFractionLabel.Caption(); }
  Str Reveals() { return dc().WordCueCountLabel.Caption(); }
  bool TypingBoxFocused() { return w->Form1.ActiveControl() == &dc().WriteText; }
  // The middle of character i of the display, by the test host's rule.
  double CharX(int i) { return (i + 0.5) * dc().RichTextBox2.font().size * 10; }
  void RightClickAt(int i) {
    ASSERT_GT(dc().RichTextBox2.font().size, 0);
    host.mouseMove(dc().RichTextBox2, 0, 0, CharX(i), 10);
    host.mouseDown(dc().RichTextBox2, 2, 0, CharX(i), 10);
    host.mouseUp(dc().RichTextBox2, 2, 0, CharX(i), 10);
  }
};

TEST_F(SpellingRevealsTest, F10RevealsTheEnglishForTenEachTimeAndF11TheChineseForFree) {
  OnSpelling();
  EXPECT_EQ(Display(), kMasked);
  host.focus(dc().WriteModePicture);
  host.pressKey(w->Form1, kF10);
  EXPECT_EQ(Display(), u"I am here.");
  EXPECT_EQ(dc().RichTextBox2.font().name, u"Arial");
  EXPECT_EQ(dc().WriteSenEnglishLabel.Caption(), u"I am here.");
  EXPECT_TRUE(TypingBoxFocused());
  host.pressKey(w->Form1, kF10);
  EXPECT_EQ(Score(), u"80");
  EXPECT_EQ(Reveals(), u"2");

  EXPECT_NE(dc().WriteSenChineseLabel.Caption(), u"我在这里。");
  host.pressKey(w->Form1, kF11);
  EXPECT_EQ(dc().WriteSenChineseLabel.Caption(), u"我在这里。");
  EXPECT_EQ(dc().WriteSenChineseLabel.ForeColor(), platform::ui::kBlack);
  EXPECT_EQ(Score(), u"80");

  // The next key masks the English again; a new sentence starts at 100.
  Type(u"i");
  EXPECT_EQ(Display(), kMasked);
  host.pressKey(w->Form1, 34);  // PgDn
  EXPECT_EQ(Score(), u"100");
  EXPECT_EQ(Reveals(), u"0");
}

TEST_F(SpellingRevealsTest, ARevealAfterAWrongCheckMarksTheFirstWrongLetter) {
  OnSpelling();
  host.pressKey(w->Form1, kF10);
  EXPECT_TRUE(Marked().empty()) << "no check yet, nothing to mark";
  dc().WriteText.setText(u"i am heer");
  host.pressKey(w->Form1, platform::ui::key::Return);
  EXPECT_EQ(Display(), kMasked);  // the Enter's key masked it again
  EXPECT_TRUE(Marked().empty());
  host.pressKey(w->Form1, kF10);
  EXPECT_EQ(Marked(), std::vector<int>{7});
  EXPECT_EQ(dc().RichTextBox2.SelStart(), 0);
}

TEST_F(SpellingRevealsTest, LeftClicksOnTheDisplayToggleAndEachRevealCosts) {
  OnSpelling();
  host.click(dc().RichTextBox2);
  EXPECT_EQ(Display(), u"I am here.");
  host.click(dc().RichTextBox2);
  EXPECT_EQ(Display(), kMasked);
  host.click(dc().RichTextBox2);
  EXPECT_EQ(Display(), u"I am here.");
  EXPECT_EQ(Score(), u"80");
  EXPECT_TRUE(TypingBoxFocused());
  // A click on the empty panel after a reveal goes on.
  host.click(dc().WriteModePicture);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_EQ(Display(), u"__ ___.");
  host.click(dc().WriteModePicture);
  EXPECT_EQ(w->CurrentSenIndex, 2) << "a masked sentence does not go on";
  EXPECT_TRUE(TypingBoxFocused());
}

TEST_F(SpellingRevealsTest, TheEnglishOptionCostsByItsImageAndNotByItsMenuItem) {
  OnSpelling();
  host.click(dc().EnglishCheckImage);
  EXPECT_EQ(w->WriteEnglishCheck, 1);
  EXPECT_EQ(dc().EnglishCheckImage.Picture(), u"\\Bitmap\\check_1.jpg");
  EXPECT_EQ(dc().SetEnglishText.Caption(), u"隐藏英文");
  EXPECT_EQ(Display(), u"I am here.");
  EXPECT_EQ(Score(), u"90");
  // Shown for good: a key does not mask it.
  Type(u"i");
  EXPECT_EQ(Display(), u"I am here.");
  host.click(dc().EnglishCheckImage);
  EXPECT_EQ(w->WriteEnglishCheck, 0);
  EXPECT_EQ(dc().EnglishCheckImage.Picture(), u"\\Bitmap\\check_0.jpg");
  EXPECT_EQ(dc().SetEnglishText.Caption(), u"显示英文");
  EXPECT_EQ(Display(), kMasked);

  host.pick(dc().SetEnglishText);
  EXPECT_EQ(w->WriteEnglishCheck, 1);
  EXPECT_EQ(Display(), u"I am here.");
  EXPECT_EQ(Score(), u"90");
  EXPECT_EQ(Reveals(), u"1");
}

TEST_F(SpellingRevealsTest, TheChineseLineAndImageToggleTheMask) {
  OnSpelling();
  const Str mask = L1(114).Caption();
  ASSERT_NE(mask, u"我在这里。");
  host.click(dc().WriteSenChineseLabel);
  EXPECT_EQ(dc().WriteSenChineseLabel.Caption(), u"我在这里。");
  EXPECT_TRUE(TypingBoxFocused());
  host.click(dc().WriteSenChineseLabel);
  EXPECT_EQ(dc().WriteSenChineseLabel.Caption(), mask);
  EXPECT_EQ(dc().WriteSenChineseLabel.ForeColor(), L1(114).ForeColor());

  host.click(dc().ChineseCheckImage);
  EXPECT_EQ(w->WriteChineseCheck, 1);
  EXPECT_EQ(dc().ChineseCheckImage.Picture(), u"\\Bitmap\\check_1.jpg");
  EXPECT_EQ(dc().SetChineseText.Caption(), u"隐藏中文");
  EXPECT_EQ(dc().WriteSenChineseLabel.Caption(), u"我在这里。");
  host.click(dc().ChineseCheckImage);
  EXPECT_EQ(w->WriteChineseCheck, 0);
  EXPECT_EQ(dc().SetChineseText.Caption(), u"显示中文");
  EXPECT_EQ(dc().WriteSenChineseLabel.Caption(), mask);
  EXPECT_EQ(Score(), u"100");
}

TEST_F(SpellingRevealsTest, ARightClickOnTheShownSentenceLooksUpTheWordBeforeIt) {
  struct Case {
    int at;        // character of "I am here." under the mouse
    int word;      // token index looked up (0: none)
  };
  // I=1, space=2, am=3, space=4, here=5, "."=6.
  const Case cases[] = {{0, 1}, {3, 3}, {4, 3}, {6, 5}, {9, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    OnSpelling();
    host.pressKey(w->Form1, kF10);
    w->words.WordPicture.setVisible(false);
    RightClickAt(c.at);
    EXPECT_EQ(dc().PenMouseCharIndex, c.at);
    EXPECT_TRUE(w->words.WordPicture.Visible());
    EXPECT_EQ(w->SenWordIndex, c.word);
    EXPECT_TRUE(TypingBoxFocused());
  }
}

TEST_F(SpellingRevealsTest, ARightClickOnTheMaskedSentenceOpensNothing) {
  OnSpelling();
  w->words.WordPicture.setVisible(false);
  RightClickAt(2);
  EXPECT_FALSE(w->words.WordPicture.Visible());
  EXPECT_EQ(Display(), kMasked);
  EXPECT_TRUE(TypingBoxFocused());
}

}  // namespace
}  // namespace dictation
