// The normal layout (the restore) on the simulated host: the window's place
// and size, the places the layout dump (golden_layout_test) does not show,
// the rows it skips, the scroll bars of the two text views, the wrap rule,
// minimise and the double-clicks.
#include "../app/app_fixture.h"
#include "layout/normal_layout.h"
#include "layout/wrap.h"

namespace layout::testing {
namespace {

using platform::Str;

class NormalLayoutTest : public app::testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteLesson(1, 1, 5);
  }
  void StartAt(int dpi) {
    host.screen.dpi = dpi;
    Start();
  }
  platform::ui::Control& C(const char16_t* name, int index = -1) { return Resolve(*w, {name, index}); }
};

TEST_F(NormalLayoutTest, WindowIsCentredAtItsFixedSizeAndResizeRunsAtOnce) {
  for (int dpi : {96, 120}) {
    SCOPED_TRACE(dpi);
    host.screen.dpi = dpi;
    Restart();  // each scale on a window of its own, as the program starts once
    const double d = w->DpiRatio;
    w->Form1.Move(0, 0, 20000, 12000);
    w->playerWindows.Timer8.setEnabled(false);
    w->layout.NormalCommand_Click();
    EXPECT_DOUBLE_EQ(w->Form1.Left(), host.screen.width / 2 - 6000 * d);
    EXPECT_DOUBLE_EQ(w->Form1.Top(), host.screen.height / 2 - 4275 * d);
    EXPECT_DOUBLE_EQ(w->Form1.Width(), 12090 * d);
    EXPECT_DOUBLE_EQ(w->Form1.Height(), 8550 * d);
    // The resize handling ran inside the click and armed its timer.
    EXPECT_TRUE(w->playerWindows.Timer8.Enabled());
    EXPECT_EQ(w->WindowMaxState, u"0");
    EXPECT_TRUE(w->layout.MaxCommand.Visible());
    EXPECT_FALSE(w->layout.NormalCommand.Visible());
    EXPECT_TRUE(w->layout.FaceImage[0].Visible());
  }
}

TEST_F(NormalLayoutTest, SmallDisplayKeepsTheTitleBarOnScreen) {
  host.screen.width = 640 * 15.0;
  host.screen.height = 480 * 15.0;
  Start();
  w->layout.NormalCommand_Click();
  EXPECT_EQ(w->Form1.Left(), 0);
  EXPECT_EQ(w->Form1.Top(), 0);
}

// The dump holds the places of the shown controls; these are the ones a
// five-sentence lesson does not show (the scroll bars, the progress box, the
// engine-2 preview) and the places that follow others.
TEST_F(NormalLayoutTest, RowsTheDumpDoesNotShowTakeTheirPlaces) {
  StartAt(120);
  const double d = w->DpiRatio;
  w->layout.NormalCommand_Click();
  struct Case {
    const char16_t* name;
    int index;
    double value;
    double actual;
  };
  const double formW = w->Form1.Width();
  const Case cases[] = {
      // stage 1
      {u"ExitCommand", -1, formW - C(u"ExitCommand").Width(), C(u"ExitCommand").Left()},
      {u"MiniCommand", -1, C(u"MaxCommand").Left() - C(u"MiniCommand").Width(), C(u"MiniCommand").Left()},
      {u"VScrollImage", -1, 8595 * d, C(u"VScrollImage").Left()},
      {u"DownCommand", -1, 5940 * d, C(u"DownCommand").Top()},
      // stage 3
      {u"AllWordModePicture", -1, C(u"TextModePicture").Width(), C(u"AllWordModePicture").Width()},
      {u"AllWordDownCommand", -1, 5940 * d, C(u"AllWordDownCommand").Top()},
      {u"WriteProgressBox", 27, 7650 * d, C(u"Picture7", 27).Top()},
      // stage 4
      {u"Picture4", -1, C(u"VideoModePicture").Height() - C(u"Picture4").Height() - 15 * d, C(u"Picture4").Top()},
      // stage 5
      {u"Picture13", -1, formW - C(u"Picture13").Width() - 700 * d, C(u"Picture13").Left()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.name) + "(" + std::to_string(c.index) + ")");
    EXPECT_NEAR(c.actual, c.value, 1e-3);
  }
  // The video strips stack above the 880 band whatever the subtitles.
  const double bottom = C(u"Picture3").Top() + C(u"Picture3").Height();
  EXPECT_NEAR(bottom, C(u"VideoModePicture").Height() - 880 * d, 1e-3);
  EXPECT_NEAR(C(u"Picture8").Top() + C(u"Picture8").Height(), C(u"Picture2").Top(), 1e-3);
}

