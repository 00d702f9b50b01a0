// Screen switching: which panel, player window, video display and tab the
// learner sees after ModeSelect, and what every switch puts back to rest.
#include "screens_fixture.h"

namespace modes {
namespace {

using testing::ScreensFixture;

// Each test puts the window into a state by hand, calls Select and checks what is left. The lesson
// and engine come from the fixture's helpers. State that a switch should change is first set to
// something else, so an expectation can't pass just because it was already true.
class ModeSelectTest : public ScreensFixture {
 protected:
  // Writes ModeIndex directly instead of clicking a tab, because ModeSelect takes the wanted
  // screen from that field. ModeSelect may also rewrite the field, so tests read it back: asking
  // for 5 without a video leaves 1.
  void Select(int mode) {
    w->ModeIndex = mode;
    sc().ModeSelect();
  }
};

TEST_F(ModeSelectTest, PlayerWindowsAndVideoDisplayFollowEngineLessonAndScreen) {
  // Screens 5 (video) and 12 (mini window) are left out because they have rows of their own in the
  // table.
  const std::vector<int> others = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11};
  struct Case {
    const char* why;
    bool backup, video;
    std::vector<int> screens;
    int shown;  // 0: the screen asked for
    bool voice, preview, place;  // VoiceForm, VideoForm, the preview's box Picture6 (default engine)
    bool floating;               // Picture13 (backup engine)
    bool inVideoScreen;          // backup engine draws into Picture9, else Picture12
  };
  const Case cases[] = {
      {"default, video, video screen", false, true, {5}, 0, true, false, false, false, false},
      {"default, video, other screens", false, true, others, 0, false, true, true, false, false},
      {"default, video, mini window", false, true, {12}, 0, false, false, true, false, false},
      {"default, audio, video screen falls back", false, false, {5}, 1, false, false, false, false, false},
      {"default, audio, other screens", false, false, others, 0, false, false, false, false, false},
      {"default, audio, mini window", false, false, {12}, 0, false, false, false, false, false},
      {"backup, video, video screen", true, true, {5}, 0, false, false, false, false, true},
      {"backup, video, other screens", true, true, others, 0, false, false, false, true, false},
      {"backup, video, mini window", true, true, {12}, 0, false, false, false, true, false},
      {"backup, audio, any screen", true, false, {1, 7, 12}, 0, false, false, false, false, false},
  };
  // All rows run in one window. The lesson is opened first and the backup engine chosen after it,
  // once per row; the screens of a row then follow one another without reopening.
  for (const Case& c : cases) {
    OpenLesson(c.video);
    if (c.backup) UseBackupEngine();
    for (int screen : c.screens) {
      SCOPED_TRACE(std::string(c.why) + ", screen " + std::to_string(screen));
      // The opposite of what is expected, so that every change shows.
      w->engineChoice.Picture13.setVisible(!c.floating);
      // Only default-engine rows preset the two player windows, since a backup row leaves the loop
      // body before they are checked. The calls are inverted on purpose: a window expected to be
      // visible is hidden first.
      if (!c.backup) {
        c.voice ? w->VoiceForm.Hide() : w->VoiceForm.Show(&w->Form1);
        c.preview ? w->VideoForm.Hide() : w->VideoForm.Show(&w->Form1);
      }
      Select(screen);
      const int shown = c.shown != 0 ? c.shown : screen;
      EXPECT_EQ(w->ModeIndex, shown);
      EXPECT_EQ(w->engineChoice.Picture13.Visible(), c.floating);
      if (c.backup) {
        // The display target is compared only when there is a video; an audio row under the backup
        // engine checks just that Picture13 and Picture6 are hidden.
        if (c.video) {
          EXPECT_EQ(Mci()->display(), c.inVideoScreen ? &w->engineChoice.Picture9 : &w->engineChoice.Picture12);
        }
        EXPECT_FALSE(w->playerWindows.Picture6.Visible());
        continue;
      }
      EXPECT_EQ(w->VoiceForm.Visible(), c.voice);
      EXPECT_EQ(w->VideoForm.Visible(), c.preview);
      EXPECT_EQ(w->playerWindows.Picture6.Visible(), c.place);
      // The course tree starts below the preview when there is one.
      const double treeTop = c.place ? w->playerWindows.Picture6.Top() + w->playerWindows.Picture6.Height() + 15 : 1020;
      // With a preview box at top 1000 and height 2000 the tree would start at 3015; without a
      // preview it goes back to the fixed 1020, so a switch must also undo an earlier shift.
      EXPECT_EQ(w->lessons.TreeView1.Top(), treeTop);
    }
    // Takes the backup option back before the next row opens its lesson, because the same window
    // carries it over.
    w->engineChoice.Option3.setValue(false);
  }
}

TEST_F(ModeSelectTest, AVideoScreenWithoutVideoBecomesTheWholeTextWithTheMarkerOnItsTab) {
  OpenLesson(false, 3);
  // Puts the marker on tab 3 first, so finding it on tab 1 later proves that the fallback moved it
  // and didn't only change ModeIndex.
  w->ModeIndex = 3;
  sc().MoveTabMarker();
  Select(5);
  EXPECT_EQ(w->ModeIndex, 1);
  EXPECT_TRUE(MarkerOn(1));
  EXPECT_TRUE(w->reading.AllWordModePicture.Visible());
  EXPECT_FALSE(w->video.VideoModePicture.Visible());
  EXPECT_FALSE(sc().TabImage[5].Visible());
  EXPECT_FALSE(sc().L1(44).Visible());
  // The notebook course has no video either.
  w->CurrentBook = u"我的笔记本";
  Select(5);
  EXPECT_EQ(w->ModeIndex, 1);
  // A lesson with video keeps its video screen and shows its tab.
  OpenLesson(true, 2);
  Select(5);
  EXPECT_EQ(w->ModeIndex, 5);
  EXPECT_TRUE(w->video.VideoModePicture.Visible());
  EXPECT_TRUE(sc().TabImage[5].Visible());
  EXPECT_TRUE(sc().L1(44).Visible());
}

TEST_F(ModeSelectTest, TheMiniWindowChangesNoPanel) {
  OpenLesson(false, 3);
  // The mini panel's visibility is compared with its earlier value, not with a fixed one:
  // ModeSelect with 12 must neither show nor hide it.
  const bool mini = w->reading.MiniModePicture.Visible();
  Select(12);
  EXPECT_EQ(w->ModeIndex, 12);
  EXPECT_TRUE(w->drills.TextModePicture.Visible());
  EXPECT_EQ(w->reading.MiniModePicture.Visible(), mini);
  // Panel 3 is missing from the list because it is the one that stays open, checked above as
  // TextModePicture.
  for (int m : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11}) EXPECT_FALSE(sc().Panel(m)->Visible()) << m;
}

