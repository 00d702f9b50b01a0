// Word-order dictation: typing into the blank, the word check, the banners,
// the next blank and the next sentence, and the sounds the learner hears.
#include "dictation_fixture.h"

namespace dictation {
namespace {

using testing::DictationFixture;
using lesson::testing::Sen;

class WordOrderTest : public DictationFixture {
 protected:
  // Four words: a wrong word costs 10.
  std::vector<Sen> Lesson() { return {{u"The cat is here."}, {u"It is a dog."}}; }
  Label& Word(int i) { return dc().WriteWordLabel[i]; }
  bool IsBlank(int i) { return dc().WriteWordLine[i].Visible(); }
};

TEST_F(WordOrderTest, TheAnswerBoxTakesTheFocusJustAfterTheLessonOpensInEitherMode) {
  for (bool test : {true, false}) {
    SCOPED_TRACE(test ? "test" : "practice");
    Write(1, Lesson());
    w->WriteTestMode = test ? 1 : 0;
    w->WriteMode = 2;
    w->ModeIndex = 4;
    Open(1);
    host.advance(100);
    EXPECT_EQ(w->Form1.ActiveControl(), &dc().WriteWordText);
    Type(u"the ");
    EXPECT_EQ(w->WriteWordIndex, 3);
  }
}

TEST_F(WordOrderTest, ARightWordShowsTheBannerAndAnEndCharacterTakesIt) {
  OpenOn(4, Lesson());
  ASSERT_EQ(w->WriteWordIndex, 1);
  EXPECT_EQ(dc().WriteWordText.Left(), Word(1).Left());
  Type(u"the");
  // Right letters alone only show the banner and the tick, and wait.
  EXPECT_TRUE(dc().WriteWordDoneBanner.Visible());
  EXPECT_TRUE(P7(37).Visible());
  // The tick stands on the page, level with the word, after the typed text.
  EXPECT_EQ(P7(37).Parent(), &dc().WriteWordModePicture);
  EXPECT_EQ(P7(37).Top(), Word(1).Top());
  EXPECT_GT(P7(37).Left(), Word(1).Left());
  EXPECT_EQ(w->WriteWordIndex, 1);
  EXPECT_EQ(LastSound(), SoundPath(u"type.wav"));
  Type(u" ");
  EXPECT_EQ(w->WriteWordIndex, 3);  // the space token is no blank
  EXPECT_EQ(dc().WriteWordText.Text(), u"");
  EXPECT_EQ(dc().WriteWordText.Left(), Word(3).Left());
  EXPECT_FALSE(IsBlank(1));
  EXPECT_EQ(Word(1).ForeColor(), platform::ui::kBlack);
  EXPECT_EQ(LastSound(), SoundPath(u"WordRight.wav"));
  EXPECT_EQ(dc().WrongCountLabel.Caption(), u"0");
  EXPECT_TRUE(dc().WriteCommand[6].Enabled());
}

TEST_F(WordOrderTest, AWrongLetterIsCountedSelectedAndReplacedByTheNextKey) {
  OpenOn(4, Lesson());
  Type(u"thx");
  EXPECT_EQ(dc().WrongCountLabel.Caption(), u"1");
  EXPECT_EQ(dc().SenFractionLabel.Caption(), u"90");
  EXPECT_EQ(dc().WriteWordText.SelStart(), 2);
  EXPECT_EQ(dc().WriteWordText.SelLength(), 1);
  EXPECT_EQ(w->wnt, 2);
  EXPECT_TRUE(dc().WriteWrongTip.Visible());
  EXPECT_EQ(LastSound(), SoundPath(u"wrong.wav"));
  Type(u"e ");
  EXPECT_EQ(w->WriteWordIndex, 3);
  EXPECT_EQ(dc().WrongCountLabel.Caption(), u"1");
}

TEST_F(WordOrderTest, TheScoreFallsByTheSentenceLength) {
  struct Case {
    Str english;
    int wrongs;
    Str score;
  };
  const Case cases[] = {{u"a b c d e", 2, u"80"},           // 5 words: 10 each
                        {u"a b c d e f", 2, u"90"},         // 6 words: 5 each
                        {u"a b c d e f g h i j", 1, u"95"}, // 10 words
                        {u"a b c d e f g h i j k", 3, u"91"}};  // 11 words: 3 each
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.english));
    OpenOn(4, {{c.english}});
    for (int k = 0; k < c.wrongs; ++k) Type(u"x\b");
    EXPECT_EQ(dc().SenFractionLabel.Caption(), c.score);
    EXPECT_EQ(dc().WrongCountLabel.Caption(), platform::rt::CStr(c.wrongs));
  }
}

