// The whole-text layouts on the simulated host's fixed text metrics.
#include "reading_fixture.h"

namespace reading::testing {
namespace {

class WholeTextLayoutTest : public ReadingFixture {};

TEST_F(WholeTextLayoutTest, TextStartsAt510Or570ByTheNumberColumnInBothFlowingLayouts) {
  Write(1, lesson::testing::Numbered(3));
  struct Case {
    int chinese, numbers;
    double left;
  };
  for (const Case c : {Case{1, 0, 510}, Case{1, 1, 570}, Case{0, 0, 510}, Case{0, 1, 570}}) {
    w->AllChineseCheck = c.chinese;
    w->ShowSenIndex = c.numbers;
    Open(1);
    EXPECT_EQ(L(1).Left(), c.left) << c.chinese << c.numbers;
    EXPECT_EQ(L(1).Top(), 140) << c.chinese << c.numbers;
    // Every sentence's first word starts at the same margin.
    EXPECT_EQ(L(LabelOf(3, 1)).Left(), c.left) << c.chinese << c.numbers;
    EXPECT_TRUE(rd().ShowIndex.Enabled());
  }
}

TEST_F(WholeTextLayoutTest, NumbersOfTwoAndThreeDigitsReachFurtherIntoTheMargin) {
  Write(1, lesson::testing::Numbered(100));
  Open(1);
  const double tpl = rd().SenNumLabel[0].Left();
  EXPECT_EQ(tpl, 275);
  struct Case {
    int s;
    double left;
    const char16_t* caption;
  };
  for (const Case c : {Case{1, 275, u"1."}, Case{9, 275, u"9."}, Case{10, 155, u"10."}, Case{99, 155, u"99."},
                       Case{100, 65, u"100."}}) {
    EXPECT_EQ(rd().SenNumLabel[c.s].Left(), c.left) << c.s;
    EXPECT_EQ(rd().SenNumLabel[c.s].Caption(), c.caption) << c.s;
  }
  // The speaker is centred on the first word's row, the number 15 above it.
  Label& first = L(LabelOf(10, 1));
  auto& voice = rd().AllVoiceImage[10];
  EXPECT_EQ(voice.Top(), first.Top() + first.Height() / 2 - voice.Height() / 2 - 15);
  EXPECT_EQ(rd().SenNumLabel[10].Top(), voice.Top() - 15);
}

TEST_F(WholeTextLayoutTest, NumbersAndSpeakersShareOnePlaceAndTheSwitchMovesTheText) {
  Write(1, lesson::testing::Numbered(3));
  w->ShowSenIndex = 0;
  rd().ShowIndex.setCaption(u"显示句子序号");
  Open(1);
  EXPECT_FALSE(rd().SenNumLabel[2].Visible());
  EXPECT_TRUE(rd().AllVoiceImage[2].Visible());
  const double voiceTop = rd().AllVoiceImage[2].Top();
  const double chineseLeft = rd().AllChineseLabel[2].Left();
  host.pick(rd().ShowIndex);
  EXPECT_EQ(rd().ShowIndex.Caption(), u"隐藏句子序号");
  EXPECT_EQ(w->ShowSenIndex, 1);
  EXPECT_TRUE(rd().SenNumLabel[2].Visible());
  EXPECT_FALSE(rd().AllVoiceImage[2].Visible());
  EXPECT_EQ(L(1).Left(), 570);
  EXPECT_EQ(rd().AllChineseLabel[2].Left(), chineseLeft + 60);
  host.pick(rd().ShowIndex);
  EXPECT_EQ(w->ShowSenIndex, 0);
  EXPECT_TRUE(rd().AllVoiceImage[2].Visible());
  EXPECT_EQ(rd().AllVoiceImage[2].Top(), voiceTop);
  EXPECT_EQ(L(1).Left(), 510);
}

TEST_F(WholeTextLayoutTest, AWordEndingOnTheWrapLimitStaysOneTwipFurtherItWraps) {
  // 20 letters, a space, 19 letters, a comma: the second word ends 40
  // characters after the margin, at 510 + 40 x 142.5 = 6210.
  Write(1, {Sen(u"aaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbb,")});
  struct Case {
    double view;  // the wrap limit is the view's width less 600
    double top, left;
  };
  for (const Case c : {Case{6810, 140, 6210 - 19 * kCharWidth}, Case{6809, 140 + kRow, 510}}) {
    rd().AllWordTextPicture.setWidth(c.view);
    Open(1);
    EXPECT_EQ(L(3).Top(), c.top) << c.view;
    EXPECT_EQ(L(3).Left(), c.left) << c.view;
  }
  // The comma follows its word even past the limit.
  rd().AllWordTextPicture.setWidth(6810);
  Open(1);
  EXPECT_EQ(L(4).Top(), L(3).Top());
  EXPECT_EQ(L(4).Left(), Right(L(3)));
  // The underline runs along each label's bottom edge.
  const auto& line = rd().AllWordLine[3];
  EXPECT_EQ(line.X1(), L(3).Left());
  EXPECT_EQ(line.X2(), Right(L(3)));
  EXPECT_EQ(line.Y1(), L(3).Top() + L(3).Height());
}

TEST_F(WholeTextLayoutTest, TranslationsWrapByTheirWidthAndTheNextSentenceStarts60Below) {
  const Str fits(24, u'中');    // 5040 wide
  const Str twoLines(31, u'中');  // 6510: (6510 + 45) \ 6000 + 1 = 2
  const Str threeLines(57, u'中');  // 11970: (12015) \ 6000 + 1 = 3
  Write(1, {Sen(u"One.", fits), Sen(u"Two.", twoLines), Sen(u"Three.", threeLines), Sen(u"Four.")});
  Open(1);
  auto& dr = w->drills;
  dr.MainPicture.setWidth(6000 + dr.EnglishTextLabel[0].Left() + 60);
  rd().ShowEnglishChinese();
  ASSERT_EQ(w->AllTextMaxWidth, 6000);
  const double row = rd().AllChineseLabel[0].Height();
  ASSERT_GT(row, 0);
  struct Case {
    int s;
    double width, lines;
  };
  for (const Case c : {Case{1, 5040, 1}, Case{2, 6000, 2}, Case{3, 6000, 3}}) {
    const Label& zh = rd().AllChineseLabel[c.s];
    EXPECT_TRUE(zh.Visible());
    EXPECT_EQ(zh.Width(), c.width) << c.s;
    EXPECT_EQ(zh.Height(), c.lines * row) << c.s;
    EXPECT_EQ(zh.Left(), 510) << c.s;
    const Label& last = L(LabelOf(c.s + 1, 1) - 2);  // the sentence's last token
    EXPECT_EQ(zh.Top(), last.Top() + last.Height() + 60) << c.s;
    EXPECT_EQ(L(LabelOf(c.s + 1, 1)).Top(), zh.Top() + zh.Height() + 60) << c.s;
    EXPECT_EQ(L(LabelOf(c.s + 1, 1)).Left(), 510) << c.s;
  }
  // End labels never show.
  EXPECT_FALSE(L(LabelOf(2, 1) - 1).Visible());
}

TEST_F(WholeTextLayoutTest, NoteIconsFollowTheLastTokenOrTuckIntoItsTrailingSpaces) {
  const auto rec = [](const Str& last) { return u"^Word$word$$$$$^" + last + u"^#中文#1#2#a note##"; };
  WriteText(1, u"*" + rec(u".") + u"*" + rec(u" ") + u"*" + rec(u"  ") + u"*");
  struct Case {
    int s;
    double offset;
  };
  for (int chinese : {1, 0}) {
    w->AllChineseCheck = chinese;
    Open(1);
    for (const Case c : {Case{1, 30}, Case{2, -45}, Case{3, -135}}) {
      const Label& last = L(LabelOf(c.s, 2));
      EXPECT_TRUE(rd().NoteImage[c.s].Visible()) << c.s;
      EXPECT_EQ(rd().NoteImage[c.s].Left(), Right(last) + c.offset) << chinese << c.s;
      EXPECT_EQ(rd().NoteImage[c.s].Top(), last.Top()) << chinese << c.s;
    }
  }
}

TEST_F(WholeTextLayoutTest, EnglishBlocksStandOneLinePlus165Apart) {
  Write(1, lesson::testing::Numbered(3));
  w->AllChineseCheck = 0;
  Open(1);
  const Label& end = L(LabelOf(2, 1) - 1);
  const Label& next = L(LabelOf(2, 1));
  EXPECT_EQ(next.Top(), end.Top() + next.Height() + 165);
  EXPECT_EQ(next.Left(), 510);
  EXPECT_FALSE(rd().AllChineseLabel[1].Visible());
}

TEST_F(WholeTextLayoutTest, ChineseOnOffOnGivesTheSamePositions) {
  Write(1, lesson::testing::Numbered(12));
  Open(1);
  std::vector<std::pair<double, double>> first;
  for (int i = 1; i <= w->AllWordCount; ++i) first.emplace_back(L(i).Left(), L(i).Top());
  const double canvas = C();
  rd().AllChineseCheckLabel_Click();
  EXPECT_EQ(w->AllChineseCheck, 0);
  EXPECT_LT(C(), canvas);
  rd().AllChineseCheckLabel_Click();
  EXPECT_EQ(w->AllChineseCheck, 1);
  for (int i = 1; i <= w->AllWordCount; ++i) {
    EXPECT_EQ(L(i).Left(), first[i - 1].first) << i;
    EXPECT_EQ(L(i).Top(), first[i - 1].second) << i;
  }
  EXPECT_EQ(C(), canvas);
}

TEST_F(WholeTextLayoutTest, ParagraphCoursesRunOnAndBreakAfterTheParagraphMark) {
  w->AllChineseCheck = 0;
  // "|" closes the first paragraph at the end of sentence 1.
  Write(1, {Sen(u"One two.|"), Sen(u"Three four."), Sen(u"Five.")}, kParagraphRow);
  Open(1, 1, kParagraphRow);
  EXPECT_FALSE(rd().ShowIndex.Enabled());
  const double indent = 855 + kCharWidth;  // the template "r" stands at 855
  EXPECT_EQ(L(1).Left(), indent);
  // Sentence 1's end label follows the mark: it opens the next paragraph at
  // the indent, and the next sentence follows it.
  const int second = LabelOf(2, 1);
  EXPECT_EQ(L(second - 1).Left(), indent);
  EXPECT_EQ(L(second).Left(), indent + 15);
  EXPECT_EQ(L(second).Top(), 140 + kRow + 60);
  // Sentence 3 carries on in the line of sentence 2.
  const int third = LabelOf(3, 1);
  EXPECT_EQ(L(third).Top(), L(second).Top());
  EXPECT_EQ(L(third).Left(), Right(L(third - 2)));
  EXPECT_FALSE(rd().SenNumLabel[1].Visible());
  EXPECT_FALSE(rd().AllVoiceImage[1].Visible());
  EXPECT_EQ(rd().NoteImage[1].Left(), -580);
}

// The running paragraphs show neither numbers nor speakers, whichever way
// the number switch reads.
TEST_F(WholeTextLayoutTest, ParagraphsShowNoNumbersWhateverTheNumberSwitchReads) {
  w->AllChineseCheck = 0;
  Write(1, {Sen(u"One. "), Sen(u"Two. "), Sen(u"Three.")}, kParagraphRow);
  for (const char16_t* caption : {u"隐藏句子序号", u"显示句子序号"}) {
    rd().ShowIndex.setCaption(caption);
    Open(1, 1, kParagraphRow);
    for (int n = 1; n <= 3; ++n) {
      EXPECT_FALSE(rd().SenNumLabel[n].Visible()) << n;
      EXPECT_FALSE(rd().AllVoiceImage[n].Visible()) << n;
    }
    EXPECT_FALSE(rd().ShowIndex.Enabled());
    // The sentences run on, each after the space of the mark before it.
    EXPECT_EQ(L(LabelOf(2, 1)).Top(), 140);
    EXPECT_EQ(L(LabelOf(2, 1)).Left(), Right(L(LabelOf(2, 1) - 2)));
  }
}

// A word after a caption holding the paragraph mark opens the next
// paragraph at the indent; when it also passes the wrap limit it moves down
// twice and ends two lines further down.
TEST_F(WholeTextLayoutTest, AParagraphMarkBreaksOnceOrTwiceWithAWrap) {
  w->AllChineseCheck = 0;
  // Tokens One . | Two: "Two" follows the mark and ends at 997.5 + 8 x 142.5.
  Write(1, {Sen(u"One.|Two.")}, kParagraphRow);
  const double indent = 855 + kCharWidth;
  const double twoEnds = indent + 8 * kCharWidth;
  struct Case {
    double view;  // the wrap limit is the view's width less 600
    int lines;    // how many lines "Two" goes down
  };
  for (const Case c : {Case{twoEnds + 600, 1}, Case{twoEnds + 600 - 1, 2}}) {
    rd().AllWordTextPicture.setWidth(c.view);
    Open(1, 1, kParagraphRow);
    ASSERT_EQ(L(4).Caption(), u"Two");
    EXPECT_EQ(L(4).Left(), indent) << c.view;
    EXPECT_EQ(L(4).Top(), 140 + c.lines * (kRow + 60)) << c.view;
  }
}

TEST_F(WholeTextLayoutTest, ParagraphWrapsAWordEndingInALetterTo360) {
  w->AllChineseCheck = 0;
  Write(1, {Sen(u"aaaaaaaaaa bbbbbbbbbb I.")}, kParagraphRow);
  // Line starts at 997.5; "I" ends at 997.5 + 23 x 142.5 = 4275.
  rd().AllWordTextPicture.setWidth(4275 + 600 - 1);
  Open(1, 1, kParagraphRow);
  EXPECT_EQ(L(5).Caption(), u"I");
  EXPECT_EQ(L(5).Left(), 360);
  EXPECT_EQ(L(5).Top(), 140 + kRow + 60);
  // The full stop does not end with a letter and stays after it.
  EXPECT_EQ(L(6).Top(), L(5).Top());
}

TEST_F(WholeTextLayoutTest, TheCanvasEndsUnderTheTextOrUnderTheWordList) {
  Write(1, lesson::testing::Numbered(3));
  w->CloseWord = 1;
  Open(1);
  const Label& zh = rd().AllChineseLabel[3];
  EXPECT_EQ(C(), zh.Top() + zh.Height() + 90);
  w->CloseWord = 0;
  auto& list = *w->Form1.findAs<platform::ui::PictureBox>(u"WordListPicture");
  list.setHeight(1000);
  rd().SetWordTop();
  EXPECT_TRUE(list.Visible());
  EXPECT_EQ(list.Top(), zh.Top() + zh.Height() + 135);
  EXPECT_EQ(C(), zh.Top() + zh.Height() + 90 + 1000);
  // English only: the last line's top plus one line.
  w->AllChineseCheck = 0;
  w->CloseWord = 1;
  rd().OnlyShowEnglish();
  EXPECT_EQ(C(), L(w->AllWordCount).Top() + L(1).Height() + 90);
}

TEST_F(WholeTextLayoutTest, AllSenCentresTheSentenceWithinTheCanvasAndPlacesTheThumb) {
  Write(1, lesson::testing::Numbered(60));
  w->CloseWord = 1;
  Open(1);
  ASSERT_GT(C(), V());
  // Sentence 1 stays at the top.
  EXPECT_EQ(CanvasTop(), 0);
  EXPECT_EQ(ThumbTop(), 255);
  // A middle sentence: the label before its first word comes to mid-view.
  w->ModeIndex = 2;
  w->CurrentSenIndex = 30;
  ls().ShowSentence();
  const double top = V() / 2 - L(w->SenWordOffset).Top();
  EXPECT_EQ(CanvasTop(), top);
  const double percent = std::floor(100 * -top / (C() - V()));
  EXPECT_EQ(ThumbTop(), 255 + percent * (ThumbEnd() - 255) / 100);
  // The last sentence: the canvas bottom meets the view bottom, the thumb
  // ends its track.
  w->CurrentSenIndex = 60;
  ls().ShowSentence();
  EXPECT_EQ(CanvasTop(), V() - C());
  EXPECT_EQ(ThumbTop(), ThumbEnd());
}

TEST_F(WholeTextLayoutTest, AShortTextIsNotScrolled) {
  Write(1, lesson::testing::Numbered(2));
  Open(1, 2);
  EXPECT_LE(C(), V());
  EXPECT_EQ(CanvasTop(), 0);
  EXPECT_EQ(ThumbTop(), 255);
  EXPECT_FALSE(rd().AllWordMoveImage.Visible());
}

// PgDn through the lesson and round to its first sentence again, under each
// layout: at every arrival exactly the current sentence's words are
// underlined; the previous sentence's end label, whose line the layouts
// drew at the end of that sentence, is not.
TEST_F(WholeTextLayoutTest, EachArrivalUnderlinesTheCurrentSentencesWordsAndNoOthers) {
  struct Case {
    const char* layout;
    int chinese, row;
  };
  constexpr int kAudio = lesson::testing::OpenFixture::kRow;  // a course of sentences
  for (const Case c : {Case{"translations", 1, kAudio}, Case{"English blocks", 0, kAudio},
                       Case{"paragraphs", 0, kParagraphRow}}) {
    SCOPED_TRACE(c.layout);
    w->AllChineseCheck = c.chinese;
    Write(1, {Sen(u"One two."), Sen(u"Three, four."), Sen(u"Five.")}, c.row);
    Open(1, 1, c.row);
    w->lessons.AutoNextLesson.setChecked(false);
    w->ModeIndex = 1;
    for (int n : {1, 2, 3, 1, 2}) {
      SCOPED_TRACE("sentence " + std::to_string(n));
      ASSERT_EQ(w->CurrentSenIndex, n);
      const int first = LabelOf(n, 1);
      int end = first;  // the sentence's end label
      while (!L(end).Caption().starts_with(u"#")) ++end;
      for (int k = 1; k <= w->AllWordCount; ++k)
        EXPECT_EQ(rd().AllWordLine[k].Visible(), k >= first && k < end) << "label " << k;
      host.keyDown(w->Form1, 34, 0);  // PgDn
      host.keyUp(w->Form1, 34, 0);
    }
  }
}

TEST_F(WholeTextLayoutTest, ALessonWithoutSentencesLeavesNothingOfThePreviousOne) {
  Write(1, lesson::testing::Numbered(40));
  Write(2, {});
  Open(1);
  Open(2);
  EXPECT_EQ(w->AllSenCount, 0);
  EXPECT_EQ(w->AllWordCount, 0);
  for (int i = 1; i <= rd().AllWordTextLabel.UBound(); ++i) ASSERT_FALSE(L(i).Visible()) << i;
  for (int n = 1; n <= 40; ++n) {
    ASSERT_FALSE(rd().AllChineseLabel[n].Visible()) << n;
    ASSERT_FALSE(rd().SenNumLabel[n].Visible()) << n;
    ASSERT_FALSE(rd().AllVoiceImage[n].Visible()) << n;
  }
  EXPECT_FALSE(rd().AllWordMoveImage.Visible());
  // The stale labels take no click.
  host.focus(rd().Combo2);
  rd().AllWordTextLabel_MouseUp(3, 1);
  rd().AllWordTextLabel_MouseUp(3, 2);
  rd().AllVoiceImage_MouseUp(1, 1);
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
  EXPECT_FALSE(w->words.WordPicture.Visible());
}

}  // namespace
}  // namespace reading::testing
