// The icon array's release: the word card's phrase speakers, the speaker and
// help of the word-sentence link, and the small icons of the other screens.
#include "../playback/playback_fixture.h"
#include "sim/sim_media.h"

namespace words {
namespace {

using platform::Str;
using platform::media::PlayState;

constexpr int kLeft = platform::ui::kLeftButton;
constexpr int kRight = platform::ui::kRightButton;

// Phrase slot k is worked by icon 33 + k, so icons 34, 35 and 36 press speakers 1, 2 and 3. Press
// and Release raise the mouse events separately on the icon, which lets a test look at the held
// state in between, or send a release with no press before it.
class IconReleaseTest : public playback::testing::PlaybackFixture {
 protected:
  void SetUp() override {
    PlaybackFixture::SetUp();
    for (const Str part : {u"pick", u"up"}) {
      // Recordings sit in a folder named after the first letter, so "pick" becomes
      // \Word\p\pick.wav.
      const Str path = u"\\Word\\" + part.substr(0, 1) + u"\\" + part + u".wav";
      Touch(path);
      host.setMediaLength(path, 0.6);
    }
    // Only slots 1 and 2 get a caption with a recording; slot 3 is left for the test of parts
    // without sound.
    card().PhraseWord[1]->setCaption(u"pick");
    card().PhraseWord[2]->setCaption(u"up");
    // The tops come out as 1155, 2100 and 3045.
    for (int k = 1; k <= 3; ++k) card().PhraseSpeaker[k]->Move(195, 1155 + 945 * (k - 1), 450, 300);
  }
  WordCard& card() { return w->words.card; }
  platform::ui::Image& Icon(int i) { return w->screens.IconImage.Ensure(i); }
  void Press(int i, int button = kLeft) { Icon(i).RaiseMouseDown(button, 0, 10, 10); }
  void Release(int i, int button = kLeft) { Icon(i).RaiseMouseUp(button, 0, 10, 10); }
  platform::media::MediaPlayer& Word() { return *w->engine.WordPlayer(); }
};

TEST_F(IconReleaseTest, APhraseSpeakerPlaysItsPartWithEitherButton) {
  for (int button : {kLeft, kRight}) {
    SCOPED_TRACE(button);
    Press(34, button);
    Release(34, button);
    EXPECT_EQ(Word().URL(), u"\\Word\\p\\pick.wav");
    EXPECT_EQ(Word().playState(), PlayState::Playing);
    Press(35, button);
    Release(35, button);
    EXPECT_EQ(Word().URL(), u"\\Word\\u\\up.wav");
    // Without this stop the right-button round would begin with "up" still playing from the
    // left-button round.
    w->engine.WordSoundStop();
  }
}

TEST_F(IconReleaseTest, APhraseSpeakerSinksWhilePressedAndComesBackAtEveryScale) {
  platform::ui::Image& speaker = *card().PhraseSpeaker[2];
  for (double ratio : {1.0, 0.8, 0.6}) {
    SCOPED_TRACE(ratio);
    w->DpiRatio = ratio;
    // The speaker is put where the scale would have it, at 0.8 about 156, 1680, yet the sink
    // expected below stays 15 at every ratio.
    speaker.Move(195 * ratio, 2100 * ratio);
    const double left = speaker.Left(), top = speaker.Top();
    Press(35);
    EXPECT_EQ(speaker.Left(), left + 15);
    EXPECT_EQ(speaker.Top(), top + 15);
    Release(35);
    EXPECT_EQ(speaker.Left(), left);
    EXPECT_EQ(speaker.Top(), top);
    // Repeated clicks, and a double-click (one press, two releases).
    for (int n = 0; n < 3; ++n) {
      Press(35);
      Release(35);
    }
    Press(35);
    Release(35);
    // This release has no press of its own. If it raised the speaker again, the speaker would end
    // 15 too far left and too high.
    Release(35);
    EXPECT_EQ(speaker.Left(), left);
    EXPECT_EQ(speaker.Top(), top);
  }
}

TEST_F(IconReleaseTest, APhraseSpeakerLeavesTheSentencePlaying) {
  w->engine.VoiceSetPosition();
  w->engine.VoicePlay();
  host.advance(100);
  // The sentence must be running before the click, or finding it running afterwards would prove
  // nothing.
  ASSERT_EQ(Main().playState(), PlayState::Playing);
  Press(34);
  Release(34);
  host.advance(100);
  EXPECT_EQ(Main().playState(), PlayState::Playing);
  EXPECT_EQ(Word().URL(), u"\\Word\\p\\pick.wav");
  EXPECT_EQ(Word().playState(), PlayState::Playing);
}

TEST_F(IconReleaseTest, WithTheBackupEngineAPhraseSpeakerPlaysOnTheWordDevice) {
  // The engine is chosen before the media is opened, and the sound is then looked for on
  // MMControl3 instead of the word player.
  w->engineChoice.Option3.setValue(true);
  OpenMedia();
  Press(35);
  Release(35);
  auto& mci3 = static_cast<sim::SimMci&>(*w->engine.MMControl3());
  EXPECT_EQ(mci3.FileName(), u"\\Word\\u\\up.wav");
  EXPECT_EQ(mci3.Mode(), platform::media::MciMode::Playing);
}

TEST_F(IconReleaseTest, APhrasePartWithoutItsSoundPlaysNothing) {
  Press(34);
  Release(34);
  // A sound is left playing on purpose: the first part without a recording must end it, not merely
  // start nothing. The later parts then check that the player stays quiet.
  ASSERT_EQ(Word().playState(), PlayState::Playing);
  for (const Str part : {u"table", u"", u"../x"}) {
    card().PhraseWord[3]->setCaption(part);
    Press(36);
    Release(36);
    EXPECT_NE(Word().playState(), PlayState::Playing) << platform::ToUtf8(part);
  }
}

TEST_F(IconReleaseTest, TheLinkScreensSpeakerLightsWhilePressedAndReadsTheWord) {
  auto& english = w->words.card.WordEnglishTextLabel;
  english.setCaption(u"pick");
  // The sentence is set going so that its halt on release can be seen.
  w->engine.VoiceSetPosition();
  w->engine.VoicePlay();
  Press(33);
  EXPECT_EQ(Icon(33).Picture(), u"\\Bitmap\\Read_1.bmp");
  Release(33);
  EXPECT_EQ(Icon(33).Picture(), u"\\Bitmap\\Read_0.bmp");
  // The sentence waits; the word is heard a moment later.
  EXPECT_NE(Main().playState(), PlayState::Playing);
  host.advance(20);
  EXPECT_EQ(Word().URL(), u"\\Word\\p\\pick.wav");
}

TEST_F(IconReleaseTest, TheSmallIconsOfTheOtherScreens) {
  // The key-sentence marker explains itself; the link screen's help names
  // the word kinds.
  Release(28);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"当前句为重点句");
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  Release(2);
  ASSERT_EQ(host.messageBoxes.size(), 2u);
  EXPECT_EQ(host.messageBoxes[1].title, u"说明");

