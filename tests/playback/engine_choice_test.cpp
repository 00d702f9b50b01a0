// Switching the playback engine, and the global speed under either engine.
#include "playback_fixture.h"

namespace playback {
namespace {

using testing::PlaybackFixture;
using testing::RowName;

const Str kRefusal =
    u"您系统中的默认发音引擎出现问题，默认发音引擎无法使用，您可以在点击“确定”后查看修复方法，"
    u"完成修复后再点击“默认引擎”选项。";

class EngineChoiceTest : public PlaybackFixture {
 protected:
  void SetUp() override {
    PlaybackFixture::SetUp();
    // Lesson 2 of the first course has a picture; its last sentence ends at 42.5 s.
    w->CurrentBook = RowName(1);
    w->CurrentLesson = 2;
    w->LessonText = u"*a#中#1.0#2.0#*b#文#40.0#42.5#*";
    const Str& t = w->LessonText;
    w->LastFieldPos3 = static_cast<std::int64_t>(t.find(u"#42.5") + 1);
    w->LastFieldPos4 = static_cast<std::int64_t>(t.find(u"#*", w->LastFieldPos3) + 1);
    w->ModeIndex = 1;
    // The first-sentence action shows sentence 1 in the active engine's unit.
    w->engineChoice.SenFrist = [this] {
      ++senFrist;
      Sentence(1.0, 2.0);
    };
    w->engineChoice.SetDat = [this] { ++saves; };
    w->engineChoice.EngineChoicePanel.setVisible(true);
  }
  void ReleaseOn(platform::ui::OptionButton& option) { option.RaiseMouseUp(platform::ui::kLeftButton, 0, 10, 10); }
  double LessonEnd() const { return w->LessonStartPos + w->LessonSpan; }

  int senFrist = 0, saves = 0;
};

TEST_F(EngineChoiceTest, TheBackupEngineReopensTheLessonInMilliseconds) {
  const std::size_t players = host.players().size();
  ReleaseOn(w->engineChoice.Option3);
  EXPECT_TRUE(w->engine.BackupEngine());
  EXPECT_EQ(w->PlayEngine, 1);
  EXPECT_EQ(w->engine.MMControl2()->FileName(), kMedia);
  EXPECT_EQ(senFrist, 1);
  EXPECT_EQ(w->S1, 1000);
  EXPECT_EQ(LessonEnd(), 42500);
  // Engine 1's windows and players are gone.
  EXPECT_FALSE(w->VoiceForm.Loaded());
  EXPECT_FALSE(w->VideoForm.Loaded());
  EXPECT_EQ(w->engine.MainPlayer(), nullptr);
  EXPECT_LT(host.players().size(), players);
  EXPECT_FALSE(w->engineChoice.EngineChoicePanel.Visible());
  EXPECT_FALSE(w->speed.PlayRate.Visible());
  EXPECT_EQ(saves, 1);

  // Again while the backup engine is active: the whole switch runs again.
  ReleaseOn(w->engineChoice.Option3);
  EXPECT_EQ(senFrist, 2);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(LessonEnd(), 42500);
}

TEST_F(EngineChoiceTest, TheBackupEnginesPictureGoesWhereTheScreenShowsIt) {
  w->ModeIndex = 5;
  ReleaseOn(w->engineChoice.Option3);
  EXPECT_FALSE(w->engineChoice.Picture13.Visible());
  EXPECT_EQ(static_cast<sim::SimMci*>(w->engine.MMControl2())->display(), &w->engineChoice.Picture9);

  w->ModeIndex = 2;
  ReleaseOn(w->engineChoice.Option3);
  EXPECT_TRUE(w->engineChoice.Picture13.Visible());
  EXPECT_EQ(static_cast<sim::SimMci*>(w->engine.MMControl2())->display(), &w->engineChoice.Picture12);
}

TEST_F(EngineChoiceTest, BackToTheDefaultEngineTheLessonEndIsInSecondsAgain) {
  ReleaseOn(w->engineChoice.Option3);
  w->ModeIndex = 5;
  ReleaseOn(w->engineChoice.Option4);
  EXPECT_FALSE(w->engine.BackupEngine());
  EXPECT_EQ(w->PlayEngine, 2);
  EXPECT_EQ(w->WmpEnable, 1);
  EXPECT_EQ(w->S1, 1.0);
  EXPECT_EQ(LessonEnd(), 42.5);
  EXPECT_EQ(Main().URL(), kMedia);
  EXPECT_TRUE(w->VoiceForm.Visible());  // the video screen shows the large picture
  EXPECT_EQ(w->VoiceForm.Owner(), &w->Form1);
  EXPECT_EQ(w->engine.MMControl2()->Mode(), platform::media::MciMode::NotOpen);
  EXPECT_TRUE(w->speed.PlayRate.Visible());
  EXPECT_FALSE(w->engineChoice.EngineChoicePanel.Visible());
  EXPECT_TRUE(host.messageBoxes.empty());
  EXPECT_EQ(saves, 2);
}

TEST_F(EngineChoiceTest, ADefaultEngineThatCannotStartIsRefused) {
  ReleaseOn(w->engineChoice.Option3);
  host.failEngine1 = true;
  w->WmpEnable = 0;  // as the start-up leaves it before trying
  ReleaseOn(w->engineChoice.Option4);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, kRefusal);
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_EQ(host.shellOpened, std::vector<Str>{w->EngineRepairPage});
  EXPECT_TRUE(w->engine.BackupEngine());
  EXPECT_FALSE(w->engineChoice.Option4.Value());
  EXPECT_EQ(w->PlayEngine, 1);
  EXPECT_FALSE(w->speed.PlayRate.Visible());
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(senFrist, 1);  // the lesson stays where it was