TEST_F(WordOrderTest, AWordTypedAsItsHeadWordIsTakenButCountedWrong) {
  // "ran" looks up as "run"; the dictation asks for what was heard.
  WriteText(1, u"*^ran$run$$$$$^ ^home$home$$$$$^#中文#1#2##" u"#*");
  w->ModeIndex = 4;
  w->WriteMode = 2;
  Open(1);
  host.focus(dc().WriteWordText);
  Type(u"run");  // full length and not the printed word: one wrong word
  EXPECT_TRUE(dc().WriteWordDoneBanner.Visible());
  EXPECT_EQ(dc().WrongCountLabel.Caption(), u"1");
  // The end character takes it; the check of the text left reaches the
  // full length once more and counts it again.
  Type(u",");
  EXPECT_EQ(w->WriteWordIndex, 3);
  EXPECT_EQ(dc().WrongCountLabel.Caption(), u"2");
  EXPECT_EQ(dc().SenFractionLabel.Caption(), u"80");
  // The printed word itself costs nothing.
  Type(u"home ");
  EXPECT_EQ(dc().WrongCountLabel.Caption(), u"2");
}

TEST_F(WordOrderTest, TheLastWordFinishesTheSentenceWithTheBannerOfTheKeyUsed) {
  OpenOn(4, Lesson());
  Type(u"the cat is here");
  w->FinishTrigger = 2;
  Type(u".");
  EXPECT_TRUE(P7(5).Visible());
  EXPECT_FALSE(dc().WriteWordText.Visible());
  EXPECT_FALSE(dc().WriteCommand[5].Enabled());
  EXPECT_TRUE(dc().WriteCommand[4].Visible());  // practice: the look-alike goes on
  EXPECT_EQ(Banner(), u"句子拼写完成，请按空格键进入下一句，或按F12键重做");
  // The word sound started after the finish cuts the sentence sound.
  const auto paths = host.sounds().paths();
  ASSERT_GE(paths.size(), 2u);
  EXPECT_EQ(paths[paths.size() - 2], SoundPath(u"SenDone.wav"));
  EXPECT_EQ(paths.back(), SoundPath(u"WordRight.wav"));
  // A click on the empty screen goes on.
  host.click(dc().WriteWordModePicture);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_FALSE(P7(5).Visible());
}

TEST_F(WordOrderTest, AtTheLastSentenceTheBannerNamesTheLessonEnd) {
  struct Case {
    int trigger;
    bool nextLesson;
    Str text;
  };
  const Case cases[] = {
      {7, true, u"句子填写完成，当前句为最后一句，继续按F8键将进入下一课，按F12键可以重做"},
      {2, false, u"句子拼写完成，当前句为最后一句，按空格键将返回首句，按F12键可以重做"},
      {1, false, u"句子填写完成，当前句为最后一句，继续点击“填写”按钮将返回首句，点击“重置”按钮可以重做"}};
  for (const Case& c : cases) {
    OpenOn(4, Lesson(), 2);
    ls().AutoNextLesson.setChecked(c.nextLesson);
    Type(u"it is a ");
    w->FinishTrigger = c.trigger;
    dc().WritWordNext();
    EXPECT_EQ(Banner(), c.text);
    EXPECT_EQ(w->EndActionText, c.nextLesson ? u"进入下一课" : u"返回首句");
  }
}