// Every row finds its control: before the first maximise, when the title
// tiles are not made yet, and after it, when the restore hides them.
TEST_F(NormalLayoutTest, EveryRowAppliesBeforeAndAfterAMaximise) {
  Start();
  w->layout.NormalCommand_Click();
  EXPECT_EQ(w->layout.skippedRows, std::vector<int>{});
  EXPECT_FALSE(w->layout.FaceImage.Exists(1));
  w->layout.SetMaxWindow();
  ASSERT_TRUE(w->layout.FaceImage[1].Visible());
  w->layout.NormalCommand_Click();
  EXPECT_EQ(w->layout.skippedRows, std::vector<int>{});
  EXPECT_FALSE(w->layout.FaceImage[1].Visible());
  EXPECT_FALSE(w->layout.Image6[1].Visible());
}

// A lesson without sentences has no first rows to line up: nothing is
// skipped for them either.
TEST_F(NormalLayoutTest, ALessonWithoutSentencesSkipsNoRow) {
  WriteLesson(1, 1, 0);
  Start();
  ASSERT_EQ(w->AllSenCount, 0);
  w->layout.NormalCommand_Click();
  EXPECT_EQ(w->layout.skippedRows, std::vector<int>{});
}

TEST_F(NormalLayoutTest, ReverseDictationPopupIsKeptInsideTheWindow) {
  Start();
  w->ModeIndex = 11;
  auto& cue = C(u"WordCuePicture");
  const double formW = 12090;
  struct Case {
    double width;
    double left;
  };
  auto& box = C(u"Picture7", 3);
  box.setLeft(3000);
  const double natural = 3000 + 5200;
  const Case cases[] = {{formW - 180 - natural, natural},
                        {formW - 180 - natural + 1, formW - 180 - (formW - 180 - natural + 1)},
                        {formW, -180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    cue.setWidth(c.width);
    box.setLeft(3000);
    w->layout.NormalCommand_Click();
    EXPECT_DOUBLE_EQ(cue.Left(), c.left);
  }
  // On other screens the popup stays where it is.
  w->ModeIndex = 2;
  cue.setLeft(123);
  w->layout.NormalCommand_Click();
  EXPECT_EQ(cue.Left(), 123);
}

// Reverse dictation's target mark goes back under its target word, and
// word ordering's slot marker into its slot; a target or slot that names no
// label skips only its own two rows.
TEST_F(NormalLayoutTest, TheTargetMarkAndTheSlotMarkerFollowTheirLabels) {
  StartAt(120);
  const double d = w->DpiRatio;
  auto& mark = C(u"Picture7", 24);
  auto& slot = C(u"Label1", 68);
  for (const int target : {1, 3}) {
    SCOPED_TRACE(target);
    w->BackWordIndex = target;
    w->OrderIndex = target;
    mark.Move(0, 0);
    slot.Move(0, 0);
    w->layout.NormalCommand_Click();
    const auto& word = C(u"BackLabel", target);
    EXPECT_NEAR(mark.Left(), word.Left() + word.Width() / 2 - 30 * d, 1e-3);
    EXPECT_NEAR(mark.Top(), word.Top() + word.Height() + 15 * d, 1e-3);
    const auto& place = C(u"OrderLabel", target);
    EXPECT_NEAR(slot.Left(), place.Left() + place.Width() / 2 - 60 * d, 1e-3);
    EXPECT_NEAR(slot.Top(), place.Top() + place.Height() / 2 - 60 * d, 1e-3);
    EXPECT_EQ(w->layout.skippedRows, std::vector<int>{});
  }
  w->BackWordIndex = 500;
  w->OrderIndex = 500;
  mark.Move(77, 88);
  w->layout.NormalCommand_Click();
  EXPECT_EQ(w->layout.skippedRows, (std::vector<int>{5039, 5040, 5041, 5042}));
  EXPECT_EQ(mark.Left(), 77);
  EXPECT_EQ(mark.Top(), 88);
}

TEST_F(NormalLayoutTest, ScrollBarShowsOnlyForContentTallerThanItsView) {
  Start();
  auto& dr = w->drills;
  auto& rd = w->reading;
  auto& icons = w->screens.IconImage;
  const double view = dr.TextPicture.Height();
  // Equal: the plain pictures; one twip more: the bar. Each view alone.
  dr.MainPicture.setHeight(view);
  rd.AllWordMainPicture.setHeight(rd.AllWordTextPicture.Height() + 1);
  w->layout.SetVScroll();
  EXPECT_FALSE(dr.MoveImage.Visible());
  EXPECT_FALSE(w->layout.DownCommand.Visible());
  EXPECT_TRUE(icons[12].Visible());
  EXPECT_TRUE(icons[11].Visible());
  EXPECT_TRUE(rd.AllWordMoveImage.Visible());
  EXPECT_TRUE(w->layout.AllWordVScrollImage.Visible());
  EXPECT_FALSE(icons[9].Visible());
  dr.MainPicture.setHeight(view + 1);
  w->layout.SetVScroll();
  EXPECT_TRUE(dr.MoveImage.Visible());
  EXPECT_TRUE(w->layout.VScrollImage.Visible());
  EXPECT_FALSE(icons[12].Visible());
  // Scrolled content that shrinks to fit comes back to its top.
  dr.MainPicture.setTop(-1);
  dr.MoveImage.setTop(900);
  rd.AllWordMainPicture.setTop(-500);
  rd.AllWordMoveImage.setTop(1000);
  dr.MainPicture.setHeight(view - 100);
  rd.AllWordMainPicture.setHeight(200);
  w->layout.SetVScroll();
  EXPECT_FALSE(dr.MoveImage.Visible());
  EXPECT_EQ(dr.MainPicture.Top(), 0);
  EXPECT_EQ(dr.MoveImage.Top(), 255 * w->DpiRatio);
  EXPECT_EQ(rd.AllWordMainPicture.Top(), 0);
  EXPECT_EQ(rd.AllWordMoveImage.Top(), 255 * w->DpiRatio);
}

// A lesson taller than its views: each view's bar stands inside that view at
// its right edge, in both layouts and on the screen that shows it, and the
// plain bar takes its place inside the same view once the content fits.
TEST_F(NormalLayoutTest, EachScrollBarStandsInsideItsOwnView) {
  WriteLesson(1, 1, 80);
  Start();
  auto& dr = w->drills;
  auto& rd = w->reading;
  auto& l = w->layout;
  auto& icons = w->screens.IconImage;
  struct View {
    int screen;
    platform::ui::PictureBox* view;
    std::vector<platform::ui::Control*> bar;
    std::vector<platform::ui::Control*> plain;
  };
  const View views[] = {
      {3, &dr.TextPicture, {&l.VScrollImage, &l.UpCommand, &l.DownCommand, &dr.MoveImage}, {&icons[12], &icons[11]}},
      {1, &rd.AllWordTextPicture, {&l.AllWordVScrollImage, &l.AllWordUpCommand, &l.AllWordDownCommand, &rd.AllWordMoveImage},
       {&icons[9], &icons[10]}},
  };
  for (bool max : {false, true}) {
    if (max) l.MaxCommand.RaiseClick();
    for (const View& v : views) {
      SCOPED_TRACE(std::string(max ? "maximised" : "normal") + ", screen " + std::to_string(v.screen));
      w->screens.TabImage_Click(v.screen);
      const double d = w->DpiRatio, width = v.view->Width(), height = v.view->Height();
      for (platform::ui::Control* part : v.bar) {
        SCOPED_TRACE(platform::ToUtf8(part->Name()));
        EXPECT_EQ(part->Parent(), v.view);
        EXPECT_TRUE(part->Visible());
        EXPECT_GE(part->Left(), width - 300 * d);
        EXPECT_LE(part->Left() + part->Width(), width);
      }
      // The buttons and the thumb lie wholly inside; the down button ends
      // 15 above the view's lower edge, or on it when maximised.
      for (platform::ui::Control* part : {v.bar[1], v.bar[2], v.bar[3]}) {
        EXPECT_GE(part->Top(), 0);
        EXPECT_LE(part->Top() + part->Height(), height);
      }
      EXPECT_NEAR(v.bar[2]->Top() + v.bar[2]->Height(), height - (max ? 0 : 15 * d), 1);
      for (platform::ui::Control* piece : v.plain) {
        EXPECT_EQ(piece->Parent(), v.view);
        EXPECT_FALSE(piece->Visible());
      }
    }
  }
  // Content that fits: the plain bar shows where the bar stood.
  dr.MainPicture.setHeight(dr.TextPicture.Height());
  l.SetVScroll();
  for (platform::ui::Control* piece : views[0].plain) {
    EXPECT_TRUE(piece->Visible());
    EXPECT_EQ(piece->Left(), l.VScrollImage.Left());
  }
}

TEST_F(NormalLayoutTest, ChineseLineWrapsByTheLineCountRule) {
  Start();
  w->layout.NormalCommand_Click();
  const double wrap = w->SenTextMaxWidth;
  ASSERT_EQ(wrap, 8865 - 800);
  const double line = w->screens.L1(53).Height();
  auto& zh = w->reading.SenChineseLabel;
  // One narrow character is exactly one twip wide at this size.
  zh.setFontSize(0.1);
  struct Case {
    double width;
    int lines;
  };
  for (const Case c : {Case{wrap, 1}, Case{wrap + 1, 2}, Case{2 * wrap - 46, 2}, Case{2 * wrap - 45, 3}}) {
    SCOPED_TRACE(c.width);
    zh.setCaption(Str(static_cast<size_t>(c.width), u'a'));
    w->layout.NormalCommand_Click();
    if (c.lines == 1) {
      EXPECT_TRUE(zh.AutoSize());
      EXPECT_EQ(zh.Width(), c.width);
    } else {
      EXPECT_FALSE(zh.AutoSize());
      EXPECT_EQ(zh.Width(), wrap);
      EXPECT_EQ(zh.Height(), c.lines * line);
    }
    EXPECT_EQ(w->drills.VoiceChineseTextLabel.Width(), wrap);
    EXPECT_EQ(w->dictation.WriteWordChineseLabel.Height(), zh.Height());
  }
}

TEST(WrapRule, NoWrapWidthOrNegativeSizesKeepTheLabel) {
  platform::ui::Form form{u"F"};
  auto& l = form.add<platform::ui::Label>(u"L");
  l.setFontSize(0.1);
  l.setCaption(Str(500, u'a'));
  for (double wrap : {0.0, -300.0}) {
    EXPECT_FALSE(WrapLabel(l, wrap, 300, 1));
    EXPECT_TRUE(l.AutoSize());
    EXPECT_EQ(l.Width(), 500);
    EXPECT_EQ(WrapLines(500, wrap, 1), 1);
  }
  // A negative line height leaves the one-line height.
  const double h = l.Height();
  EXPECT_TRUE(WrapLabel(l, 300, -10, 1));
  EXPECT_EQ(l.Height(), h);
  EXPECT_EQ(l.Width(), 300);
}

// Three words whose one-line width the rule gives two rows, but which break
// into three (the measuring rule's letters are 10 twips at 1 pt): the label
// takes the third row; a caption that fits the rule's rows keeps them.
TEST(WrapRule, AWrappedLabelTakesEveryRowItsWordsBreakInto) {
  platform::ui::Form form{u"F"};
  auto& l = form.add<platform::ui::Label>(u"L");
  l.setFontSize(1);
  struct Case {
    const char16_t* caption;
    double rows;
  } cases[] = {{u"aaaaaa aaaaaa aaaaaa", 3}, {u"aaaaaaaaaaaaaaaaaaaa", 2}};
  for (const Case& c : cases) {
    l.setCaption(c.caption);
    ASSERT_EQ(WrapLines(200, 125, 1), 2);
    EXPECT_TRUE(WrapLabel(l, 125, 30, 1));
    EXPECT_EQ(l.Width(), 125);
    EXPECT_EQ(l.Height(), c.rows * 30) << platform::ToUtf8(c.caption);
  }
}

TEST_F(NormalLayoutTest, MinimiseHidesThePlayerWindowsButNotWithTheBackupEngine) {
  Start();
  // The media-player engine first, then the backup engine chosen on its
  // option: its windows stay as they are.
  for (const bool backup : {false, true}) {
    SCOPED_TRACE(backup ? "backup engine" : "media-player engine");
    w->Form1.setWindowState(platform::ui::WindowState::Normal);
    if (backup) w->engineChoice.Option3.RaiseMouseUp(platform::ui::kLeftButton, 0, 10, 10);
    ASSERT_EQ(w->engine.BackupEngine(), backup);
    w->VoiceForm.setVisible(true);
    w->VideoForm.setVisible(true);
    w->layout.MiniCommand.RaiseClick();
    EXPECT_EQ(w->Form1.windowState(), platform::ui::WindowState::Minimized);
    EXPECT_EQ(w->VoiceForm.Visible(), backup);
    EXPECT_EQ(w->VideoForm.Visible(), backup);
  }
}

// The title bar's picture and the window's bare surface toggle the
// layouts; none of the window's icons does, whichever the start made.
TEST_F(NormalLayoutTest, TitleDoubleClicksToggleTheLayouts) {
  Start();
  auto& icons = w->screens.IconImage;
  const std::vector<int> made = icons.Indexes();
  ASSERT_FALSE(made.empty());
  for (int i : made) {
    icons[i].RaiseDblClick();
    EXPECT_EQ(w->WindowMaxState, u"0") << "icon " << i;
  }
  EXPECT_EQ(icons.Indexes(), made);
  for (platform::ui::Control* title : {static_cast<platform::ui::Control*>(&w->layout.FaceImage[0]),
                                       static_cast<platform::ui::Control*>(&w->Form1)}) {
    SCOPED_TRACE(platform::ToUtf8(title->Name()));
    title->RaiseDblClick();
    EXPECT_EQ(w->WindowMaxState, u"1");
    EXPECT_FALSE(w->layout.MaxCommand.Visible());
    title->RaiseDblClick();
    EXPECT_EQ(w->WindowMaxState, u"0");
    EXPECT_TRUE(w->layout.MaxCommand.Visible());
  }
}

}  // namespace
}  // namespace layout::testing
