// Free spelling: Enter checks the letters of the whole sentence, selects the
// first wrong one and, with the English shown, marks it red; fill and delete
// work one character at a time.
#include "dictation_fixture.h"

namespace dictation {
namespace {

using testing::DictationFixture;

class FreeSpellingTest : public DictationFixture {
 protected:
  void Check(const Str& answer) {
    host.focus(dc().WriteText);
    dc().WriteText.setText(answer);
    host.pressKey(w->Form1, platform::ui::key::Return);
  }
};

TEST_F(FreeSpellingTest, EnterChecksTheLettersAndSelectsTheFirstWrongOne) {
  struct Case {
    Str sentence, answer;
    bool right;
    int selStart;            // in the answer box
    std::vector<int> marked; // in the display, with the English shown
  };
  const Case cases[] = {
      {u"I'm here.", u"im here", true, 7, {}},
      {u"I am here.", u"i am heer", false, 7, {7}},
      {u"I am here.", u"I am here now", false, 10, {}},  // extra letters
      {u"I am here.", u"I am", false, 4, {5}},
      {u"123, 456!", u"", true, 0, {}},  // no letters at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.answer));
    w->WriteEnglishCheck = 1;
    OpenOn(7, {{c.sentence}, {u"Next one."}});
    Check(c.answer);
    EXPECT_TRUE(w->PenChecked);
    EXPECT_EQ(P7(31).Visible(), c.right);
    EXPECT_EQ(LastSound(), SoundPath(c.right ? u"SenDone.wav" : u"wrong.wav"));
    EXPECT_EQ(dc().WriteText.SelStart(), c.selStart);
    EXPECT_EQ(Marked(), c.marked);
    EXPECT_EQ(dc().WriteText.Text(), c.answer);  // Enter adds nothing
  }
}

TEST_F(FreeSpellingTest, WithTheEnglishHiddenNothingIsMarked) {
  w->WriteEnglishCheck = 0;
  OpenOn(7, {{u"I am here."}});
  EXPECT_EQ(dc().RichTextBox2.Text(), u"_ __ ____.");
  Check(u"i am heer");
  EXPECT_TRUE(Marked().empty());
  EXPECT_EQ(dc().WriteText.SelStart(), 7);
}

TEST_F(FreeSpellingTest, ARightAnswerAsksForEnterWhichMovesOn) {
  ls().AutoNextLesson.setChecked(false);
  OpenOn(7, {{u"I am here."}, {u"Go."}});
  Check(u"i am here");
  EXPECT_EQ(L1(92).Caption(), u"句子拼写正确，请继续按回车键进入下一句，或按F12键重做当前句子");
  host.pressKey(w->Form1, platform::ui::key::Return);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_FALSE(P7(31).Visible());
  EXPECT_EQ(dc().WriteText.Text(), u"");
  // At the last sentence the banner names the lesson end.
  Check(u"go");
  EXPECT_EQ(L1(92).Caption(), u"句子拼写正确，当前句为最后一句，请继续按回车键返回首句，或按F12键重做当前句子");
}

TEST_F(FreeSpellingTest, FillTakesTheSentencesOwnTextOneCharacterFurther) {
  struct Case {
    Str typed, filled;
  };
  const Case cases[] = {{u"", u"I"},
                        {u"i am her", u"I am here"},
                        {u"I am here.", u"I am here."},
                        {u"I  am", u"I am h"},  // a double space keeps 5 characters
                        {u"I am hx", u"I am he"}};
  OpenOn(7, {{u"I am here."}});
  for (const Case& c : cases) {
    dc().WriteText.setText(c.typed);
    host.click(dc().WriteModeCommand[5]);
    EXPECT_EQ(dc().WriteText.Text(), c.filled) << platform::ToUtf8(c.typed);
    EXPECT_EQ(dc().WriteText.SelStart(), static_cast<int>(c.filled.size()));
  }
}

TEST_F(FreeSpellingTest, DeleteTakesTheCharacterBeforeTheCaretAndAllAfterIt) {
  OpenOn(7, {{u"I am here."}});
  dc().WriteText.setText(u"I am");
  dc().WriteText.setSelStart(2);
  host.click(dc().WriteModeCommand[4]);
  EXPECT_EQ(dc().WriteText.Text(), u"I");
  dc().WriteText.setSelStart(0);
  host.click(dc().WriteModeCommand[4]);
  EXPECT_EQ(dc().WriteText.Text(), u"");
}

TEST_F(FreeSpellingTest, AKeyAfterARevealMasksTheSentenceAgain) {
  w->WriteEnglishCheck = 0;
  OpenOn(7, {{u"I am here."}});
  dc().WriteSenEnglishLabel.setCaption(u"I am here.");
  dc().RichTextBox2.setText(u"I am here.");
  host.focus(dc().WriteText);
  Type(u"i");
  EXPECT_EQ(dc().RichTextBox2.Text(), u"_ __ ____.");
  EXPECT_EQ(LastSound(), SoundPath(u"type.wav"));
}

// The wrap rule counts a line's rows from its width, but a row ends where
// the next whole word no longer fits: three words, each wider than half the
// row, take three rows where the rule counts two. The masked line, and the
// display over it, get the third, and what lies under them moves down; so
// after a layout of the window and after a reveal.
TEST_F(FreeSpellingTest, TheEnglishLineHasARowForEachRowItsWordsTake) {
  w->WriteEnglishCheck = 0;
  const Str word(33, u'w');
  OpenOn(7, {{word + u" " + word + u" " + word + u".", u"很长。"}});
  const auto& line = dc().WriteSenEnglishLabel;
  const auto& display = dc().RichTextBox2;
  const double row = L1(57).Height();  // one line of the sentence
  auto expectThreeRows = [&](const char* when) {
    SCOPED_TRACE(when);
    auto width = [&](const Str& text) { return host.MeasureText(line.font(), text, 0).width; };
    ASSERT_LT(w->WriteTextMaxWidth + 45 * w->DpiRatio, width(word + u" " + word));
    ASSERT_LT(width(word + u" " + word + u" " + word + u"."), 2 * w->WriteTextMaxWidth - 45 * w->DpiRatio);
    EXPECT_EQ(line.Height(), 3 * row);
    EXPECT_EQ(display.Height(), line.Height());
    EXPECT_EQ(display.Width(), line.Width() + 60 * w->DpiRatio);
    EXPECT_EQ(display.Top(), line.Top());
    EXPECT_GE(dc().WriteSenChineseLabel.Top(), line.Top() + line.Height());
    EXPECT_GT(dc().WriteText.Top(), dc().WriteSenChineseLabel.Top());
  };
  EXPECT_EQ(display.Text(), Str(33, u'_') + u" " + Str(33, u'_') + u" " + Str(33, u'_') + u".");
  expectThreeRows("shown");
  w->layout.NormalCommand_Click();
  expectThreeRows("laid out again");
  host.focus(dc().WriteModePicture);
  host.pressKey(w->Form1, 121);  // F10
  EXPECT_EQ(display.Text(), word + u" " + word + u" " + word + u".");
  expectThreeRows("revealed");
}

}  // namespace
}  // namespace dictation