TEST_F(ModeSelectTest, EachScreenShowsItsPanelWithWhatEnteringItSets) {
  OpenLesson(false, 2);
  // Sentence study: the A-B repeat starts again.
  w->reading.ABReadCommand.setCaption(u"重置");
  // Leaves a repeat half set, with its caption, state and notice all changed; entering the screen
  // has to reset the three together.
  w->ABState = 2;
  sc().P7(39).setVisible(true);
  Select(2);
  EXPECT_EQ(w->reading.ABReadCommand.Caption(), u"A-B");
  EXPECT_EQ(w->ABState, 0);
  EXPECT_FALSE(sc().P7(39).Visible());
  // The whole text and the masking drill share the Chinese switch and the
  // lesson buttons; only the masking drill has its reset button.
  auto& lessonButtons = w->timingEditor.Command12;
  // Masking comes first and the whole text second, so the shared controls must be hidden and then
  // shown again. The reset button's caption is expected in both rounds, even while the button is
  // hidden.
  for (auto [mode, whole] : {std::pair{3, false}, std::pair{1, true}}) {
    Select(mode);
    EXPECT_EQ(w->reading.AllChineseCheckLabel.Visible(), whole) << mode;
    EXPECT_EQ(w->reading.AllChineseCheckImage.Visible(), whole) << mode;
    EXPECT_EQ(lessonButtons[24].Visible(), whole) << mode;
    EXPECT_EQ(lessonButtons[25].Visible(), whole) << mode;
    EXPECT_EQ(w->drills.ResetCommand.Visible(), !whole) << mode;
    EXPECT_EQ(w->drills.ResetCommand.Caption(), u"重置");
  }
  for (int mode : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}) {  // an audio lesson has no video screen
    Select(mode);
    // Exactly one of the eleven panels may be visible after each switch. Panel 5 is still checked
    // here, as hidden, though screen 5 is never asked for.
    for (int m = 1; m <= 11; ++m) EXPECT_EQ(sc().Panel(m)->Visible(), m == mode) << mode << " " << m;
  }
}

