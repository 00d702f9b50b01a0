// The player windows: where they stand, which of them shows on which screen
// and for which lesson, the preview's place above the course tree, and the
// size of the picture inside the main player window.
#include "playback_fixture.h"

namespace playback {
namespace {

using platform::ui::Rect;
using platform::ui::WindowState;
using testing::PlaybackFixture;
using testing::RowName;

constexpr int kVideoRow = 3, kAudioRow = 21;
const Str kNotebook = u"我的笔记本";

class PlayerWindowsTest : public PlaybackFixture {
 protected:
  void SetUp() override {
    PlaybackFixture::SetUp();
    w->Form1.Move(1500, 900, 12090, 8550);
    host.advance(200);  // the resize's own Timer8 has run
  }
  void Lesson(int row, int lesson = 1) {
    w->CurrentBook = RowName(row);
    w->CurrentLesson = lesson;
  }
  // Both windows shown, so that a routine that should hide them is seen to.
  void ShowBoth() {
    w->VoiceForm.Show(&w->Form1);
    w->VideoForm.Show(&w->Form1);
  }
  // The learner resizes the main window.
  void Resize() { w->Form1.Move(w->Form1.Left(), w->Form1.Top(), w->Form1.Width() + 15, w->Form1.Height()); }
  bool VoiceShown() const { return w->VoiceForm.Visible(); }
  bool PreviewShown() const { return w->VideoForm.Visible(); }
  void UseBackupEngine() { w->engineChoice.Option3.setValue(true); }
  PlayerWindows& pw() { return w->playerWindows; }
};

TEST_F(PlayerWindowsTest, SetPlayerFormPosPlacesBothWindowsOverTheirPlacesWithoutShowingThem) {
  w->DpiRatio = 0.8;
  w->video.VideoModePicture.setLeft(2900);
  w->video.Picture8.Move(75, 375, 9000, 4000);
  w->VoiceForm.Hide();
  w->VideoForm.Hide();
  for (int mode : {1, 5}) {
    w->ModeIndex = mode;
    pw().SetPlayerFormPos();
    EXPECT_EQ(w->VideoForm.Left(), 1500 + 30 * 0.8);
    EXPECT_EQ(w->VideoForm.Top(), 900 + 1020 * 0.8);
    EXPECT_EQ(w->VoiceForm.rect(), (Rect{1500 + 2900 + 75 * 0.8, 900 + 1385 * 0.8, 9000, 4000}));
    EXPECT_FALSE(VoiceShown());
    EXPECT_FALSE(PreviewShown());
  }
  // Shown windows stay shown.
  ShowBoth();
  pw().SetPlayerFormPos();
  EXPECT_TRUE(VoiceShown());
  EXPECT_TRUE(PreviewShown());
}

TEST_F(PlayerWindowsTest, TheMiniWindowHidesBothAndPlacesNothing) {
  ShowBoth();
  const Rect voice = w->VoiceForm.rect(), preview = w->VideoForm.rect();
  w->ModeIndex = 12;
  pw().SetPlayerFormPos();
  EXPECT_FALSE(VoiceShown());
  EXPECT_FALSE(PreviewShown());
  EXPECT_EQ(w->VoiceForm.rect(), voice);
  EXPECT_EQ(w->VideoForm.rect(), preview);
}

TEST_F(PlayerWindowsTest, ResizeRoutesTheWindowsByScreenAndLesson) {
  struct Case {
    int mode, row;
    Str book;
    bool voice, preview;
  };
  const Case cases[] = {
      {5, kVideoRow, {}, true, false},  {2, kVideoRow, {}, false, true}, {1, kVideoRow, {}, false, true},
      {12, kVideoRow, {}, false, false}, {5, kAudioRow, {}, false, false}, {2, kAudioRow, {}, false, false},
      // The notebook is no video course.
      {2, 0, kNotebook, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "screen " << c.mode << " row " << c.row);
    ShowBoth();
    w->ModeIndex = c.mode;
    if (c.row > 0) {
      Lesson(c.row);
    } else {
      w->CurrentBook = c.book;
    }
    Resize();
    EXPECT_EQ(VoiceShown(), c.voice);
    EXPECT_EQ(PreviewShown(), c.preview);
    if (c.voice) {
      EXPECT_EQ(w->VoiceForm.Owner(), &w->Form1);
    }
    if (c.preview) {
      EXPECT_EQ(w->VideoForm.Owner(), &w->Form1);
    }
  }
}

TEST_F(PlayerWindowsTest, ResizeArmsTimer8OnlyInTheNormalWindowState) {
  w->ModeIndex = 2;
  Lesson(kVideoRow);
  w->Form1.setWindowState(WindowState::Minimized);
  EXPECT_FALSE(pw().Timer8.Enabled());
  EXPECT_TRUE(PreviewShown());  // routed all the same
  w->Form1.setWindowState(WindowState::Maximized);
  EXPECT_FALSE(pw().Timer8.Enabled());
  w->Form1.setWindowState(WindowState::Normal);
  EXPECT_TRUE(pw().Timer8.Enabled());
  // Timer8 routes once more after the resize has settled, then stops.
  w->VideoForm.Hide();
  host.advance(100);
  EXPECT_TRUE(PreviewShown());
  EXPECT_FALSE(pw().Timer8.Enabled());
}

TEST_F(PlayerWindowsTest, Timer8LeavesTheNotebooksWindowsAsTheyAre) {
  w->CurrentBook = kNotebook;
  w->ModeIndex = 2;
  ShowBoth();
  pw().Timer8.setEnabled(true);
  host.advance(100);
  EXPECT_TRUE(VoiceShown());
  EXPECT_TRUE(PreviewShown());
  // In the mini window it hides them even there.
  w->ModeIndex = 12;
  pw().Timer8.setEnabled(true);
  host.advance(100);
  EXPECT_FALSE(VoiceShown());
  EXPECT_FALSE(PreviewShown());
}

TEST_F(PlayerWindowsTest, TheBackupEngineLeavesThePlayerWindowsAlone) {
  Lesson(kVideoRow);
  w->ModeIndex = 12;
  w->CurrentBook = kNotebook;
  w->NoteSrcBook = RowName(kVideoRow);
  w->NoteSrcLesson = u"1";
  ShowBoth();
  const Rect voice = w->VoiceForm.rect();
  UseBackupEngine();
  pw().SetPlayerFormPos();
  pw().SetNoteVideo();
  Resize();
  host.advance(100);
  pw().imk();
  EXPECT_TRUE(VoiceShown());
  EXPECT_TRUE(PreviewShown());
  EXPECT_EQ(w->VoiceForm.rect(), voice);
}

TEST_F(PlayerWindowsTest, SetNoteVideoFollowsTheSourceLessonOfTheNotebookSentence) {
  w->CurrentBook = kNotebook;
  w->NoteSrcLesson = u"4";
  // A video source: the screen decides which window shows.
  w->NoteSrcBook = RowName(kVideoRow);
  w->ModeIndex = 5;
  pw().SetNoteVideo();
  EXPECT_TRUE(VoiceShown());
  EXPECT_FALSE(PreviewShown());
  w->ModeIndex = 2;
  pw().SetNoteVideo();
  EXPECT_FALSE(VoiceShown());
  EXPECT_TRUE(PreviewShown());
  // A sound-only source next: no picture of the earlier sentence stays up.
  w->NoteSrcBook = RowName(kAudioRow);
  pw().SetNoteVideo();
  EXPECT_FALSE(VoiceShown());
  EXPECT_FALSE(PreviewShown());
  // Row 20: only even lessons below 297 have video.
  w->NoteSrcBook = RowName(20);
  w->NoteSrcLesson = u"296";
  pw().SetNoteVideo();
  EXPECT_TRUE(PreviewShown());
  w->NoteSrcLesson = u"297";
  pw().SetNoteVideo();
  EXPECT_FALSE(PreviewShown());
}

TEST_F(PlayerWindowsTest, SetNoteVideoActsOnlyInTheNotebookCourse) {
  Lesson(kAudioRow);
  w->NoteSrcBook = RowName(kAudioRow);
  w->NoteSrcLesson = u"1";
  ShowBoth();
  pw().SetNoteVideo();
  EXPECT_TRUE(VoiceShown());
  EXPECT_TRUE(PreviewShown());
  w->CurrentBook = kNotebook;
  w->ModeIndex = 12;
  w->NoteSrcBook = RowName(kVideoRow);
  pw().SetNoteVideo();
  EXPECT_FALSE(VoiceShown());
  EXPECT_FALSE(PreviewShown());
}

TEST_F(PlayerWindowsTest, ClosingTheResultsPanelShowsThePreviewAgainInTheNormalLayoutOnly) {
  Lesson(kVideoRow);
  w->ModeIndex = 4;
  w->dictation.ResultsPicture.setVisible(true);
  w->VideoForm.Hide();
  w->WindowMaxState = u"1";
  pw().imk();
  EXPECT_FALSE(w->dictation.ResultsPicture.Visible());
  EXPECT_FALSE(PreviewShown());
  w->WindowMaxState = u"0";
  pw().imk();
  EXPECT_TRUE(PreviewShown());
  // An audio lesson has no preview to bring back.
  w->VideoForm.Hide();
  Lesson(kAudioRow);
  pw().imk();
  EXPECT_FALSE(PreviewShown());
}

TEST_F(PlayerWindowsTest, SetBookTreeViewPutsTheTreeUnderThePreviewWhenItShows) {
  w->DpiRatio = 0.8;
  auto& tree = w->lessons.TreeView1;
  struct Case {
    int mode, row;
    bool backup, place, preview;
    double top;  // of the tree; -1: under the preview's place
  };
  const Case cases[] = {
      {2, kVideoRow, false, true, true, -1},
      {5, kVideoRow, false, false, false, 1020 * 0.8},
      {2, kAudioRow, false, false, false, 1020 * 0.8},
      {2, kVideoRow, true, false, true, 1020 * 0.8},  // the backup engine leaves the window be
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "screen " << c.mode << " row " << c.row << " backup " << c.backup);
    w->engineChoice.Option4.setValue(true);
    ShowBoth();
    if (c.backup) UseBackupEngine();
    Lesson(c.row);
    w->ModeIndex = c.mode;
    pw().SetBookTreeView();
    EXPECT_EQ(pw().Picture6.Visible(), c.place);
    EXPECT_EQ(PreviewShown(), c.preview);
    const double top = c.top < 0 ? pw().Picture6.Top() + pw().Picture6.Height() + 15 * 0.8 : c.top;
    EXPECT_EQ(tree.Top(), top);
    EXPECT_EQ(tree.Height(), 8550 - 400 * 0.8 - top);
  }
}

TEST_F(PlayerWindowsTest, AScreenChangeOnAVideoLessonPutsTheTreeUnderThePreview) {
  w->engineChoice.Option4.setValue(true);
  Lesson(kVideoRow);
  auto& tree = w->lessons.TreeView1;
  const double under = pw().Picture6.Top() + pw().Picture6.Height() + 15;
  // The tabs: the preview shows above the tree on every screen but video.
  for (int mode : {2, 5, 1}) {
    SCOPED_TRACE(mode);
    w->screens.TabImage[mode].RaiseClick();
    ASSERT_EQ(w->ModeIndex, mode);
    EXPECT_EQ(pw().Picture6.Visible(), mode != 5);
    EXPECT_EQ(PreviewShown(), mode != 5);
    EXPECT_EQ(tree.Top(), mode == 5 ? 1020 : under);
  }
  // An audio lesson has no preview: the tree takes the top place again.
  Lesson(kAudioRow);
  w->screens.TabImage[2].RaiseClick();
  EXPECT_FALSE(pw().Picture6.Visible());
  EXPECT_EQ(tree.Top(), 1020);
}

TEST_F(PlayerWindowsTest, SetBookTreeViewInTheMiniWindowHidesBothAndKeepsTheTreesHeight) {
  Lesson(kVideoRow);
  ShowBoth();
  auto& tree = w->lessons.TreeView1;
  tree.setHeight(1234);
  w->ModeIndex = 12;
  pw().SetBookTreeView();
  EXPECT_FALSE(VoiceShown());
  EXPECT_FALSE(PreviewShown());
  EXPECT_EQ(tree.Height(), 1234);
}

TEST_F(PlayerWindowsTest, ThePictureGrowsAndShrinksAboutItsCentreAndNoSmallerThanTheLeast) {
  w->DpiRatio = 0.8;
  const Rect start = Main().rect();
  for (int k = 0; k < 3; ++k) w->videoMode.VideoBig.Pick();
  EXPECT_EQ(Main().rect(), (Rect{start.left - 1200, start.top - 1200, start.width + 2400, start.height + 2400}));
  for (int k = 0; k < 3; ++k) w->videoMode.VideoSmall.Pick();
  EXPECT_EQ(Main().rect(), start);
  // Shrinking on and on stops at the least size, still centred.
  const double cx = start.left + start.width / 2, cy = start.top + start.height / 2;
  for (int k = 0; k < 30; ++k) w->videoMode.VideoSmall.Pick();
  const Rect least = Main().rect();
  EXPECT_DOUBLE_EQ(least.width, 1000 * 0.8);
  EXPECT_DOUBLE_EQ(least.height, 1000 * 0.8);
  EXPECT_DOUBLE_EQ(least.left + least.width / 2, cx);
  EXPECT_DOUBLE_EQ(least.top + least.height / 2, cy);
}

TEST_F(PlayerWindowsTest, AResizedPlayerWindowGivesThePictureItsSizeButKeepsItsPlace) {
  w->videoMode.VideoBig.Pick();
  const Rect moved = Main().rect();
  w->VoiceForm.Move(w->VoiceForm.Left(), w->VoiceForm.Top(), 9000, 5000);
  EXPECT_EQ(Main().rect(), (Rect{moved.left, moved.top, 9000, 5000}));
}

TEST_F(PlayerWindowsTest, OnTheCueingScreensAStartIsPausedUnlessASentenceIsToBeHeard) {
  struct Case {
    int mode;
    Str book;
    bool noteReadSen, plays;
  };
  const Case cases[] = {
      {6, RowName(kVideoRow), false, false}, {9, RowName(kVideoRow), false, false},
      {2, kNotebook, false, false},          {6, RowName(kVideoRow), true, true},
      {2, RowName(kVideoRow), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "screen " << c.mode << " heard " << c.noteReadSen);
    w->engine.VoicePause();
    host.advance(0);
    w->ModeIndex = c.mode;
    w->CurrentBook = c.book;
    w->NoteReadSen = c.noteReadSen;
    w->engine.VoicePlay();
    host.advance(0);  // the engine reports the start between handlers
    EXPECT_EQ(Playing(), c.plays);
  }
}

TEST_F(PlayerWindowsTest, AClickOnTheBigPictureTogglesContinuousPlayAndARightPressOpensTheMenu) {
  Lesson(kVideoRow);
  w->ModeIndex = 5;
  w->video.VideoReadCommand.setVisible(true);
  w->video.VideoPauseCommand.setVisible(false);
  w->words.WordPicture.setVisible(true);
  Main().MouseUp(1, 0, 100, 100);
  EXPECT_TRUE(w->videoMode.VideoTimer.Enabled());
  EXPECT_TRUE(w->video.VideoPauseCommand.Visible());
  EXPECT_FALSE(w->words.WordPicture.Visible());
  Main().MouseUp(1, 0, 100, 100);
  EXPECT_FALSE(w->videoMode.VideoTimer.Enabled());
  EXPECT_TRUE(w->video.VideoReadCommand.Visible());
  Main().MouseDown(2, 0, 100, 100);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0].menu, &w->videoMode.VideoModeSet);
}

TEST(PlayerWindowsLoad, ThePreviewWindowScalesAndShowsItselfOffTheDesignScale) {
  for (int dpi : {96, 120}) {
    SCOPED_TRACE(dpi);
    sim::SimHost host;
    host.screen.dpi = dpi;
    app::MainWindow w;
    w.DpiRatio = 96.0 / dpi;
    ASSERT_TRUE(w.engine.LoadVideoForm());
    EXPECT_EQ(w.WmpEnable, 1);
    EXPECT_EQ(w.VideoForm.Visible(), dpi != 96);
    EXPECT_DOUBLE_EQ(w.VideoForm.Width(), 2955 * w.DpiRatio);
    EXPECT_DOUBLE_EQ(w.VideoForm.Height(), 2310 * w.DpiRatio);
    // Loaded again after a switch to the backup engine and back: scaled once.
    w.engine.UnloadPlayerWindows();
    ASSERT_TRUE(w.engine.LoadVideoForm());
    EXPECT_DOUBLE_EQ(w.VideoForm.Width(), 2955 * w.DpiRatio);
  }
}

}  // namespace
}  // namespace playback