TEST_F(WordOrderTest, DeleteAfterAFinishReopensTheLastWord) {
  OpenOn(4, Lesson());
  Type(u"the cat is here ");
  ASSERT_TRUE(P7(5).Visible());
  host.click(dc().WriteCommand[6]);
  EXPECT_FALSE(P7(5).Visible());
  EXPECT_EQ(w->WriteWordIndex, 7);
  EXPECT_TRUE(IsBlank(7));
  EXPECT_FALSE(IsBlank(5));
  EXPECT_TRUE(dc().WriteWordText.Visible());
  EXPECT_EQ(dc().WriteWordText.Left(), Word(7).Left());
  EXPECT_TRUE(dc().WriteCommand[5].Enabled());
  EXPECT_TRUE(dc().WriteCommand[6].Enabled());
  EXPECT_EQ(LastSound(), SoundPath(u"WordRight.wav"));
  // Back again, down to the first word, where delete gives way.
  for (int k = 0; k < 3; ++k) host.click(dc().WriteCommand[6]);
  EXPECT_EQ(w->WriteWordIndex, 1);
  EXPECT_FALSE(dc().WriteCommand[6].Enabled());
  Type(u"the ");
  EXPECT_EQ(w->WriteWordIndex, 3);
}

TEST_F(WordOrderTest, TheBoxClickShowsThenTakesTheWordInPracticeAndIsRefusedInTest) {
  OpenOn(4, Lesson());
  host.click(dc().WriteWordText);
  EXPECT_EQ(dc().WriteWordText.Text(), u"The");
  EXPECT_TRUE(dc().WriteWordDoneBanner.Visible());
  host.click(dc().WriteWordText);
  EXPECT_EQ(w->WriteWordIndex, 3);
  EXPECT_EQ(w->FinishTrigger, 6);

  OpenOn(4, Lesson(), 1, true);
  host.click(dc().WriteWordText);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"测试模式下请使用键盘进行输入");
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_EQ(dc().WriteWordText.Text(), u"");
  EXPECT_EQ(w->WriteWordIndex, 1);
}

TEST_F(WordOrderTest, ResetStartsTheSentenceAgainFromAFullScore) {
  OpenOn(4, Lesson());
  Type(u"thx");
  Type(u"e cat ");
  ASSERT_EQ(dc().SenFractionLabel.Caption(), u"90");
  host.click(dc().WriteCommand[8]);
  EXPECT_EQ(w->WriteWordIndex, 1);
  for (int i : {1, 3}) EXPECT_TRUE(IsBlank(i));
  EXPECT_EQ(dc().SenFractionLabel.Caption(), u"100");
  EXPECT_EQ(dc().WrongCountLabel.Caption(), u"0");
  EXPECT_FALSE(dc().WriteCommand[6].Enabled());
}

// A word of a million letters is millions of twips wide in the sentence's
// labels, but the answer box over it, its twin and the box of reverse
// dictation, which grows with what is typed, are no wider than a window
// can show.
TEST_F(WordOrderTest, NoAnswerBoxIsWiderThanTheScreenForAWordOfAMillionLetters) {
  Str word;
  for (int i = 0; i < 1000000; ++i) word += static_cast<char16_t>(u'a' + i % 26);
  OpenOn(4, {Sen(word + u" here.")});
  const double screen = host.Screen().width;
  platform::ui::TextBox& box = dc().WriteWordText;
  ASSERT_EQ(w->WriteWordIndex, 1);
  EXPECT_GT(dc().WriteWordLabel[1].Width(), screen);
  EXPECT_EQ(box.Width(), screen);
  EXPECT_EQ(w->drills.Text1[2].Width(), screen);
  box.setText(word.substr(0, 100000));  // as a paste gives it
  EXPECT_EQ(box.Width(), screen);

  OpenOn(11, {Sen(u"A word.")});
  dc().BackText.setText(word.substr(0, 100000));
  EXPECT_EQ(dc().BackText.Width(), screen);
}

}  // namespace
}  // namespace dictation
