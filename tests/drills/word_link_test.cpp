// The word-sentence link screen: its reading cycle on both engines' word
// ends, the copy box and its banners, and the settings menu.
#include <algorithm>

#include "drills_fixture.h"
#include "sim/sim_media.h"

namespace drills::testing {
namespace {

using platform::media::PlayState;

class WordLinkTest : public DrillsFixture {
 protected:
  // Sentence 1 "A big red ball." (1.5 s to 2.5 s) with two key words whose
  // sounds last 0.5 s; sentence 2 has none.
  void OpenLink(bool backup = false, bool bigHasSound = true) {
    w->engineChoice.Option3.setValue(backup);
    for (const Str word : {u"big", u"red"}) {
      if (word == u"big" && !bigHasSound) continue;
      const Str path = u"\\Word\\" + word.substr(0, 1) + u"\\" + word + u".wav";
      WriteBytes(path, "wav");
      host.setMediaLength(path, 0.5);
    }
    Write(1, {Sen(u"A *big *red ball."), Sen(u"No key here.", u"中文", u"3", u"4")});
    w->ModeIndex = 6;
    Open(1);
    w->screens.ModeSelect();
    host.advance(1000);  // the opening's cue and reading are over
  }
  // The learner's settings: automatic mode, the word twice with a gap of
  // 1 s, the sentence once with a pause of 1 s.
  void Settings(int wordReads = 2, int sentenceItem = 1) {
    app::SettingsMenus& m = w->settingsMenus;
    host.pick(m.RecordModeSet[0]);
    host.pick(m.WordReadNumSet[wordReads == 1 ? 0 : wordReads == 2 ? 1 : 2]);
    host.pick(m.WordIntTimeSet[1]);
    host.pick(m.RecordModeReadSet[sentenceItem]);
    host.pick(w->repeat.RecordReadTimeSet[1]);
  }
  void Enter() {
    base_ = 0;
    base_ = WordPlays();
    host.click(w->screens.TabImage.Ensure(6));
    host.advance(0);
  }
  // Word readings started so far, on the engine in use.
  int WordPlays() {
    if (w->engine.BackupEngine()) {
      const auto& c = static_cast<sim::SimMci&>(*w->engine.MMControl3()).commands();
      return static_cast<int>(std::count(c.begin(), c.end(), Str(u"play"))) - base_;
    }
    if (!w->engine.WordPlayer()) return 0;
    const auto& s = static_cast<sim::SimPlayer&>(*w->engine.WordPlayer()).states();
    return static_cast<int>(std::count(s.begin(), s.end(), PlayState::Playing)) - base_;
  }
  int base_ = 0;
  bool SentencePlaying() { return w->engine.MainPlayer()->playState() == PlayState::Playing; }
  Str linkWord() { return dr().RecordCurrentWordLabel.Caption(); }
  platform::ui::TextBox& copy() { return dr().Text1[3]; }
  void RunCycle(bool backup);
  void RunWithoutSoundFile(bool backup);
  void Copy(const Str& text) {
    host.focus(copy());
    host.type(w->Form1, text);
  }
};

// Readings 2, gap 1000 ms, the sentence once with a pause of 1000 ms,
// automatic mode.
void WordLinkTest::RunCycle(bool backup) {
  OpenLink(backup);
  Settings();
  Enter();
  EXPECT_EQ(linkWord(), u"big");
  host.advance(10 + 500 + 5);  // the first reading has ended; the gap runs
  EXPECT_EQ(WordPlays(), 1);
  host.advance(1000 + 10);
  EXPECT_EQ(WordPlays(), 2);  // one gap later: the second reading
  if (!backup) { EXPECT_FALSE(SentencePlaying()); }
  host.advance(500 + 1000);  // its end and one more gap: the sentence
  EXPECT_EQ(WordPlays(), 2);
  if (!backup) { EXPECT_TRUE(SentencePlaying()); }
  EXPECT_EQ(linkWord(), u"big");
  host.advance(1000 + 50 + 1000);  // the sentence, its pause: the next key word
  EXPECT_EQ(linkWord(), u"red");
  EXPECT_EQ(dr().RecordCountLabel.Caption(), u"2 / 2");
  host.advance(20);
  EXPECT_EQ(WordPlays(), 3);  // read once at once, not twice
}

TEST_F(WordLinkTest, TheCycleGoesOnAtTheEndOfEachWordSoundOfTheDefaultEngine) { RunCycle(false); }
TEST_F(WordLinkTest, TheCycleGoesOnAtTheEndOfEachWordSoundOfTheBackupEngine) { RunCycle(true); }

TEST_F(WordLinkTest, ManualModeStopsAfterTheSentenceAndNotReadingTheSentenceGoesOnAtOnceInAutomatic) {
  OpenLink();
  Settings(1);
  host.pick(w->settingsMenus.RecordModeSet[1]);  // manual
  EXPECT_TRUE(w->AudioRecorder.Loaded());
  Enter();
  host.advance(10 + 500 + 1000 + 1000 + 50 + 1000 + 5000);
  EXPECT_EQ(linkWord(), u"big");  // waits for the learner
  EXPECT_EQ(WordPlays(), 1);

  host.pick(w->settingsMenus.RecordModeSet[0]);
  host.pick(w->settingsMenus.RecordModeReadSet[0]);  // "不朗读"
  host.click(dr().VoiceModeCommand[4]);              // "读词"
  host.advance(10 + 500 + 1000 + 5);
  EXPECT_EQ(linkWord(), u"red");  // straight after the word's gap
  EXPECT_FALSE(SentencePlaying());
}

// A word phase cut short leaves no count behind: the next word is read as
// often as asked.
TEST_F(WordLinkTest, ANewWordIsReadItsFullCountAfterACutPhase) {
  OpenLink();
  Settings(3);
  Enter();
  host.advance(10 + 500 + 1000 + 10 + 500 + 5);  // two readings of "big" heard
  ASSERT_EQ(WordPlays(), 2);
  host.click(dr().VoiceModeCommand[2]);  // "下一词"
  ASSERT_EQ(linkWord(), u"red");
  host.advance(3 * (10 + 500 + 1000) - 100);
  EXPECT_EQ(WordPlays(), 5);  // "red" three times
  EXPECT_FALSE(SentencePlaying());
  host.advance(200);
  EXPECT_TRUE(SentencePlaying());
}

// A word without a sound file does not stall the cycle.
void WordLinkTest::RunWithoutSoundFile(bool backup) {
  OpenLink(backup, false);
  Settings(2);
  Enter();
  host.advance(10 + 1000 + 10 + 1000 + 50 + 1000 + 50 + 1000);
  EXPECT_EQ(linkWord(), u"red");
}

TEST_F(WordLinkTest, AWordWithoutASoundFileGoesOnAsIfItsSoundHadEnded) { RunWithoutSoundFile(false); }
TEST_F(WordLinkTest, AWordWithoutASoundFileGoesOnOnTheBackupEngineToo) { RunWithoutSoundFile(true); }

TEST_F(WordLinkTest, TheCopyBoxCommitsOnAnEndCharacterAndShowsItsBanner) {
  OpenLink();
  Enter();
  host.sounds().clear();
  Copy(u"bix ");  // a wrong word committed: the space goes, the wrong letter is selected
  EXPECT_EQ(copy().Text(), u"bix");
  EXPECT_EQ(copy().SelStart(), 2);
  EXPECT_EQ(copy().SelLength(), 1);
  EXPECT_EQ(lastSound(), u"Wrong.wav");
  EXPECT_FALSE(dr().CopyWordDoneBanner.Visible());

  copy().setText(u"");
  host.sounds().clear();
  Copy(u"bi ");  // too short to commit
  EXPECT_EQ(copy().Text(), u"bi ");
  EXPECT_FALSE(dr().CopyWordDoneBanner.Visible());

  copy().setText(u"");
  host.sounds().clear();
  Copy(u"BiG.");  // right, in other capitals, committed: no wrong sound under the banner
  EXPECT_EQ(copy().Text(), u"BiG");
  EXPECT_TRUE(dr().CopyWordDoneBanner.Visible());
  EXPECT_EQ(dr().CopyBannerText.Caption(), u"拼写正确，请按空格继续，或按删除键重写");
  for (const Str& s : host.sounds().paths()) EXPECT_EQ(s.find(u"Wrong.wav"), Str::npos);
  EXPECT_GE(copy().Width(), 1245);

  host.sounds().clear();
  Copy(u" ");  // Space on the banner: the next key word
  EXPECT_EQ(linkWord(), u"red");
  EXPECT_EQ(lastSound(), u"WordRight.wav");
  EXPECT_EQ(copy().Text(), u"");
}

TEST_F(WordLinkTest, HeldBackMeaningAndItsAdvice) {
  OpenLink();
  Enter();
  app::SettingsMenus& m = w->settingsMenus;
  host.pick(m.RecordModeSet[0]);
  host.pick(m.RecordModeReadSet[1]);
  host.pick(m.WordIntTimeSet[0]);  // "无间隔"
  host.messageBoxes.clear();
  host.pick(m.WordLate);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_TRUE(m.WordLate.Checked());
  EXPECT_EQ(dr().RecordMeaningLabel.Caption(), u"■■■■■■■");  // "adj. 大的" held back
  EXPECT_FALSE(dr().VoiceChineseTextLabel.Visible());
  EXPECT_TRUE(dr().RecordChineseMask.Visible());

  // A click on the background goes on only once the meaning is shown.
  host.click(dr().VoiceModePicture);
  EXPECT_EQ(linkWord(), u"big");
  host.click(dr().RecordMeaningLabel);
  EXPECT_EQ(dr().RecordMeaningLabel.Caption(), u"adj. 大的");
  host.click(dr().VoiceModePicture);
  EXPECT_EQ(linkWord(), u"red");

  host.pick(m.WordLate);  // unchecked: no advice, all shown
  EXPECT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_TRUE(dr().VoiceChineseTextLabel.Visible());
  host.pick(m.WordIntTimeSet[1]);
  host.pick(m.WordLate);  // a gap of 1 s: no advice either
  EXPECT_EQ(host.messageBoxes.size(), 1u);
}

TEST_F(WordLinkTest, AClickedSentenceWordIsTheLearnersAndItsEndOpensAWordPhase) {
  OpenLink();
  Settings(1);
  Enter();
  host.advance(3000);
  host.click(dr().RecordWordLabel[7]);  // "ball", which has no sound file
  EXPECT_EQ(linkWord(), u"ball");
  EXPECT_EQ(dr().WordKindLabel.Caption(), u"用户指定");
  EXPECT_EQ(dr().RecordMeaningLabel.Caption(), u"n. 球");
  EXPECT_FALSE(SentencePlaying());
  host.advance(10 + 1000 + 5);
  EXPECT_TRUE(SentencePlaying());
}

TEST_F(WordLinkTest, APressOnTheCurrentWordOffersTheWordListOrItsCard) {
  OpenLink();
  Enter();
  host.mouseDown(dr().RecordCurrentWordLabel, 1, 0, 10, 10);
  ASSERT_FALSE(host.popups.empty());
  EXPECT_EQ(host.popups.back().menu->Name(), u"WordListSet");
  EXPECT_EQ(w->Form2.findAs<platform::ui::Menu>(u"ListDelWord")->Caption(), u"取消该单词为重点词");
  EXPECT_FALSE(w->Form2.findAs<platform::ui::Menu>(u"CutListWord")->Visible());
  host.mouseDown(dr().RecordCurrentWordLabel, 2, 0, 10, 10);
  EXPECT_TRUE(w->words.WordPicture.Visible());
}

}  // namespace
}  // namespace drills::testing
