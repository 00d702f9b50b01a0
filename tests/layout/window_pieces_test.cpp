// The window's own pieces on the simulated host: the Chinese cover labels
// over each screen's Chinese line, dragging the window and its floating
// panels, the settings gears and the top-right strip, and the start-up
// giving every box the size the normal layout gives it.
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "../app/app_fixture.h"
#include "layout/normal_layout.h"
#include "lesson/controls_make.h"

namespace layout::testing {
namespace {

using platform::Str;
using platform::ui::Control;
using platform::ui::kLeftButton;
using platform::ui::kMiddleButton;
using platform::ui::kRightButton;
using platform::ui::Rect;

class WindowPiecesTest : public app::testing::AppFixture {
 protected:
  static constexpr int kVideoRow = 3, kAudioRow = 21;  // courses with and without video

  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteLesson(1, 1, 5);
  }
  Control& C(const char16_t* name, int index = -1) { return Resolve(*w, {name, index}); }
  static Rect RectOf(const Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }
};

void ExpectRect(const Control& c, const Rect& r) {
  EXPECT_DOUBLE_EQ(c.Left(), r.left);
  EXPECT_DOUBLE_EQ(c.Top(), r.top);
  EXPECT_DOUBLE_EQ(c.Width(), r.width);
  EXPECT_DOUBLE_EQ(c.Height(), r.height);
}

// --- Chinese cover labels ---------------------------------------------------

TEST_F(WindowPiecesTest, CoverLabelsLieOverTheirScreensChineseLines) {
  Start();
  auto& zh = w->reading.SenChineseLabel;
  auto& buttons = w->drills.ShowClickLabel;
  ASSERT_GE(w->LetterWordCount, 1);
  zh.Move(700, 1900, 5000, 555);
  w->dictation.WriteWordChineseLabel.setTop(3100);
  w->drills.VoiceChineseTextLabel.Move(400, 2600, 6100, 300);
  buttons[w->LetterWordCount].Move(2000, 2200, 900, 390);
  w->layout.SetChineseLabel();
  const Rect sen{700, 1900, 5000, 555};
  struct Case {
    int element;
    Rect rect;
  };
  const Case cases[] = {
      {114, sen}, {116, sen}, {117, sen}, {118, sen}, {119, sen}, {122, sen},  // recall: not its own label
      {115, {700, 3100, 5000, 555}},                                          // dictation: its own Top
      {120, {700, 2200 + 390 + 150, 5000, 555}}, {121, {700, 2200 + 390 + 150, 5000, 555}},
      {151, {400, 2600, 6100, 300}},  // the word-sentence link follows its own line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    ExpectRect(w->screens.L1(c.element), c.rect);
  }
  // The sentence's Chinese is the text labels' caption, and the masks show
  // it with every character but the sentence marks covered.
  EXPECT_EQ(w->screens.L1(116).Caption(), u"第1句");
  for (int i : {114, 115, 117, 119, 121, 122, 151}) EXPECT_EQ(w->screens.L1(i).Caption(), u"■■■") << i;

  // Later moves of the sources move nothing until the next call.
  zh.setLeft(100);
  EXPECT_DOUBLE_EQ(w->screens.L1(114).Left(), 700);
  // No letter word: the ordering pair stands under the anchor element.
  w->LetterWordCount = 0;
  buttons[0].Move(60, 1500, 100, 300);
  w->layout.SetChineseLabel();
  EXPECT_DOUBLE_EQ(w->screens.L1(120).Top(), 1500 + 300 + 150);
  EXPECT_DOUBLE_EQ(w->screens.L1(121).Top(), 1500 + 300 + 150);
}

TEST_F(WindowPiecesTest, EachCoverLabelLiesInItsOwnScreen) {
  Start();
  const std::pair<int, int> covers[] = {{114, 2}, {115, 4}, {116, 11}, {117, 11}, {118, 9},
                                         {119, 9}, {120, 10}, {121, 10}, {151, 6}, {122, 8}};
  for (auto [element, mode] : covers)
    EXPECT_EQ(w->screens.L1(element).Parent(), w->screens.Panel(mode)) << element;
}

// --- dragging ----------------------------------------------------------------

TEST_F(WindowPiecesTest, TheHeaderBandDragsTheWindowAndThePlayerWindowsFollow) {
  Start();
  const double d = w->DpiRatio;
  w->ModeIndex = 2;
  w->UsesBackupEngine = [] { return false; };
  auto& f = w->Form1;
  for (Control* area : {static_cast<Control*>(&w->layout.FaceImage[0]), static_cast<Control*>(&f),
                        static_cast<Control*>(&w->screens.IconImage.Ensure(20))}) {
    SCOPED_TRACE(platform::ToUtf8(area->Name()));
    lesson::make::At(f, 3000, 2000);
    area->RaiseMouseDown(kLeftButton, 0, 300, 100);
    area->RaiseMouseMove(kLeftButton, 0, 500, 250);
    EXPECT_DOUBLE_EQ(f.Left(), 3200);
    EXPECT_DOUBLE_EQ(f.Top(), 2150);
    // A second move counts from the same press point.
    area->RaiseMouseMove(kLeftButton, 0, 200, 50);
    EXPECT_DOUBLE_EQ(f.Left(), 3100);
    EXPECT_DOUBLE_EQ(f.Top(), 2100);
    EXPECT_DOUBLE_EQ(w->VideoForm.Left(), 3100 + 30 * d);
    EXPECT_DOUBLE_EQ(w->VideoForm.Top(), 2100 + 1020 * d);
    EXPECT_DOUBLE_EQ(w->VoiceForm.Left(), 3100 + w->video.VideoModePicture.Left() + 75 * d);
    EXPECT_DOUBLE_EQ(w->VoiceForm.Top(), 2100 + 1385 * d);
  }
  // Another icon of the array is no drag area.
  lesson::make::At(f, 3000, 2000);
  w->screens.IconImage.Ensure(19).RaiseMouseDown(kLeftButton, 0, 0, 0);
  w->screens.IconImage[19].RaiseMouseMove(kLeftButton, 0, 900, 900);
  EXPECT_DOUBLE_EQ(f.Left(), 3000);
}

TEST_F(WindowPiecesTest, OnlyTheLeftButtonAloneInTheNormalLayoutMovesTheWindow) {
  Start();
  auto& f = w->Form1;
  auto& band = w->layout.FaceImage[0];
  struct Case {
    const char* what;
    const char16_t* state;
    int pressButton, moveButtons;
    bool moves;
  };
  const Case cases[] = {
      {"left", u"0", kLeftButton, kLeftButton, true},
      {"right held", u"0", kRightButton, kRightButton, false},
      {"left and right", u"0", kLeftButton, kLeftButton | kRightButton, false},
      {"left and middle", u"0", kLeftButton, kLeftButton | kMiddleButton, false},
      {"no button", u"0", kLeftButton, 0, false},
      {"maximised", u"1", kLeftButton, kLeftButton, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->WindowMaxState = c.state;
    lesson::make::At(f, 3000, 2000);
    band.RaiseMouseDown(c.pressButton, 0, 300, 100);
    band.RaiseMouseMove(c.moveButtons, 0, 600, 400);
    EXPECT_EQ(f.Left() != 3000, c.moves);
  }
  // A right press records the press point too; the next left move counts
  // from it.
  w->WindowMaxState = u"0";
  lesson::make::At(f, 3000, 2000);
  band.RaiseMouseDown(kRightButton, 0, 100, 100);
  band.RaiseMouseMove(kLeftButton, 0, 150, 120);
  EXPECT_DOUBLE_EQ(f.Left(), 3050);
  EXPECT_DOUBLE_EQ(f.Top(), 2020);
}

TEST_F(WindowPiecesTest, PlayerWindowsStayWithTheBackupEngineAndHideInTheMiniWindow) {
  Start();
  auto& band = w->layout.FaceImage[0];
  lesson::make::At(w->VideoForm, 111, 222);
  lesson::make::At(w->VoiceForm, 333, 444);
  w->VideoForm.setVisible(true);
  w->VoiceForm.setVisible(true);
  w->UsesBackupEngine = [] { return true; };
  band.RaiseMouseDown(kLeftButton, 0, 0, 0);
  band.RaiseMouseMove(kLeftButton, 0, 500, 500);
  EXPECT_DOUBLE_EQ(w->VideoForm.Left(), 111);
  EXPECT_DOUBLE_EQ(w->VoiceForm.Top(), 444);
  EXPECT_TRUE(w->VoiceForm.Visible());
  w->UsesBackupEngine = [] { return false; };
  w->ModeIndex = 12;
  band.RaiseMouseMove(kLeftButton, 0, 600, 600);
  EXPECT_FALSE(w->VideoForm.Visible());
  EXPECT_FALSE(w->VoiceForm.Visible());
  EXPECT_DOUBLE_EQ(w->VideoForm.Left(), 111);
}

TEST_F(WindowPiecesTest, FloatingPanelsDragInBothLayoutsWithoutBound) {
  Start();
  for (const char16_t* state : {u"0", u"1"}) {
    w->WindowMaxState = state;
    for (int i : {20, 22, 23}) {
      SCOPED_TRACE(i);
      auto& panel = w->screens.P7(i);
      lesson::make::At(panel, 4000, 3000);
      panel.RaiseMouseDown(kLeftButton, 0, 200, 100);
      panel.RaiseMouseMove(kLeftButton, 0, 100, -5000);
      EXPECT_DOUBLE_EQ(panel.Left(), 3900);
      EXPECT_DOUBLE_EQ(panel.Top(), -2100);  // partly out of the window
      panel.RaiseMouseMove(kRightButton | kLeftButton, 0, 900, 900);
      EXPECT_DOUBLE_EQ(panel.Left(), 3900);
    }
  }
  // Another panel of the array does not drag.
  auto& other = w->screens.P7(19);
  lesson::make::At(other, 10, 10);
  other.RaiseMouseDown(kLeftButton, 0, 0, 0);
  other.RaiseMouseMove(kLeftButton, 0, 500, 500);
  EXPECT_DOUBLE_EQ(other.Left(), 10);
}

TEST_F(WindowPiecesTest, MovingOverTheBareWindowHidesTheVideoTipsOnTheVideoScreen) {
  Start();
  auto& end = w->screens.P7(15);
  auto& subtitle = w->screens.P7(18);
  for (int mode : {2, 5}) {
    for (int buttons : {0, kLeftButton}) {
      w->ModeIndex = mode;
      w->WindowMaxState = u"1";  // in either layout
      end.setVisible(true);
      subtitle.setVisible(true);
      w->Form1.RaiseMouseMove(buttons, 0, 10, 10);
      EXPECT_EQ(end.Visible(), mode != 5);
      EXPECT_EQ(subtitle.Visible(), mode != 5);
    }
  }
}

TEST_F(WindowPiecesTest, IconAndPanelPressesThatAreNoDrag) {
  host.screen.dpi = 120;
  Start();
  auto& icons = w->screens.IconImage;
  // A phrase speaker's pressed look comes back to its place, however often.
  for (int i : {34, 35, 36}) {
    auto& speaker = icons.Ensure(i);
    lesson::make::At(speaker, 777, 555);
    for (int k = 0; k < 3; ++k) {
      speaker.RaiseMouseDown(kLeftButton, 0, 5, 5);
      EXPECT_DOUBLE_EQ(speaker.Left(), 777 + 15);
      speaker.RaiseMouseUp(kLeftButton, 0, 5, 5);
    }
    EXPECT_DOUBLE_EQ(speaker.Left(), 777);
    EXPECT_DOUBLE_EQ(speaker.Top(), 555);
  }
  icons.Ensure(33).RaiseMouseDown(kLeftButton, 0, 0, 0);
  EXPECT_NE(icons[33].Picture().find(u"Read_1.bmp"), Str::npos);
  // The reverse-dictation input box: a left press only gives the focus back,
  // a right press shows the screen's settings first.
  const size_t popups = host.popups.size();
  w->screens.P7(3).RaiseMouseDown(kLeftButton, 0, 0, 0);
  EXPECT_EQ(host.popups.size(), popups);
  w->screens.P7(3).RaiseMouseDown(kRightButton, 0, 0, 0);
  ASSERT_EQ(host.popups.size(), popups + 1);
  EXPECT_EQ(host.popups.back().menu->Name(), u"BackSet");
  // Over the last-sentence tip its hiding timer stops.
  auto& hide = w->dictation.Timer25[7];
  hide.setEnabled(true);
  w->screens.P7(17).RaiseMouseMove(0, 0, 1, 1);
  EXPECT_FALSE(hide.Enabled());
}

// --- gears and the top-right strip --------------------------------------------

TEST_F(WindowPiecesTest, GearsStandOnTheirScreensAtTheirPlaces) {
  host.screen.dpi = 120;
  Start();
  const double d = w->DpiRatio;
  w->layout.NormalCommand_Click();
  const double shape9 = C(u"ModeShape", 9).Left() + C(u"ModeShape", 9).Width() - 685 * d;
  struct Case {
    int gear, mode;
    double left;
  };
  const Case cases[] = {{0, 10, 8355 * d}, {1, 8, 8355 * d}, {2, 2, 8355 * d},         {3, 4, 8475 * d},
                        {4, 1, shape9},    {5, 7, 8355 * d}, {6, 11, 8355 * d},        {7, 9, 8475 * d},
                        {8, 5, (8355 + 105) * d}, {9, 6, 8355 * d}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gear);
    auto& gear = w->screens.Image10[c.gear];
    EXPECT_EQ(gear.Parent(), w->screens.Panel(c.mode));
    EXPECT_TRUE(gear.Visible());
    EXPECT_NEAR(gear.Left(), c.left, 1e-6);
    // It lies inside its panel.
    EXPECT_LE(gear.Left() + gear.Width(), w->screens.Panel(c.mode)->Width());
    // A click opens that screen's settings at the pointer.
    gear.RaiseClick();
    ASSERT_FALSE(host.popups.empty());
    EXPECT_FALSE(host.popups.back().at.has_value());
  }
  // Opening a lesson places the whole text's gear again.
  C(u"ModeShape", 9).setWidth(5000);
  w->layout.SetMoreImagePos();
  EXPECT_DOUBLE_EQ(w->screens.Image10[4].Left(), C(u"ModeShape", 9).Left() + 5000 - 685 * d);
}

TEST_F(WindowPiecesTest, TheTopRightStripIsShortForAVideoLessonInTheNormalWindow) {
  Start();
  auto& strip = w->screens.P7(7);
  const Str audio = lesson::testing::RowName(kAudioRow);
  struct Case {
    bool video;
    const char16_t* state;
    double left, width;
    const char16_t* caption;
  };
  w->Form1.setWidth(12090);
  const Case cases[] = {{true, u"0", 10335, 780, u"迷你"},
                        {true, u"1", 12090 - 2390 - 90, 2390, u"迷你模式"},
                        {false, u"0", 12090 - 2390 - 90, 2390, u"迷你模式"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.caption));
    w->CurrentBook = c.video ? lesson::testing::RowName(kVideoRow) : audio;
    w->WindowMaxState = c.state;
    w->layout.SetOptionPicture();
    EXPECT_DOUBLE_EQ(strip.Left(), c.left);
    EXPECT_DOUBLE_EQ(strip.Width(), c.width);
    EXPECT_EQ(w->layout.MiniLabel.Caption(), c.caption);
    EXPECT_EQ(w->layout.MiniLabel.Parent(), &strip);
  }
}

