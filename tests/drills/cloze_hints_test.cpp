// The cloze screen's hints: the sequential hint (F6), the letter hint (F2)
// and the word hint (F5).
#include "drills_fixture.h"

namespace drills::testing {
namespace {

constexpr int kF2 = 113, kF5 = 116, kF6 = 117, kF8 = 119, kF9 = 120, kF10 = 121, kF11 = 122;

class ClozeHintsTest : public DrillsFixture {
 protected:
  // The options of "提示选项" as given, then lesson 1 opened on the cloze
  // screen: "apple" then "big" are its key words.
  void OpenWith(bool meaning, bool letter, bool read, bool pron, bool word) {
    app::SettingsMenus& m = w->settingsMenus;
    m.CurrentWordChinese.setChecked(meaning);
    m.CurrentWordFrist.setChecked(letter);
    m.CurrentWordRead.setChecked(read);
    m.CurrentWordPron.setChecked(pron);
    m.CurrentWordEnglish.setChecked(word);
    OpenCloze({Sen(u"An *apple."), Sen(u"A *big ball.", u"中文", u"2", u"3")});
  }
  bool wordSoundAsked() { return w->repeat.WordSoundTimer().Enabled(); }
};

TEST_F(ClozeHintsTest, F6GivesEachKindInOrderThenFillsThenGoesOn) {
  OpenWith(false, false, false, false, false);
  const Str meaning = w->words.card.WordChineseTextLabel.Caption();
  Key(kF6);
  EXPECT_EQ(strip(1).Caption(), meaning + u"  ");
  Key(kF6);
  EXPECT_EQ(strip(3).Caption(), u"a   ");
  EXPECT_FALSE(wordSoundAsked());
  Key(kF6);
  EXPECT_EQ(strip(4).Caption(), u"复读");
  EXPECT_TRUE(wordSoundAsked());
  Key(kF6);
  EXPECT_EQ(strip(2).Caption(), u"'æpl   ");
  Key(kF6);
  EXPECT_EQ(strip(0).Caption(), u"apple  ");
  EXPECT_EQ(box().Text(), u"");
  Key(kF6);
  EXPECT_EQ(box().Text(), u"apple");
  EXPECT_EQ(bannerText(), u"提示完成，请继续按F6键进入下一词，或按F7键重写。");
  Key(kF6);
  EXPECT_EQ(currentWord(), u"big");
}

TEST_F(ClozeHintsTest, F6PassesOverTheKindsTheOptionsShow) {
  OpenWith(true, false, true, true, true);
  Key(kF6);
  EXPECT_EQ(strip(3).Caption(), u"a   ");
  Key(kF6);
  EXPECT_EQ(box().Text(), u"apple");
  EXPECT_TRUE(banner().Visible());
  Key(kF6);
  EXPECT_EQ(currentWord(), u"big");
}

TEST_F(ClozeHintsTest, TheLetterHintAddsALetterAndWrapsPastTheWordsLength) {
  OpenWith(false, true, false, false, false);
  EXPECT_EQ(strip(3).Caption(), u"a   ");  // shown by the option
  const char16_t* expected[] = {u"ap   ", u"app   ", u"appl   ", u"apple   ", u"a   ", u"ap   "};
  for (const char16_t* e : expected) {
    Key(kF2);
    EXPECT_EQ(strip(3).Caption(), e);
  }
}

TEST_F(ClozeHintsTest, AfterAWrongFullWordTheLetterHintShowsUpToTheFirstWrongLetter) {
  OpenWith(false, false, false, false, false);
  Type(u"apzle");
  EXPECT_EQ(w->wnp, 2);
  Key(kF2);
  EXPECT_EQ(strip(3).Caption(), u"app   ");
}

TEST_F(ClozeHintsTest, TheWordHintShowsTheWordThenFillsItThenGoesOn) {
  OpenWith(false, false, false, false, false);
  host.pick(dr().WordCueMenuSet[4]);  // "单词 (F5)"
  EXPECT_EQ(strip(0).Caption(), u"apple  ");
  EXPECT_EQ(box().Text(), u"");
  Key(kF5);
  EXPECT_EQ(box().Text(), u"apple");
  EXPECT_EQ(bannerText(), u"填写完成，请继续按F5键进入下一词，或按F7键重写");
  host.pick(dr().WordCueMenuSet[4]);
  EXPECT_EQ(currentWord(), u"big");
}

// A lesson without key words: once the word is filled in, F8 and F10 have
// no word to go on to, so only the keys themselves can stop the reading that
// F9 started.
TEST_F(ClozeHintsTest, F8F10AndF11PlayNoSentenceAfterAReading) {
  OpenCloze({Sen(u"An apple here."), Sen(u"A big ball.", u"中文", u"2", u"3")});
  ASSERT_FALSE(w->drills.Command6.Enabled());
  box().setText(currentWord());
  ASSERT_TRUE(w->drills.ClozeWordDoneBanner.Visible());
  for (const int key : {kF8, kF10, kF11}) {
    SCOPED_TRACE(key);
    Key(kF9);
    ASSERT_TRUE(w->NoteReadSen);
    Key(key);
    EXPECT_FALSE(w->NoteReadSen);
  }
}

}  // namespace
}  // namespace drills::testing
