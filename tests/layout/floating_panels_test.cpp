// The panels and the notice that float over the screens, on a started
// window: each stands in front of what it lies on, holds its controls whole,
// and a notice stands over the button whose click shows it. (The real
// window's pixels are checked in tests/hosts/program/panels_window_test.cpp.)
#include <algorithm>
#include <string>
#include <vector>

#include "../app/app_fixture.h"
#include "shown_controls.h"
#include "sim/sim_media.h"

namespace layout::testing {
namespace {

using platform::ui::Button;

class FloatingPanelsTest : public app::testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteLesson(1, 1, 5);
    Start();
  }
  void GoTo(int screen, int style = 2) {
    w->WriteMode = style;
    w->ModeIndex = screen;
    w->screens.ModeSelect();
  }
};

// The window's rectangle of a control, twips.
struct Box {
  double left, top, width, height;
  bool Meets(const Box& o) const {
    return left < o.left + o.width && o.left < left + width && top < o.top + o.height && o.top < top + height;
  }
};
Box InWindow(const Control& c) {
  Box b{c.Left(), c.Top(), c.Width(), c.Height()};
  for (const Control* p = c.Parent(); p != nullptr && p->kind() != platform::ui::Kind::Form; p = p->Parent()) {
    b.left += p->Left();
    b.top += p->Top();
  }
  return b;
}

// The first visible control drawn over part of `c`: a sibling in front of it
// or of one of its containers. Empty when nothing is.
std::string CoveredBy(const Control& c) {
  const Box box = InWindow(c);
  for (const Control* x = &c; x->Parent() != nullptr; x = x->Parent()) {
    for (const Control* s : x->Parent()->Children()) {
      if (s == x) break;
      if (s->Visible() && s->IsVisual() && s->Width() > 0 && s->Height() > 0 && InWindow(*s).Meets(box))
        return NameOf(*s);
    }
  }
  return {};
}

// What `panel` holds, as the window shows it.
std::vector<Shown> Held(const platform::ui::Form& form, const Control& panel) {
  std::vector<Shown> held;
  for (const Shown& s : ShownControls(form))
    for (const Control* p = s.control->Parent(); p != nullptr; p = p->Parent())
      if (p == &panel) {
        held.push_back(s);
        break;
      }
  return held;
}

// "语音调节" and "选择发音引擎" show their panels in front of every screen,
// each with its controls inside it, uncovered, and with some size; each
// close icon carries the close picture of the program folder, or "×"
// without it.
TEST_F(FloatingPanelsTest, TheSettingsPanelsShowInFrontWithTheirControlsWhole) {
  for (bool picture : {false, true}) {
    if (picture) {
      WriteBytes(u"\\Bitmap\\MiniClose.bmp", "BM");
      Restart();
    }
    for (int screen : {1, 2, 4}) {
      GoTo(screen);
      struct Case {
        platform::ui::Menu& menu;
        platform::ui::PictureBox& panel;
        Button& close;
      };
      for (const Case& c : {Case{w->timingEditor.SetReadSound, w->timingEditor.SenTimePanel,
                                 w->timingEditor.SenTimeCloseIcon},
                            Case{w->engineChoice.SelectPlayer, w->engineChoice.EngineChoicePanel,
                                 w->engineChoice.EngineCloseButton}}) {
        SCOPED_TRACE(NameOf(c.panel) + " on screen " + std::to_string(screen) + (picture ? ", picture" : ""));
        ASSERT_TRUE(host.pick(c.menu));
        ASSERT_TRUE(c.panel.IsShown());
        EXPECT_EQ(CoveredBy(c.panel), "");
        EXPECT_GT(c.panel.Width(), 0);
        EXPECT_GT(c.panel.Height(), 0);
        const std::vector<Shown> held = Held(w->Form1, c.panel);
        // Its label, options or boxes, buttons and close icon at least.
        EXPECT_GE(held.size(), 5u);
        for (const Shown& s : held) {
          EXPECT_TRUE(s.HasArea()) << s.name;
          EXPECT_EQ(CoveredBy(*s.control), "") << s.name;
        }
        for (const std::string& o : Outside(held, {})) ADD_FAILURE() << o;
        EXPECT_EQ(c.close.Parent(), &c.panel);
        EXPECT_EQ(c.close.Picture(), picture ? u"\\Bitmap\\MiniClose.bmp" : u"");
        EXPECT_EQ(c.close.Caption(), picture ? u"" : u"×");
        ASSERT_TRUE(host.click(c.close));
        EXPECT_FALSE(c.panel.Visible());
      }
    }
  }
}