// The strip and the title buttons are windows of their own over the header
// pictures: a press on "迷你模式" reaches the label in either layout, the
// tiles of the maximised header included, and after a maximise that reuses
// the tiles made at the first.
TEST_F(WindowPiecesTest, TheTopRightStripLiesOverTheHeaderPicturesInEitherLayout) {
  Start();
  const auto& front = w->Form1.Children();  // front first
  auto place = [&](const Control& c) { return std::find(front.begin(), front.end(), &c) - front.begin(); };
  auto overlap = [](const Control& a, const Control& b) {
    return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() && a.Top() < b.Top() + b.Height() &&
           b.Top() < a.Top() + a.Height();
  };
  const Control& strip = w->screens.P7(7);
  struct Step {
    const char* name;
    std::function<void()> go;
  };
  const Step steps[] = {{"normal", [&] { w->layout.NormalCommand_Click(); }},
                        {"maximised", [&] { w->layout.SetMaxWindow(); }},
                        {"normal again", [&] { w->layout.NormalCommand_Click(); }},
                        {"maximised again", [&] { w->layout.SetMaxWindow(); }}};
  for (bool video : {false, true}) {
    w->CurrentBook = lesson::testing::RowName(video ? kVideoRow : kAudioRow);
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(step.name) + (video ? ", video lesson" : ", audio lesson"));
      step.go();
      ASSERT_TRUE(strip.Visible());
      int covering = 0;
      for (int i : w->layout.FaceImage.Indexes()) {
        const Control& face = w->layout.FaceImage[i];
        if (!face.Visible() || !overlap(face, strip)) continue;
        ++covering;
        EXPECT_LT(place(strip), place(face)) << "FaceImage(" << i << ") lies over the strip";
      }
      EXPECT_GT(covering, 0) << "the header's pictures no longer reach the strip: the case tests nothing";
      for (const char16_t* b : {u"MiniCommand", u"MaxCommand", u"NormalCommand", u"ExitCommand"})
        EXPECT_LT(place(C(b)), place(strip)) << platform::ToUtf8(b) << " lies under the strip's end";
    }
  }
}

