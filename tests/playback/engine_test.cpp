// The engine facade: what each engine is told, the per-course volume and
// preview geometry, and the A-B button's playing mark.
#include "playback_fixture.h"

namespace playback {
namespace {

using platform::ui::Rect;
using platform::media::PlayState;
using testing::PlaybackFixture;
using testing::RowName;

class EngineTest : public PlaybackFixture {
 protected:
  void UseBackupEngine() {
    w->engineChoice.Option3.setValue(true);
    OpenMedia();
  }
  sim::SimMci& Mci2() const { return static_cast<sim::SimMci&>(*w->engine.MMControl2()); }
  sim::SimMci& Mci3() const { return static_cast<sim::SimMci&>(*w->engine.MMControl3()); }
};

TEST_F(EngineTest, EachCourseGetsItsVolumeAndPreviewPlace) {
  const Rect standard{-30, 0, 3120, 2350}, enlarged{-150, -90, 3300, 2475}, wide{-105, 0, 3170, 2355};
  struct Case {
    int row, lesson, volume;
    Rect preview;
  };
  const Case cases[] = {
      {1, 1, 50, standard},   {2, 3, 70, standard},   {14, 1, 50, standard}, {16, 4, 70, enlarged},
      {19, 1, 70, enlarged},  {20, 2, 30, wide},      {20, 71, 100, wide},   {20, 72, 30, wide},
      {20, 74, 100, wide},    {15, 1, 100, standard}, {15, 2, 100, enlarged}, {39, 1, 100, standard},
      {39, 2, 100, standard}, {3, 1, 100, standard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << " lesson " << c.lesson);
    w->CurrentBook = RowName(c.row);
    w->CurrentLesson = c.lesson;
    w->engine.VoiceSet();
    EXPECT_EQ(Main().Volume(), c.volume);
    EXPECT_EQ(Preview().rect(), c.preview);
    EXPECT_EQ(Preview().Volume(), 0);
    EXPECT_EQ(w->engine.WordPlayer()->Volume(), 70);
    EXPECT_FALSE(Main().AutoStart());
    EXPECT_FALSE(Preview().AutoStart());
  }
}

TEST_F(EngineTest, TheNotebookTakesTheSourceLessonsValuesAndTheScreenScale) {
  w->DpiRatio = 1.5;
  w->CurrentBook = Str(lesson::kNotebookCourse);
  w->CurrentLesson = 1;
  w->engine.VoiceSet();
  EXPECT_EQ(Main().Volume(), 100);
  EXPECT_EQ(Preview().rect(), (Rect{-45, 0, 4680, 3525}));
  w->NoteSrcBook = RowName(20);
  w->NoteSrcLesson = Str(u"4");
  w->engine.NoteVoiceSet();
  EXPECT_EQ(Main().Volume(), 30);
  EXPECT_EQ(Preview().rect(), (Rect{-157.5, 0, 4755, 3532.5}));
}

TEST_F(EngineTest, BothPlayersFollowSeekPlayAndPause) {
  w->S1 = 12.5;
  w->engine.VoiceSetPosition();
  w->engine.VoicePlay();
  host.advance(1000);
  EXPECT_EQ(Preview().playState(), PlayState::Playing);
  w->engine.VoicePause();
  EXPECT_DOUBLE_EQ(Main().CurrentPosition(), 13.5);
  EXPECT_DOUBLE_EQ(Preview().CurrentPosition(), 13.5);
  EXPECT_EQ(Preview().playState(), PlayState::Paused);
  w->engine.VoiceGetPosition();
  EXPECT_DOUBLE_EQ(w->PlayerPosition, 13.5);
}

TEST_F(EngineTest, TheABButtonShowsWhetherTheLessonPlays) {
  AB().setCaption(u"结束点");  // a start point is chosen
  w->engine.VoicePlay();
  EXPECT_EQ(AB().ForeColor(), kPlayingMark);
  EXPECT_EQ(AB().Caption(), u"结束点");
  w->engine.VoicePause();
  EXPECT_EQ(AB().ForeColor(), kStoppedMark);
  EXPECT_EQ(AB().Caption(), u"A-B");

  // While a span repeats neither operation touches the button, but a pause
  // still cancels the pending repeat.
  AB().setCaption(u"重置");
  AB().setForeColor(kStoppedMark);
  w->engine.VoicePlay();
  EXPECT_EQ(AB().ForeColor(), kStoppedMark);
  AB().setForeColor(kPlayingMark);
  w->repeat.Timer3.setEnabled(true);
  w->engine.VoicePause();
  EXPECT_EQ(AB().ForeColor(), kPlayingMark);
  EXPECT_EQ(AB().Caption(), u"重置");
  EXPECT_FALSE(w->repeat.Timer3.Armed());
}

TEST_F(EngineTest, SlowSpeedHoldsForTheNextMediaOpened) {
  w->speed.AllSpeedSet[0].setChecked(false);
  w->speed.AllSpeedSet[1].setChecked(true);
  w->engine.SetPlayerRate(0.5);
  OpenMedia();
  EXPECT_EQ(Main().Rate(), 0.5);
  EXPECT_EQ(Preview().Rate(), 0.5);
}

TEST_F(EngineTest, OpeningSetsTheMainPlayersSpeedOnly) {
  // The marks say slow, but nothing has told the players yet: the main
  // player follows the marks, the preview keeps the rate it had.
  w->speed.AllSpeedSet[0].setChecked(false);
  w->speed.AllSpeedSet[1].setChecked(true);
  OpenMedia();
  EXPECT_EQ(Main().Rate(), 0.5);
  EXPECT_EQ(Preview().Rate(), 1.0);
  // The other way round: the preview was last told slow, the marks say normal.
  w->speed.AllSpeedSet[0].setChecked(true);
  w->speed.AllSpeedSet[1].setChecked(false);
  w->engine.SetPlayerRate(0.5);
  OpenMedia();
  EXPECT_EQ(Main().Rate(), 1.0);
  EXPECT_EQ(Preview().Rate(), 0.5);
}

TEST_F(EngineTest, TheBackupEngineIsPreparedAndPlaysFromTheSetStart) {
  UseBackupEngine();
  EXPECT_EQ(Mci2().commands(), (std::vector<Str>{u"close", u"Open"}));
  EXPECT_EQ(Mci2().FileName(), kMedia);
  EXPECT_TRUE(Mci2().notify());
  EXPECT_FALSE(Mci2().shareable());
  EXPECT_EQ(Mci2().TimeFormat(), 0);
  EXPECT_EQ(Mci2().display(), &w->engineChoice.Picture9);
  EXPECT_EQ(Mci3().commands(), std::vector<Str>{u"close"});
  EXPECT_TRUE(Mci3().notify());

  w->S1 = 2500;
  w->engine.VoiceSetPosition();
  EXPECT_EQ(Mci2().from(), 2500);
  EXPECT_EQ(Mci2().commands().size(), 2u);  // the start point sends no command
  w->engine.VoicePlay();
  host.advance(300);
  w->engine.VoicePause();
  w->engine.VoiceGetPosition();
  EXPECT_EQ(w->PlayerPosition, 2800);
  // Play alone goes on from where the device stands.
  w->engine.VoicePlay();
  host.advance(100);
  w->engine.VoiceGetPosition();
  EXPECT_EQ(w->PlayerPosition, 2900);
  EXPECT_EQ(Mci2().commands(), (std::vector<Str>{u"close", u"Open", u"play", u"stop", u"play"}));
}

TEST_F(EngineTest, AWordIsHeardFromItsOwnFile) {
  auto& card = find::One<platform::ui::Label>(w->Form1, u"WordEnglishTextLabel");
  card.setCaption(u"Apple");
  host.setMediaLength(u"\\Word\\A\\Apple.wav", 0.8);
  Touch(u"\\Word\\A\\Apple.wav");
  w->engine.WordSoundOpen();
  EXPECT_EQ(w->engine.WordPlayer()->URL(), u"\\Word\\A\\Apple.wav");
  EXPECT_EQ(w->engine.WordPlayer()->playState(), PlayState::Playing);
  w->engine.WordSoundStop();
  EXPECT_EQ(w->engine.WordPlayer()->playState(), PlayState::Stopped);

  UseBackupEngine();
  w->engine.WordSoundOpen();
  EXPECT_EQ(Mci3().FileName(), u"\\Word\\A\\Apple.wav");
  EXPECT_EQ(Mci3().commands(), (std::vector<Str>{u"close", u"close", u"open", u"play"}));
  EXPECT_EQ(Mci3().Mode(), platform::media::MciMode::Playing);
  w->engine.WordSoundStop();
  EXPECT_EQ(Mci3().Mode(), platform::media::MciMode::Stopped);
}

// A word without its file, or one that could name another folder, plays
// nothing and stops the word that was playing.
TEST_F(EngineTest, AWordWithoutItsFilePlaysNothing) {
  auto& card = find::One<platform::ui::Label>(w->Form1, u"WordEnglishTextLabel");
  card.setCaption(u"Apple");
  host.setMediaLength(u"\\Word\\A\\Apple.wav", 0.8);
  Touch(u"\\Word\\A\\Apple.wav");
  w->engine.WordSoundOpen();
  ASSERT_EQ(w->engine.WordPlayer()->playState(), PlayState::Playing);
  for (const Str word : {u"Pear", u"", u"..", u"a/../../x", u"a\\b"}) {
    card.setCaption(word);
    w->engine.WordSoundOpen();
    EXPECT_EQ(w->engine.WordPlayer()->URL(), u"\\Word\\A\\Apple.wav") << platform::ToUtf8(word);
    EXPECT_NE(w->engine.WordPlayer()->playState(), PlayState::Playing) << platform::ToUtf8(word);
  }
}

}  // namespace
}  // namespace playback