// The backup engine's floating picture of a video lesson, switched to on
// sentence study and then on the whole text and word-order dictation:
// each time in front of the screen, at its place by the window's right
// edge, with its picture (Picture12, the video's display) and its close icon
// inside it, uncovered and with some size. Pressed on its top strip and
// moved with the left button held it follows the pointer; its close icon
// slides it out of sight to the left.
TEST_F(FloatingPanelsTest, TheBackupEnginesPictureFloatsInFrontWithItsPictureAndCloseIcon) {
  constexpr int kVideoRow = 1;
  WriteLesson(kVideoRow, 1, 5);
  WriteData(kSettings, app::testing::SettingsWith({{3, u"2"}}, Node(kVideoRow, 1)));
  Restart();
  auto& ec = w->engineChoice;
  const double d = w->DpiRatio;
  ASSERT_FALSE(w->engine.BackupEngine());
  EXPECT_FALSE(ec.Picture13.Visible());
  ASSERT_TRUE(host.pick(ec.SelectPlayer));
  ASSERT_TRUE(host.click(ec.Option3));
  ASSERT_TRUE(w->engine.BackupEngine());
  for (int screen : {2, 1, 4}) {
    SCOPED_TRACE("screen " + std::to_string(screen));
    if (screen != 2) GoTo(screen);
    ASSERT_TRUE(ec.Picture13.IsShown());
    EXPECT_EQ(CoveredBy(ec.Picture13), "");
    EXPECT_EQ(ec.Picture13.Left(), w->Form1.Width() - ec.Picture13.Width() - 700 * d);
    EXPECT_EQ(ec.Picture13.Top(), 2175 * d);
    const std::vector<Shown> held = Held(w->Form1, ec.Picture13);
    for (const Control* c : {static_cast<const Control*>(&ec.Picture12), static_cast<const Control*>(&ec.VideoPanelCloseButton)})
      EXPECT_TRUE(std::any_of(held.begin(), held.end(), [c](const Shown& s) { return s.control == c; })) << NameOf(*c);
    for (const Shown& s : held) {
      EXPECT_TRUE(s.HasArea()) << s.name;
      EXPECT_EQ(CoveredBy(*s.control), "") << s.name;
    }
    for (const std::string& o : Outside(held, {})) ADD_FAILURE() << o;
    EXPECT_EQ(static_cast<sim::SimMci*>(w->engine.MMControl2())->display(), &ec.Picture12);
  }

  // Dragged by the strip above the picture: it moves as far as the pointer.
  const double left = ec.Picture13.Left(), top = ec.Picture13.Top();
  const double x = 600, y = ec.Picture12.Top() / 2;
  ASSERT_TRUE(host.mouseDown(ec.Picture13, platform::ui::kLeftButton, 0, x, y));
  ASSERT_TRUE(host.mouseMove(ec.Picture13, platform::ui::kLeftButton, 0, x - 900, y + 450));
  EXPECT_EQ(ec.Picture13.Left(), left - 900);
  EXPECT_EQ(ec.Picture13.Top(), top + 450);
  ASSERT_TRUE(host.mouseUp(ec.Picture13, platform::ui::kLeftButton, 0, x - 900, y + 450));
  ASSERT_TRUE(host.mouseMove(ec.Picture13, 0, 0, x, y));
  EXPECT_EQ(ec.Picture13.Left(), left - 900) << "moved with no button held";

  ASSERT_TRUE(host.click(ec.VideoPanelCloseButton));
  EXPECT_EQ(ec.Picture13.Left(), -ec.Picture13.Width() - 60 * d);
  EXPECT_TRUE(ec.Picture13.Visible()) << "moved out of sight, not hidden";
}