TEST_F(ModeSelectTest, WordOrderDictationStartsItsAutomaticHintsOnlyWhenTheSentenceIsOpen) {
  OpenLesson(false, 1);
  struct Case {
    bool banner, navKey, armed;
  };
  // The banner or a held navigation key is enough by itself to keep the timer off. The timer is
  // disabled before each case, so an enabled one can only come from this switch.
  for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    w->hints.Timer20.setEnabled(false);
    sc().P7(5).setVisible(c.banner);
    w->NavKeyDown = c.navKey;
    Select(4);
    EXPECT_EQ(w->hints.Timer20.Enabled(), c.armed) << c.banner << c.navKey;
  }
}

TEST_F(ModeSelectTest, FreeSpellingShowsTheWholeAnswerBlackAndPlainAgain) {
  OpenLesson(false, 1);
  // The font follows WriteEnglishCheck: 1 gives Arial, 0 gives Times New Roman. The second round
  // starts from the first one's Arial, so the face has to be set on every entry.
  for (auto [check, face] : {std::pair{1, u"Arial"}, std::pair{0, u"Times New Roman"}}) {
    w->WriteEnglishCheck = check;
    auto& answer = w->dictation.RichTextBox2;
    const int length = static_cast<int>(w->reading.SenEnglishTextLabel.Caption().size());
    answer.setText(w->reading.SenEnglishTextLabel.Caption());
    // The first wrong letter, marked.
    answer.setSelStart(3);
    // Colour and underline apply to the current selection, so start and length must be set before
    // them. Start 3 with length 1 marks the fourth letter.
    answer.setSelLength(1);
    answer.setSelColor(platform::ui::RGB(255, 0, 0));
    answer.setSelUnderline(true);
    answer.setSelStart(0);
    // The two counters differ in base: the fourth letter is WrongCharPos 4 but LetterIndex 3. At
    // rest they are therefore 1 and 0, not both zero.
    w->WrongCharPos = 4;
    w->LetterIndex = 3;
    w->PenChecked = true;
    Select(7);
    EXPECT_EQ(answer.SelStart(), 0);
    // Checks the whole sentence, not just the marked letter, because the font must change
    // everywhere and no mark may remain.
    for (int i = 0; i < length; ++i) {
      EXPECT_EQ(answer.FormatAt(i).color, platform::ui::kBlack) << i;
      EXPECT_FALSE(answer.FormatAt(i).underline) << i;
      EXPECT_EQ(answer.FormatAt(i).fontName, face) << i;
    }
    EXPECT_EQ(w->WrongCharPos, 1);
    EXPECT_EQ(w->LetterIndex, 0);
    EXPECT_FALSE(w->PenChecked);
  }
}

TEST_F(ModeSelectTest, EverySwitchPutsPopupsNoticesAndHintsBackToRest) {
  OpenLesson(false, 2);
  // A ratio other than 1 exposes any width set without scaling: 1860 becomes 1488, 1860 - 45
  // becomes 1452 and 1860 - 538 becomes 1057.6.
  w->DpiRatio = 0.8;
  for (int mode : {1, 4, 9, 12}) {
    SCOPED_TRACE(mode);
    hints::Hints& h = w->hints;
    h.WordCuePicture.setVisible(true);
    // A width left over from a long hint; the switch must shrink the box and the parts inside it
    // together.
    h.WordCuePicture.setWidth(4000);
    h.CueChineseLabel.setCaption(u"绿色");
    h.CueWordTextLabel.setCaption(u"green");
    w->words.WordPicture.setVisible(true);
    for (int notice : {17, 19, 28, 29}) sc().P7(notice).setVisible(true);
    w->wnp = 2;
    w->wnt = 3;
    Select(mode);
    EXPECT_FALSE(h.WordCuePicture.Visible());
    EXPECT_DOUBLE_EQ(h.WordCuePicture.Width(), 1860 * 0.8);
    EXPECT_DOUBLE_EQ(h.Shape1.Width(), 1860 * 0.8);
    EXPECT_DOUBLE_EQ(sc().ModeShape[17].Width(), (1860 - 45) * 0.8);
    EXPECT_DOUBLE_EQ(h.CueOrderPicture[3].Width(), (1860 - 538) * 0.8);
    EXPECT_DOUBLE_EQ(h.WordCueImage[5].Width(), 1860 * 0.8);
    // The hint texts go back to their key names, so the answer of the previous sentence isn't
    // still there when the box is next opened.
    EXPECT_EQ(h.CueChineseLabel.Caption(), u"(F1)");
    EXPECT_EQ(h.CueWordTextLabel.Caption(), u"(F5)");
    EXPECT_FALSE(w->words.WordPicture.Visible());
    for (int notice : {17, 19, 28, 29}) EXPECT_FALSE(sc().P7(notice).Visible()) << notice;
    EXPECT_EQ(w->wnp, 0);
    EXPECT_EQ(w->wnt, 0);
    // The first rows of the masking view and the whole text line up.
    EXPECT_EQ(w->drills.HornImage[1].Top(), w->reading.AllVoiceImage[1].Top());
    // The number label sits 15 units above its speaker before scaling, which is 12 at the ratio of
    // 0.8.
    EXPECT_DOUBLE_EQ(w->reading.SenNumLabel[1].Top(), w->reading.AllVoiceImage[1].Top() - 15 * 0.8);
  }
}

