// Where the character of a key lands when the window's keys move on: a
// learner finishes a sentence or a word, presses the key that goes on and
// types the next answer at once. Every key goes down, gives its character
// and comes up, as on the real window.
#include "hints_fixture.h"
#include "lesson/lesson_text.h"

namespace hints {
namespace {

using testing::HintsFixture;
namespace key = platform::ui::key;

class KeyCharactersTest : public HintsFixture {
 protected:
  // The three words of "cat is here." typed right, or each with one wrong
  // letter first (a wrong word at full length, mended by the next key).
  void TypeFirstSentence(bool withMistakes = false) {
    Type(withMistakes ? u"cax" : u"ca");
    Type(withMistakes ? u"t ix" : u"t i");
    Type(withMistakes ? u"s herx" : u"s her");
    Type(u"e ");
  }
  Str Box() { return dc().WriteWordText.Text(); }
  Str Wrong() { return dc().WrongCountLabel.Caption(); }
};

// Space on the finished sentence shows the next one and focuses its box at
// once: the Space stays with the page it was pressed on, and the next word
// typed is the learner's own, judged right with no wrong sound.
TEST_F(KeyCharactersTest, WordOrderTheWordTypedAfterSpaceIsExactlyWhatWasTyped) {
  for (bool test : {false, true}) {
    SCOPED_TRACE(test ? "test" : "practice");
    OpenOn(4, Lesson(), 1, test, /*pass=*/80);
    TypeFirstSentence();
    ASSERT_TRUE(SentenceDone());
    Press(key::Space);
    ASSERT_EQ(w->CurrentSenIndex, 2);
    EXPECT_EQ(Box(), u"");
    EXPECT_TRUE(dc().WriteWordText.HasFocus());
    host.sounds().clear();
    Type(u"dog");
    EXPECT_EQ(Box(), u"dog");
    EXPECT_TRUE(dc().WriteWordDoneBanner.Visible());
    EXPECT_FALSE(Played(u"wrong.wav"));
    Type(u" is here ");
    ASSERT_TRUE(SentenceDone());
    EXPECT_EQ(Wrong(), u"0");
    EXPECT_EQ(Score(), u"100");
    if (test) {
      EXPECT_EQ(Banner(), u"您的本句得分为100分，恭喜您已完成本句听写，请按空格键进入下一句");
    }
    // The focus timer of the Space finds the box as the learner left it.
    host.advance(200);
    EXPECT_EQ(w->CurrentSenIndex, 2);
  }
}

TEST_F(KeyCharactersTest, WordOrderTheRetryAfterAFailedTestSentencePassesWithAHundred) {
  OpenOn(4, Lesson(), 1, /*test=*/true, /*pass=*/80);
  TypeFirstSentence(/*withMistakes=*/true);
  ASSERT_EQ(Banner(), u"您的本句得分为70分，低于设定的过关分数80分，您未能过关，请按空格键重做当前句子");
  Press(key::Space);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(Score(), u"100");
  EXPECT_EQ(Box(), u"");
  TypeFirstSentence();
  EXPECT_EQ(Wrong(), u"0");
  EXPECT_EQ(Banner(), u"您的本句得分为100分，恭喜您已完成本句听写，请按空格键进入下一句");
  EXPECT_EQ(lesson::RecordField(Record(1), 6), u"1");
}

// Reverse dictation keeps the focus in its box: the Space that goes on, or
// starts a failed sentence again, is typed there and goes as a leading space.
TEST_F(KeyCharactersTest, ReverseTheSpaceThatGoesOnOrStartsAgainLeavesTheBoxEmpty) {
  const struct {
    bool test, mistakes;
    int sentence;  // where Space leads
  } cases[] = {{false, false, 2}, {true, false, 2}, {true, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "test " << c.test << ", mistakes " << c.mistakes);
    OpenOn(11, Lesson(), 1, c.test, /*pass=*/80);
    // A wrong word costs 10 in test mode: three make 70.
    for (const char16_t* word : {u"cat", u"is", u"here"}) {
      if (c.mistakes) Type(Str(word) + u"x ");
      dc().BackText.setText(u"");
      Type(Str(word) + u" ");
    }
    ASSERT_TRUE(P7(2).Visible());
    Press(key::Space);
    ASSERT_EQ(w->CurrentSenIndex, c.sentence);
    EXPECT_EQ(dc().BackText.Text(), u"");
    EXPECT_EQ(Score(), u"100");
    const Str next = c.sentence == 1 ? u"cat" : u"dog";
    Type(next);
    EXPECT_EQ(dc().BackText.Text(), next);
    EXPECT_TRUE(P7(6).Visible()) << "the word was not accepted";
  }
}

// Free spelling goes on with a second Enter, which is never typed.
TEST_F(KeyCharactersTest, FreeSpellingTheNextSentenceStartsInAnEmptyBox) {
  OpenOn(7, Lesson());
  host.focus(dc().WriteText);
  Type(u"cat is here\r");
  ASSERT_TRUE(P7(31).Visible());
  Press(key::Return);
  ASSERT_EQ(w->CurrentSenIndex, 2);
  EXPECT_EQ(dc().WriteText.Text(), u"");
  Type(u"dog is here\r");
  EXPECT_EQ(dc().WriteText.Text(), u"dog is here");
  EXPECT_TRUE(P7(31).Visible());
  // PgDn goes on too, with the focus kept in the box.
  Press(key::PageDown);
  Type(u"e");
  EXPECT_EQ(w->CurrentSenIndex, 3);
  EXPECT_EQ(dc().WriteText.Text(), u"e");
}

// The cloze box and the word link's copy box go on by a Space they swallow.
TEST_F(KeyCharactersTest, ClozeAndCopyBoxTheNextKeyWordStartsInAnEmptyBox) {
  for (int mode : {9, 6}) {
    SCOPED_TRACE(mode);
    Write(1, {{u"The *cat is *here."}, {u"The *dog is here."}});
    ls().AutoNextLesson.setChecked(false);  // the last key word leads back to the first
    w->ModeIndex = mode;
    Open(1);
    w->screens.ModeSelect();
    platform::ui::TextBox& box = mode == 9 ? w->drills.CurrentWordWriteText : w->drills.Text1[3];
    platform::ui::PictureBox& banner = mode == 9 ? w->drills.ClozeWordDoneBanner : w->drills.CopyWordDoneBanner;
    host.focus(box);
    for (const char16_t* word : {u"cat", u"here", u"dog"}) {
      SCOPED_TRACE(platform::ToUtf8(word));
      EXPECT_EQ(box.Text(), u"");
      Type(word);
      EXPECT_EQ(box.Text(), word);
      EXPECT_TRUE(banner.Visible());
      Press(key::Space);
    }
    EXPECT_EQ(w->CurrentSenIndex, 1);
    EXPECT_EQ(box.Text(), u"");
  }
}

}  // namespace
}  // namespace hints
