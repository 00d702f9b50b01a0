// The three clipboard copies and their line formats.
#include "reading_fixture.h"

namespace reading::testing {
namespace {

class ClipboardCopiesTest : public ReadingFixture {
 protected:
  void SetUp() override {
    ReadingFixture::SetUp();
    w->AllReadCount = 0;
    w->SenReadCount = 0;
    Write(1, {Sen(u"Good morning.", u"早上好。", u"1", u"2", u"a note", u"", u"@#"), Sen(u"We walk.", u"我们走。")});
    WriteText(2, u"*");
  }
  void Numbers(bool on) { rd().ShowIndex.setCaption(on ? u"隐藏句子序号" : u"显示句子序号"); }
};

TEST_F(ClipboardCopiesTest, TheLessonCopiesFollowTheNumbersAndTheChineseOfTheWholeText) {
  struct Case {
    bool numbers;
    int chinese;
    const char16_t* text;
    const char16_t* chineseText;
  };
  const Case cases[] = {
      {false, 0, u"Good morning.\r\n\r\nWe walk.\r\n\r\n", u"早上好。\r\n\r\n我们走。\r\n\r\n"},
      {true, 1, u"1.Good morning.\r\n早上好。\r\n\r\n2.We walk.\r\n我们走。\r\n\r\n",
       u"1.早上好。\r\n\r\n2.我们走。\r\n\r\n"},
      {false, 1, u"Good morning.\r\n早上好。\r\n\r\nWe walk.\r\n我们走。\r\n\r\n", u"早上好。\r\n\r\n我们走。\r\n\r\n"},
  };
  for (const Case& c : cases) {
    w->AllChineseCheck = c.chinese;
    Open(1);
    Numbers(c.numbers);
    host.pick(rd().CopyText);
    EXPECT_EQ(host.clipboard, c.text) << c.numbers << c.chinese;
    w->ModeIndex = 1;
    host.keyDown(w->Form1, 112, 0);  // F1
    EXPECT_EQ(host.clipboard, c.chineseText) << c.numbers << c.chinese;
  }
  // F1 elsewhere copies nothing.
  host.clipboard = u"kept";
  w->ModeIndex = 2;
  host.keyDown(w->Form1, 112, 0);
  EXPECT_EQ(host.clipboard, u"kept");
  // Only key sentences shown: the copy holds them, numbered from 1.
  w->ModeIndex = 1;
  Numbers(true);
  w->AllChineseCheck = 0;
  host.pick(ls().PointSen);
  ASSERT_EQ(ls().PointSen.Caption(), u"显示全文");
  Numbers(true);
  host.pick(rd().CopyText);
  EXPECT_EQ(host.clipboard, u"1.Good morning.\r\n\r\n");
}

// A paragraph course runs its sentences together without numbers, whatever
// the number switch reads: the copies carry none. With the Chinese shown it
// is laid out sentence by sentence, numbered, and the copies are numbered.
TEST_F(ClipboardCopiesTest, AParagraphCourseCopiesNumbersOnlyWhereItsWholeTextShowsThem) {
  Write(1, {Sen(u"One two. ", u"一二。"), Sen(u"Three. ", u"三。"), Sen(u"Four.|", u"四。")}, kParagraphRow);
  struct Case {
    int chinese;
    const char16_t* text;
    const char16_t* chineseText;
  };
  const Case cases[] = {
      {0, u"One two. \r\n\r\nThree. \r\n\r\nFour.|\r\n\r\n", u"一二。\r\n\r\n三。\r\n\r\n四。\r\n\r\n"},
      {1, u"1.One two. \r\n一二。\r\n\r\n2.Three. \r\n三。\r\n\r\n3.Four.|\r\n四。\r\n\r\n",
       u"1.一二。\r\n\r\n2.三。\r\n\r\n3.四。\r\n\r\n"},
      // Back to the paragraphs: the labels keep the numbers of the layout
      // before, and still none is copied.
      {0, u"One two. \r\n\r\nThree. \r\n\r\nFour.|\r\n\r\n", u"一二。\r\n\r\n三。\r\n\r\n四。\r\n\r\n"},
  };
  w->ModeIndex = 1;
  for (const Case& c : cases) {
    w->AllChineseCheck = c.chinese;
    Open(1, 1, kParagraphRow);
    Numbers(true);
    host.pick(rd().CopyText);
    EXPECT_EQ(host.clipboard, c.text) << c.chinese;
    host.keyDown(w->Form1, 112, 0);  // F1
    EXPECT_EQ(host.clipboard, c.chineseText) << c.chinese;
  }
  // An ordinary course opened after it numbers its copies again.
  w->AllChineseCheck = 0;
  Open(1);
  Numbers(true);
  host.pick(rd().CopyText);
  EXPECT_EQ(host.clipboard, u"1.Good morning.\r\n\r\n2.We walk.\r\n\r\n");
}

TEST_F(ClipboardCopiesTest, TheSentenceCopyFollowsSentenceStudysChinese) {
  Open(1);
  w->SenChineseCheck = 0;
  host.pick(rd().CopySen);
  EXPECT_EQ(host.clipboard, u"Good morning.");
  w->SenChineseCheck = 1;
  host.pick(rd().CopySen);
  EXPECT_EQ(host.clipboard, u"Good morning.\r\n早上好。\r\na note");
  w->CurrentSenIndex = 2;
  ls().ShowSentence();
  host.pick(rd().CopySen);
  EXPECT_EQ(host.clipboard, u"We walk.\r\n我们走。\r\n");
}

TEST_F(ClipboardCopiesTest, ALessonWithoutSentencesCopiesTheEmptyText) {
  Open(1);
  Open(2);
  ASSERT_EQ(w->AllSenCount, 0);
  host.clipboard = u"old";
  host.pick(rd().CopyText);
  EXPECT_EQ(host.clipboard, u"");
}

}  // namespace
}  // namespace reading::testing