  // The tick of word-order dictation empties the answer box.
  auto& dc = w->dictation;
  dc.WriteWordText.setText(u"pick");
  // The answer, the match count and P7(37) all start away from their cleared state, so each check
  // shows that the release reset it.
  dc.WordMatchCount = 1;
  w->screens.P7(37).setVisible(true);
  Release(23);
  EXPECT_EQ(dc.WriteWordText.Text(), u"");
  EXPECT_EQ(dc.WordMatchCount, 0);
  EXPECT_FALSE(w->screens.P7(37).Visible());

  // Reverse dictation's clear icon acts only while the word-done banner shows.
  dc.BackText.setText(u"word");
  dc.BackWordPointer.setVisible(true);
  // The same release is tried with the banner hidden and then shown; text and pointer must survive
  // the first and go with the second.
  w->screens.P7(6).setVisible(false);
  Release(13);
  EXPECT_EQ(dc.BackText.Text(), u"word");
  EXPECT_TRUE(dc.BackWordPointer.Visible());
  w->screens.P7(6).setVisible(true);
  Release(13);
  EXPECT_EQ(dc.BackText.Text(), u"");
  EXPECT_FALSE(dc.BackWordPointer.Visible());

  // Icons without a release action do nothing.
  for (int i : {0, 9, 16, 20, 32}) Release(i);
  // The two boxes are those of icons 28 and 2, since the list is never emptied here.
  EXPECT_EQ(host.messageBoxes.size(), 2u);
  EXPECT_TRUE(host.popups.empty());
  // The card's title bar opens the word menu.
  Release(25);
  EXPECT_EQ(host.popups.size(), 1u);
}

}  // namespace
}  // namespace words
