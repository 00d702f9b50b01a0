// The word around a clicked character of the plain-text screens.
#include "key_words_fixture.h"
#include "words/word_under_mouse.h"

namespace words::testing {
namespace {

TEST(WordBoundsAt, LettersMakeWordsAndAnythingElseEndsThem) {
  const struct {
    Str text;
    std::int64_t pos, start, end;
  } cases[] = {
      {u"Hello world", 6, 6, 6},    // a space: no word
      {u"Hello world", 1, 0, 6},    // the first letter: the word starts the text
      {u"Hello world", 9, 6, 12},   // inside the last word, which runs to the end
      {u"Hello world", 12, 6, 12},  // just past the end: still the last word
      {u"I don't", 7, 6, 8},        // the final t of don't: the word "t"
      {u"I don't", 3, 2, 6},        // the d: the word "don"
      {u"I don't", 6, 6, 6},        // the apostrophe itself: no word
      {u"Room 101.", 7, 7, 7},      // digits are no letters
      {u"你好 ok", 1, 1, 1},
      {u"ok.", 9, 3, 9},            // far past the end: no word
  };
  for (const auto& c : cases) {
    const ClickBounds b = WordBoundsAt(c.text, c.pos);
    EXPECT_EQ(b.start, c.start) << platform::ToUtf8(c.text) << " @" << c.pos;
    EXPECT_EQ(b.end, c.end) << platform::ToUtf8(c.text) << " @" << c.pos;
  }
}

class WordUnderMouseTest : public KeyWordsFixture {};

TEST_F(WordUnderMouseTest, InstrTextScansTheMaskingBoxOfTheCurrentSentence) {
  Write(3, {{u"One two."}, {u"I don't know."}});
  Open(3, 2);
  ASSERT_EQ(w->drills.Text2[2].Text(), u"I don't know.");
  auto& words = w->words;
  words.ClickCharPos = 2;  // the space after "I"
  words.InstrText();
  EXPECT_EQ(words.ClickWordStart, 2);
  EXPECT_EQ(words.ClickWordEnd, 2);
  words.ClickCharPos = 7;  // the t of don't
  words.InstrText();
  EXPECT_EQ(words.ClickWordStart, 6);
  EXPECT_EQ(words.ClickWordEnd, 8);
}

TEST_F(WordUnderMouseTest, InstrSenScansTheFreeSpellingText) {
  Write(3, {{u"Good morning."}});
  Open(3);
  w->dictation.RichTextBox2.setText(u"Good morning.");
  w->words.ClickCharPos = 8;
  w->words.InstrSen();
  EXPECT_EQ(w->words.ClickWordStart, 5);
  EXPECT_EQ(w->words.ClickWordEnd, 13);
}

}  // namespace
}  // namespace words::testing