// --- start-up ---------------------------------------------------------------

TEST_F(WindowPiecesTest, EveryRowOfTheNormalLayoutFindsItsControl) {
  Start();
  w->layout.NormalCommand_Click();
  EXPECT_EQ(w->layout.skippedRows, std::vector<int>{});
  // The frames and tip lines stand in their own screens.
  EXPECT_EQ(w->screens.ModeShape[3].Parent(), w->screens.Panel(2));
  EXPECT_EQ(w->screens.L1(38).Parent(), w->screens.Panel(2));
  EXPECT_EQ(w->screens.L1(38).Caption(), u"点击句中单词可以查词并朗读");
  EXPECT_EQ(w->screens.IconImage[1].Parent(), w->screens.Panel(2));
  // The named ones act: "设置" opens word-order dictation's settings.
  const size_t popups = host.popups.size();
  C(u"WriteSetLabel").RaiseClick();
  ASSERT_EQ(host.popups.size(), popups + 1);
  EXPECT_EQ(host.popups.back().menu->Name(), u"WriteSet");
  C(u"OptionCommand").RaiseClick();
  EXPECT_EQ(host.popups.back().menu->Name(), u"Yl");
}

TEST_F(WindowPiecesTest, StartUpGivesEveryBoxTheNormalLayoutsSize) {
  // What the start places on purpose after its layout: the first sentence's
  // speakers and number, and the word banner parked while words are read.
  auto startsElsewhere = [](const Control& c) {
    return (c.Index() == 1 && (c.Name() == u"AllVoiceImage" || c.Name() == u"HornImage" || c.Name() == u"SenNumLabel")) ||
           (c.Name() == u"Picture7" && c.Index() == 38);  // WriteWordDoneBanner
  };
  for (int dpi : {96, 120}) {
    SCOPED_TRACE(dpi);
    host.screen.dpi = dpi;
    Restart();
    AfterTheWindowShows();
    std::map<const Control*, Rect> started;
    for (const Control* c : w->Form1.AllControls())
      if (c->IsVisual()) started[c] = RectOf(*c);
    w->layout.NormalCommand_Click();
    int differ = 0;
    for (const Control* c : w->Form1.AllControls()) {
      if (!c->IsVisual() || !started.count(c)) continue;
      const Rect& a = started[c];
      const Rect b = RectOf(*c);
      const bool placed = startsElsewhere(*c) || (a.left == b.left && a.top == b.top);
      if (!placed || a.width != b.width || a.height != b.height) {
        ADD_FAILURE() << platform::ToUtf8(c->Name()) << "(" << c->Index() << ") " << a.left << "," << a.top << " "
                      << a.width << "x" << a.height << " -> " << b.left << "," << b.top << " " << b.width << "x"
                      << b.height;
        if (++differ > 20) return;
      }
    }
  }
}

}  // namespace
}  // namespace layout::testing