// The word card opened over the backup engine's floating picture after the
// backup engine was picked and the screens switched to the whole text and
// back stands in front of it. The pointer is put so that the card, which
// opens below and right of it, lies over the picture's left part (the
// simulated pointer counts in twips).
TEST_F(FloatingPanelsTest, TheWordCardStandsInFrontOfTheBackupEnginesPicture) {
  constexpr int kVideoRow = 1;
  WriteLesson(kVideoRow, 1, 5);
  WriteData(kSettings, app::testing::SettingsWith({{3, u"2"}}, Node(kVideoRow, 1)));
  Restart();
  ASSERT_EQ(w->ModeIndex, 2);
  auto& ec = w->engineChoice;
  ASSERT_TRUE(host.pick(ec.SelectPlayer));
  ASSERT_TRUE(host.click(ec.Option3));
  ASSERT_TRUE(w->engine.BackupEngine());
  GoTo(1);
  GoTo(2);
  host.cursor = {w->Form1.Left() + ec.Picture13.Left() - 800, w->Form1.Top() + ec.Picture13.Top() + 300};
  ASSERT_TRUE(host.mouseUp(w->reading.SenWordLabel[1], platform::ui::kLeftButton, 0, 0, 0));
  const Control& card = w->words.WordPicture;
  ASSERT_TRUE(card.IsShown());
  ASSERT_TRUE(ec.Picture13.IsShown());
  ASSERT_TRUE(InWindow(card).Meets(InWindow(ec.Picture13))) << "the card does not reach the picture";
  EXPECT_EQ(CoveredBy(card), "");
}

// The results panel: the course page's "关闭" and "清除本册成绩" lie on the
// page, inside it and uncovered; the lesson page's close picture lies over
// the title strip.
TEST_F(FloatingPanelsTest, TheResultsPagesButtonsAreUncovered) {
  GoTo(4);
  auto& dc = w->dictation;
  dc.ShowResults();
  ASSERT_TRUE(host.click(dc.Option1));
  for (int i : {0, 3}) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(dc.ResultsSetCommand[i].IsShown());
    EXPECT_EQ(dc.ResultsSetCommand[i].Parent(), &dc.BookResultsPage);
    EXPECT_EQ(CoveredBy(dc.ResultsSetCommand[i]), "");
  }
  constexpr AllowedOutside kFill[] = {{"BookWidthPicture", "the course bar's fill slides in from the left"}};
  for (const std::string& o : Outside(Held(w->Form1, dc.BookResultsPage), kFill)) ADD_FAILURE() << o;
  ASSERT_TRUE(host.click(dc.Option2));
  EXPECT_FALSE(dc.ResultsSetCommand[0].IsShown());
  ASSERT_TRUE(dc.ResultsSetCommand[2].IsShown());
  EXPECT_EQ(CoveredBy(dc.ResultsSetCommand[2]), "");
  ASSERT_TRUE(host.click(dc.ResultsSetCommand[2]));
  EXPECT_FALSE(dc.ResultsPicture.Visible());
}

// Each screen's first-sentence stand-in shows "当前已是第1句" over its own
// place, in its bar, inside it and in front, for a second.
TEST_F(FloatingPanelsTest, TheFirstSentenceNoticeStandsOverTheStandInClicked) {
  auto& dc = w->dictation;
  auto& dr = w->drills;
  struct Case {
    int screen, style;
    Button& stand;
  };
  for (const Case& c : {Case{2, 2, w->reading.Command2}, Case{4, 2, dc.WriteCommand[9]},
                        Case{7, 1, dc.WriteModeCommand[2]}, Case{8, 2, dr.ClickWordModeCommand[1]},
                        Case{10, 2, dr.OrderModeCommand[5]}, Case{11, 5, dc.BackModeCommand[6]}}) {
    SCOPED_TRACE("screen " + std::to_string(c.screen));
    GoTo(c.screen, c.style);
    ASSERT_TRUE(host.click(c.stand));
    platform::ui::PictureBox& notice = w->screens.FirstSenNotice();
    ASSERT_TRUE(notice.IsShown());
    EXPECT_EQ(w->tips.FirstSenNoticeLabel.Caption(), u"当前已是第1句");
    EXPECT_EQ(notice.Parent(), c.stand.Parent());
    EXPECT_TRUE(InWindow(notice).Meets(InWindow(c.stand))) << "not over the button";
    EXPECT_EQ(CoveredBy(notice), "");
    for (const std::string& o : Outside({Shown{&notice, NameOf(notice), 0, 0, notice.Width(), notice.Height()}}, {}))
      ADD_FAILURE() << o;
    for (const std::string& o : Outside(Held(w->Form1, notice), {})) ADD_FAILURE() << o;
    host.advance(1000);
    EXPECT_FALSE(notice.Visible());
  }
}

}  // namespace
}  // namespace layout::testing