// The video screen's subtitle tip and lesson-end tip stand in the window:
// whatever other screen is chosen, they go; the video screen keeps its own.
TEST_F(ModeSelectTest, TheVideoScreensTipsGoWithTheirScreen) {
  OpenLesson(true, 5);
  for (int mode : {5, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12}) {
    SCOPED_TRACE(mode);
    // Every round goes back to the video screen before showing the tips, so each target is entered
    // from there. For mode 5 this is a switch to the same screen, which must leave the tips alone.
    Select(5);
    for (int tip : {15, 18}) sc().P7(tip).setVisible(true);
    Select(mode);
    for (int tip : {15, 18}) EXPECT_EQ(sc().P7(tip).Visible(), mode == 5) << tip;
  }
}

TEST_F(ModeSelectTest, ASwitchStopsTheRepeatsButLetsTheSentenceEnd) {
  OpenLesson(false, 2);
  // These captions stand for a whole-text reading in progress. After the switch the pause item
  // must offer to continue, which shows that the reading was put on hold.
  w->wholeLesson.AllReadLesson.setCaption(u"停止朗读");
  w->wholeLesson.PauseReadLesson.setCaption(u"暂停朗读");
  w->repeat.SenPlayCommand_Click();
  ASSERT_TRUE(Playing());
  w->repeat.Timer3.setEnabled(true);
  Select(3);
  EXPECT_EQ(w->wholeLesson.PauseReadLesson.Caption(), u"继续朗读");
  EXPECT_FALSE(w->repeat.Timer3.Enabled());
  // ModeSelect neither pauses nor stops the poller.
  EXPECT_TRUE(Playing());
  // The poller has to keep running with the sound, as the sentence that is playing is allowed to
  // finish.
  EXPECT_TRUE(w->repeat.ReadTimer.Enabled());
}

TEST_F(ModeSelectTest, TheProgressBoxShowsInTheTestModeOfEitherDictation) {
  OpenLesson(false, 2);
  struct Case {
    const char* why;
    int mode;
    bool backTest;
    int writeTest;
    Str passed;
    bool box;
    std::optional<bool> marks;  // nothing: left as they were
  };
  // Each dictation has its own test flag: screen 11 goes by BackTestSet, screen 4 by
  // WriteTestMode. Their rows set the other flag to the opposite, so reading the wrong one fails.
  // The last row turns both on and still expects no box on screen 2.
  const Case cases[] = {
      {"reverse dictation, test, passed", 11, true, 0, u"1", true, true},
      {"reverse dictation, practice", 11, false, 1, u"1", false, std::nullopt},
      {"word order, test, not passed", 4, false, 1, u"", true, false},
      {"word order, practice", 4, true, 0, u"1", false, std::nullopt},
      {"another screen", 2, true, 1, u"1", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    w->dictation.BackTestSet[1].setChecked(c.backTest);
    w->WriteTestMode = c.writeTest;
    w->WriteMode = c.mode == 4 ? 2 : 5;
    w->S4 = c.passed;
    // Runs each case with the marks hidden and then shown. Where the row gives no value, value_or
    // expects the earlier state, which proves that the switch didn't touch them.
    for (bool before : {false, true}) {
      sc().P7(35).setVisible(before);
      sc().P7(42).setVisible(before);
      Select(c.mode);
      EXPECT_EQ(sc().P7(27).Visible(), c.box);
      EXPECT_EQ(sc().P7(35).Visible(), c.marks.value_or(before));
      EXPECT_EQ(sc().P7(42).Visible(), c.marks.value_or(before));
    }
  }
}

}  // namespace
}  // namespace modes