  // A repair page that is no web address is not handed to the desktop.
  w->EngineRepairPage = u"/usr/bin/xterm";
  ReleaseOn(w->engineChoice.Option4);
  EXPECT_EQ(host.messageBoxes.size(), 2u);
  EXPECT_EQ(host.shellOpened.size(), 1u);
}

TEST_F(EngineChoiceTest, TheMenuOpensThePanelAndItsCloseButtonShowsTheVideoWindowAgain) {
  w->engineChoice.EngineChoicePanel.setVisible(false);
  host.pick(w->engineChoice.SelectPlayer);
  EXPECT_TRUE(w->engineChoice.EngineChoicePanel.Visible());
  EXPECT_EQ(w->engineChoice.Option4.Caption(), u"默认引擎");
  EXPECT_EQ(w->engineChoice.Option3.Caption(), u"备用引擎");
  w->ModeIndex = 5;
  w->engineChoice.EngineCloseButton.RaiseClick();
  EXPECT_FALSE(w->engineChoice.EngineChoicePanel.Visible());
  EXPECT_TRUE(w->VoiceForm.Visible());
}

// --- the global speed ------------------------------------------------------------

TEST_F(EngineChoiceTest, ChoosingSlowMarksEveryGroupAndReadsTheSentenceAgain) {
  w->ModeIndex = 9;  // a screen that never reads on arrival
  host.pick(w->speed.SenSpeedSet[1]);
  for (auto* group : {&w->speed.AllSpeedSet, &w->speed.VideoSpeedSet, &w->speed.PlaySpeedSet,
                      &w->speed.YlSpeedSet, &w->speed.MiniSpeedSet}) {
    EXPECT_FALSE((*group)[0].Checked());
    EXPECT_TRUE((*group)[1].Checked());
  }
  EXPECT_EQ(Main().Rate(), 0.5);
  EXPECT_EQ(Preview().Rate(), 0.5);
  EXPECT_TRUE(Playing());
  EXPECT_DOUBLE_EQ(Main().CurrentPosition(), 1.0);
  host.advance(1010);  // half a second of sentence at half speed
  EXPECT_EQ(w->CurrentReadCount, 1);

  // The speed already chosen still reads the sentence again.
  host.pick(w->speed.AllSpeedSet[1]);
  EXPECT_EQ(w->CurrentReadCount, 0);
  EXPECT_TRUE(Playing());
}

TEST_F(EngineChoiceTest, UnderTheBackupEngineASpeedChoiceMakesNoPlayerWindow) {
  ReleaseOn(w->engineChoice.Option3);
  const std::size_t players = host.players().size();
  host.pick(w->speed.PenSpeedSet[1]);
  EXPECT_FALSE(w->VoiceForm.Loaded());
  EXPECT_FALSE(w->VideoForm.Loaded());
  EXPECT_EQ(host.players().size(), players);
  EXPECT_TRUE(w->speed.AllSpeedSet[1].Checked());
  // The sentence is read again, at the backup engine's only speed.
  EXPECT_EQ(w->engine.MMControl2()->Mode(), platform::media::MciMode::Playing);
  EXPECT_TRUE(w->repeat.ReadTimer.Enabled());

  // Back on the default engine, both players take the chosen speed.
  ReleaseOn(w->engineChoice.Option4);
  EXPECT_EQ(Main().Rate(), 0.5);
  EXPECT_EQ(Preview().Rate(), 0.5);
}

}  // namespace
}  // namespace playback
