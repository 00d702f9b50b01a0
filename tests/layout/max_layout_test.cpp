// The maximised layout on the simulated host: the window over the work
// area, the frame's tiles, the places of the panels and of the controls
// anchored to the new edges at 96 and 120 dpi, the taskbar's height, the
// way back to the normal layout, and the word rows flowed again.
#include "layout/max_layout.h"

#include <functional>
#include <map>
#include <set>

#include "../app/app_fixture.h"
#include "layout/frame_pieces.h"
#include "layout/rows.h"

namespace layout::testing {
namespace {

using platform::Str;
using platform::ui::Control;

// Each test runs on the program window `w` of the application fixture, with the simulated `host`
// giving it a display and files. Settings of the host that the start is meant to see are made
// before Start or Restart.
class MaxLayoutTest : public app::testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteLesson(1, 1, 5);
  }
  // A 1920 × 1080 display at `dpi` with a taskbar of `taskbar` pixels at
  // its bottom.
  void Display(int dpi, int taskbar = 40) {
    // A twip is 1/1440 of an inch, so a pixel is 15 twips at 96 dpi and 12 at 120. The same 1920
    // pixels are then 28800 twips at the first scale and 23040 at the second.
    const double tpp = 1440.0 / dpi;
    host.screen.dpi = dpi;
    host.screen.twipsPerPixelX = host.screen.twipsPerPixelY = tpp;
    host.screen.width = 1920 * tpp;
    host.screen.height = 1080 * tpp;
    // The rectangle holds left, top, width and height, not a right and a bottom edge. With 40
    // pixels of taskbar its height is 1040 pixels.
    host.screen.workArea = {0, 0, 1920 * tpp, (1080 - taskbar) * tpp};
  }
  // Puts chosen sentences into lesson 1 of row 1, the lesson that SetUp fills with five. The tests
  // call it before Start or Restart, so that the window opens on these sentences.
  void WriteSentences(const std::vector<lesson::testing::Sen>& sentences) {
    WriteData(lesson::LessonFilePath(lesson::testing::RowName(1), 1), lesson::testing::LessonOf(sentences));
  }
  // An index of -1 names a control that stands alone; other values pick an element of a control
  // array.
  Control& C(const char16_t* name, int index = -1) { return Resolve(*w, {name, index}); }
};

TEST_F(MaxLayoutTest, PlacesFollowTheWorkAreaAtBothScales) {
  for (int dpi : {96, 120}) {
    SCOPED_TRACE(dpi);
    // The display is set before the restart because the new window's DpiRatio is read from it just
    // below.
    Display(dpi);
    Restart();  // each scale on a window of its own, as the program starts once
    const double d = w->DpiRatio;
    w->layout.MaxCommand.RaiseClick();
    const double W = host.screen.width;
    // 40 pixels of taskbar are 600 twips at 96 dpi; off 96 the height is
    // 15 twips taller.
    const double H = host.screen.height - 600 * d + (dpi == 96 ? 0 : 15);
    EXPECT_EQ(w->Form1.Left(), 0);
    EXPECT_EQ(w->Form1.Top(), 0);
    EXPECT_DOUBLE_EQ(w->Form1.Width(), W);
    EXPECT_DOUBLE_EQ(w->Form1.Height(), H);
    EXPECT_EQ(w->WindowMaxState, u"1");
    EXPECT_FALSE(w->layout.MaxCommand.Visible());
    EXPECT_TRUE(w->layout.NormalCommand.Visible());

    // Expected and actual values are read when the case runs, so that a
    // control that is not there is named rather than ending the test.
    struct Case {
      const char16_t* name;
      int index;
      std::function<double()> expected, actual;
    };
    auto width = [&](const char16_t* n, int i = -1) { return C(n, i).Width(); };
    auto height = [&](const char16_t* n, int i = -1) { return C(n, i).Height(); };
    // At 96 dpi, with d = 1, W is 28800 and H is 16200 - 600 = 15600. The text panel is then 28800
    // - 90 - 3030 = 25680 wide and 15600 - 400 - 1020 = 14180 high, the sentence panels are 25665
    // wide and the text view is 25680 - 105 = 25575.
    const double textW = W - 90 * d - 3030 * d, textH = H - 400 * d - 1020 * d;
    const double senW = W - 90 * d - 3045 * d, view = textW - 105 * d;
    // Many expected values are built from the size or place of another control, so a row checks a
    // relation between the two. The size of the control it leans on is pinned only where a row of
    // its own does so.
    const Case cases[] = {
        {u"TextModePicture", -1, [&] { return textW; }, [&] { return width(u"TextModePicture"); }},
        {u"TextModePicture", -1, [&] { return textH; }, [&] { return height(u"TextModePicture"); }},
        {u"TextPicture", -1, [&] { return view; }, [&] { return width(u"TextPicture"); }},
        {u"TextPicture", -1, [&] { return textH - 560 * d - C(u"TextPicture").Top(); },
         [&] { return height(u"TextPicture"); }},
        {u"AllWordTextPicture", -1, [&] { return view; }, [&] { return width(u"AllWordTextPicture"); }},
        {u"MainPicture", -1, [&] { return view - 300 * d; }, [&] { return width(u"MainPicture"); }},
        {u"AllWordModePicture", -1, [&] { return textW; }, [&] { return width(u"AllWordModePicture"); }},
        {u"ModeShape", 9, [&] { return view + 30 * d; }, [&] { return width(u"ModeShape", 9); }},
        {u"SenModePicture", -1, [&] { return senW; }, [&] { return width(u"SenModePicture"); }},
        {u"ClickWordModePicture", -1, [&] { return senW; }, [&] { return width(u"ClickWordModePicture"); }},
        {u"WriteWordModePicture", -1, [&] { return senW; }, [&] { return width(u"WriteWordModePicture"); }},
        {u"CurrentWordModePicture", -1, [&] { return senW; }, [&] { return width(u"CurrentWordModePicture"); }},
        {u"BackModePicture", -1, [&] { return senW; }, [&] { return width(u"BackModePicture"); }},
        {u"VideoModePicture", -1, [&] { return W - 15 * d - 3000 * d; }, [&] { return width(u"VideoModePicture"); }},
        {u"Picture8", -1, [&] { return W - 15 * d - 3000 * d - 120 * d; }, [&] { return width(u"Picture8"); }},
        {u"ExitCommand", -1, [&] { return W - width(u"ExitCommand"); }, [&] { return C(u"ExitCommand").Left(); }},
        {u"MiniCommand", -1, [&] { return W - width(u"ExitCommand") - width(u"MaxCommand") - width(u"MiniCommand"); },
         [&] { return C(u"MiniCommand").Left(); }},
        {u"VScrollImage", -1, [&] { return view - width(u"VScrollImage"); }, [&] { return C(u"VScrollImage").Left(); }},
        {u"DownCommand", -1, [&] { return height(u"TextPicture") - height(u"DownCommand"); },
         [&] { return C(u"DownCommand").Top(); }},
        {u"AllWordDownCommand", -1, [&] { return C(u"DownCommand").Top(); },
         [&] { return C(u"AllWordDownCommand").Top(); }},
        {u"Command12", 25, [&] { return textW - width(u"Command12", 25) - 305 * d; },
         [&] { return C(u"Command12", 25).Left(); }},
        {u"Command12", 24, [&] { return textH - 465 * d; }, [&] { return C(u"Command12", 24).Top(); }},
        {u"Label1", 52, [&] { return H - 275 * d; }, [&] { return C(u"Label1", 52).Top(); }},
        {u"Label1", 38, [&] { return textH - 370 * d; }, [&] { return C(u"Label1", 38).Top(); }},
        {u"Image10", 2, [&] { return senW - 625 * d; }, [&] { return C(u"Image10", 2).Left(); }},
        {u"Picture7", 27, [&] { return H - 910 * d; }, [&] { return C(u"Picture7", 27).Top(); }},
        {u"Picture4", -1, [&] { return textH - height(u"Picture4") - 45 * d; }, [&] { return C(u"Picture4").Top(); }},
        {u"Picture13", -1, [&] { return W - width(u"Picture13") - 700 * d; }, [&] { return C(u"Picture13").Left(); }},
        {u"Label1", 112, [&] { return H - C(u"Label1", 112).Top() - 405 * d; }, [&] { return height(u"Label1", 112); }},
        {u"TreeView1", -1, [&] { return H - 400 * d - C(u"TreeView1").Top(); }, [&] { return height(u"TreeView1"); }},
        {u"Picture7", 7, [&] { return W - 2480 * d; }, [&] { return C(u"Picture7", 7).Left(); }},
        {u"Picture7", 7, [&] { return 2390 * d; }, [&] { return width(u"Picture7", 7); }},
        {u"Image5", 0, [&] { return H - height(u"Image5", 0); }, [&] { return C(u"Image5", 0).Top(); }},
        {u"Image14", 0, [&] { return W - width(u"Image14", 0); }, [&] { return C(u"Image14", 0).Left(); }},
        {u"Image9", 1, [&] { return W - width(u"Image9", 1); }, [&] { return C(u"Image9", 1).Left(); }},
    };
    std::vector<std::string> notMade;
    for (const Case& c : cases) {
      const std::string name = platform::ToUtf8(c.name) + "(" + std::to_string(c.index) + ")";
      SCOPED_TRACE(name);
      double expected = 0, actual = 0;
      // Both closures can look up controls, so either may raise the error. It is caught here and
      // the remaining rows still run.
      try {
        expected = c.expected();
        actual = c.actual();
      } catch (const platform::RuntimeError&) {
        notMade.push_back(name);
        continue;
      }
      // The tolerance absorbs rounding: d is a fraction off 96 dpi, and sums taken in a different
      // order may differ in their last bits.
      EXPECT_NEAR(actual, expected, 1e-3);
    }
    // Comparing with an empty list prints all the missing names in one failure.
    EXPECT_EQ(notMade, std::vector<std::string>{}) << "controls that are not there";
    // The text may run as far as MainPicture's width, view - 300 * d, less the left margin of the
    // first label and 60 * d on the right.
    EXPECT_NEAR(w->AllTextMaxWidth, view - 300 * d - C(u"EnglishTextLabel", 0).Left() - 60 * d, 1e-3);
    EXPECT_EQ(w->layout.MiniLabel.Caption(), u"迷你模式");
    // Every row of the maximised layout finds its control.
    EXPECT_EQ(w->layout.skippedRows, std::vector<int>{});
  }
}

// The height that counts is the gap between the lower edge of the work area and that of the
// screen. A bar at the bottom gives 1080 - (0 + 1040) = 40 pixels, one at the top 1080 - (40 +
// 1040) = 0, and the window then takes the full screen height.
TEST_F(MaxLayoutTest, TaskbarHeightComesFromTheWorkArea) {
  struct Case {
    const char* what;
    // The work area is in twips and the taskbar's height in pixels, hence the factor 15 in the
    // cases and in the height check.
    platform::ui::Rect work;
    int taskbar;
  };
  const Case cases[] = {
      {"bottom", {0, 0, 1920 * 15, 1040 * 15}, 40},
      {"top", {0, 40 * 15, 1920 * 15, 1040 * 15}, 0},
      {"left side", {60 * 15, 0, 1860 * 15, 1080 * 15}, 0},
      {"none", {0, 0, 1920 * 15, 1080 * 15}, 0},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The work area changes while the window is open, so the height has to be read anew at each
    // call, not kept from the start.
    host.screen.workArea = c.work;
    EXPECT_EQ(w->layout.GetTaskbarHeight(), c.taskbar);
    w->layout.SetMaxWindow();
    EXPECT_EQ(w->Form1.Height(), host.screen.height - c.taskbar * 15);
  }
}

TEST_F(MaxLayoutTest, TaskbarTooTallForItsProductKeepsTheHeight) {
  Display(120);
  // A display of 1080 pixels cannot hold such a taskbar, so the height set by Display is replaced.
  // The 45000 is 3000 pixels times 15, although a pixel is only 12 twips at this scale.
  host.screen.height = 3000 * 12;
  host.screen.workArea = {0, 0, 1920 * 12, 0};  // 3000 pixels of taskbar: 45000 does not fit
  Start();
  // A height that no layout computes shows whether the maximise wrote a new one.
  w->Form1.setHeight(9000);
  w->layout.SetMaxWindow();
  // Only the step with the product is passed over. The 15 twips added off 96 dpi still go on top
  // of the old height, and the width is still set.
  EXPECT_EQ(w->Form1.Height(), 9000 + 15);
  EXPECT_EQ(w->Form1.Width(), host.screen.width);
}

TEST_F(MaxLayoutTest, TilesAreMadeAtTheFirstMaximiseOnly) {
  Start();
  auto& face = w->layout.FaceImage;
  auto& strip = w->layout.Image6;
  w->layout.SetMaxWindow();
  const double W = w->Form1.Width(), H = w->Form1.Height();
  const int faces = face.Count();
  // More than two elements are needed for the tile before the last to be a real tile and not
  // element 0, the picture of the normal layout.
  ASSERT_GT(faces, 2);
  // The last tile is the first past the edge; the one before is not.
  EXPECT_GT(face[faces - 1].Left(), W);
  EXPECT_LE(face[faces - 2].Left(), W);
  // Neighbouring tiles overlap by 60 twips, so each one starts 60 before the right edge of the one
  // before it.
  EXPECT_EQ(face[1].Left(), face[0].Left() + face[0].Width() - 60);
  EXPECT_TRUE(face[1].Visible());
  EXPECT_FALSE(face[0].Visible());
  const int strips = strip.Count();
  ASSERT_GT(strips, 1);
  Control& lastStrip = strip[strips - 1];
  // The left strip ends 400 twips above the lower edge of the window, whatever number of tiles
  // fills it.
  EXPECT_EQ(lastStrip.Top(), H - 400 - lastStrip.Height());
  auto* right = w->Form1.findArrayAs<platform::ui::Image>(u"Image14");
  ASSERT_NE(right, nullptr);
  EXPECT_GT(right->Count(), 1);
  // The tiles of the right edge are one pixel wide in effect: 15 twips in from the window's edge
  // at 96 dpi.
  EXPECT_EQ((*right)[1].Left(), W - 15);

  // Restored and maximised again: no new tile, the header tiles back in
  // place of the picture, the last strip tile where it was.
  w->layout.NormalCommand_Click();
  EXPECT_TRUE(face[0].Visible());
  EXPECT_FALSE(face[1].Visible());
  // The shift by 7 is a marker. A second maximise that placed the strip tiles again would undo it,
  // while one that leaves them alone keeps it.
  lastStrip.setTop(lastStrip.Top() + 7);
  const double moved = lastStrip.Top();
  w->layout.SetMaxWindow();
  EXPECT_EQ(face.Count(), faces);
  EXPECT_EQ(strip.Count(), strips);
  EXPECT_EQ(lastStrip.Top(), moved);
  EXPECT_TRUE(face[1].Visible());
  EXPECT_FALSE(face[0].Visible());
}

TEST_F(MaxLayoutTest, FramePiecesShowTheirPicturesAndTheTilesCarryThem) {
  // A library without the pictures: bare pieces, tiled all the same.
  Start();
  w->layout.SetMaxWindow();
  for (const FramePiece& piece : kFramePieces) {
    auto* a = w->Form1.findArrayAs<platform::ui::Image>(piece.array);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ((*a)[piece.index].Picture(), u"");
  }
  // Tiling goes by the size of the pieces and not by their pictures, so it happens even when the
  // pictures are empty.
  EXPECT_GT(w->Form1.findArrayAs<platform::ui::Image>(u"Image5")->Count(), 1);

  // Two bytes are enough, since the test asks only which file a piece names and nothing is drawn
  // from it. The restart after it gives a new window that finds the files at its start.
  for (const FramePiece& piece : kFramePieces) WriteBytes(piece.picture, "BM");
  Restart();
  w->layout.SetMaxWindow();
  for (const FramePiece& piece : kFramePieces) {
    SCOPED_TRACE(platform::ToUtf8(piece.picture));
    const auto& a = *w->Form1.findArrayAs<platform::ui::Image>(piece.array);
    EXPECT_EQ(a[piece.index].Picture(), piece.picture);
    // Filled at any scale, as are the tiles, which copy element 0.
    EXPECT_TRUE(a[piece.index].Stretch());
    if (Str(piece.array) == u"Image9") continue;  // three pieces, not tiles
    // The loop takes in element 0 and the tiles made from it, so a tile that lost the picture or
    // the stretch is named by its index.
    for (int i : a.Indexes()) {
      EXPECT_EQ(a[i].Picture(), piece.picture) << "tile " << i;
      EXPECT_TRUE(a[i].Stretch()) << "tile " << i;
    }
  }
}

// The comparison is exact, without a tolerance: a restore has to give back the very same numbers,
// not just close ones.
struct Place {
  double left, top, width, height;
  bool visible;
  bool operator==(const Place&) const = default;
};

// Controls are keyed by their address, so two snapshots can be compared only when they come from
// the same window with no restart between them. The form is added by hand, as its own place counts
// too.
std::map<const Control*, Place> Snapshot(const platform::ui::Form& form) {
  std::map<const Control*, Place> out;
  for (const Control* c : form.AllControls()) out[c] = {c->Left(), c->Top(), c->Width(), c->Height(), c->Visible()};
  out[&form] = {form.Left(), form.Top(), form.Width(), form.Height(), form.Visible()};
  return out;
}

TEST_F(MaxLayoutTest, RestoreGivesBackExactlyTheNormalLayout) {
  std::vector<lesson::testing::Sen> sentences = lesson::testing::Numbered(30);
  // This sentence changes its number of lines between the two layouts, so the restore also has to
  // bring back the word rows and what stands below them.
  sentences[0].english =
      u"A first sentence long enough to need two lines on the sentence screens of the normal "
      u"window, but only one line once the window has been maximised on the display.";
  WriteSentences(sentences);
  for (int dpi : {96, 120}) {
    SCOPED_TRACE(dpi);
    Display(dpi);
    Restart();
    // The first snapshot follows a restore, not the bare start, so that both sides of the
    // comparison were left by the same code.
    w->layout.NormalCommand_Click();
    const auto before = Snapshot(w->Form1);
    w->layout.SetMaxWindow();
    w->layout.NormalCommand_Click();
    const auto after = Snapshot(w->Form1);
    int compared = 0;
    // Only controls of the first snapshot are compared. Tiles made by the maximise appear in the
    // second one alone and are no difference.
    for (const auto& [control, place] : before) {
      const auto it = after.find(control);
      ASSERT_NE(it, after.end());
      ++compared;
      if (it->second == place) continue;
      ADD_FAILURE() << platform::ToUtf8(control->Name()) << "(" << control->Index() << ") " << place.left << ","
                    << place.top << " " << place.width << "x" << place.height << " " << place.visible << " -> "
                    << it->second.left << "," << it->second.top << " " << it->second.width << "x" << it->second.height
                    << " " << it->second.visible;
    }
    // Guards against passing on an almost empty form, where there would be nothing to differ.
    EXPECT_GT(compared, 500);
  }
}

TEST_F(MaxLayoutTest, WordRowsFlowAgainAtTheWiderPanel) {
  WriteSentences(
      {{u"A sentence long enough to wrap once on the normal sentence screen but not on the "
        u"maximised one."}});
  Start();
  w->layout.NormalCommand_Click();
  auto& sen = w->reading.SenWordLabel;
  const int n = w->SenWordCount;
  ASSERT_GT(n, 20);
  // Labels on one line share their top, so the number of distinct tops is the number of lines.
  auto lines = [&] {
    std::set<double> tops;
    for (int i = 1; i <= n; ++i) tops.insert(sen[i].Top());
    return tops.size();
  };
  // Without a wrap in the normal window the check for a single line after the maximise would prove
  // nothing.
  ASSERT_GT(lines(), 1u);
  w->layout.SetMaxWindow();
  EXPECT_EQ(lines(), 1u);
  EXPECT_EQ(w->WordLabelIndex, n);
  // Every copying screen stands where sentence study stands; the link and
  // video rows flow on their own, on one line too.
  for (int i = 1; i <= n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w->drills.ClickWordLabel[i].Left(), sen[i].Left());
    EXPECT_EQ(w->dictation.BackLabel[i].Top(), sen[i].Top());
    EXPECT_EQ(w->drills.OrderLabel[i].Left(), sen[i].Left());
    EXPECT_EQ(w->drills.RecordWordLabel[i].Top(), w->drills.RecordWordLabel[1].Top());
    EXPECT_EQ(w->video.VideoWordLabel[i].Top(), w->video.VideoWordLabel[1].Top());
    // The writing line starts at the left edge of its word.
    EXPECT_EQ(w->dictation.WriteWordLine[i].X1(), sen[i].Left());
  }
  const Control& last = sen[n];
  EXPECT_EQ(w->reading.SenChineseLabel.Top(), last.Top() + last.Height() + 135);
  // The passed mark follows the last word: after it, or under its end when
  // the page has no room for it there.
  const Control& mark = w->screens.P7(35);
  // Either the mark stands 30 after the last word on its right, or its right edge meets the word's
  // right edge and it lies lower.
  const bool after = mark.Left() == last.Left() + last.Width() + 30;
  const bool under = mark.Left() + mark.Width() == last.Left() + last.Width() && mark.Top() > last.Top();
  EXPECT_TRUE(after || under) << mark.Left() << " " << mark.Top();
  // Restored, the row wraps again with the re-flow's own 30 between lines.
  w->layout.NormalCommand_Click();
  ASSERT_GT(lines(), 1u);
  for (int i = 2; i <= n; ++i)
    if (sen[i].Top() != sen[i - 1].Top()) {
      // A label whose top differs from that of the label before it begins a line. It stands 30
      // below that label's lower edge and back at the left of the first word.
      EXPECT_EQ(sen[i].Top(), sen[i - 1].Top() + sen[i - 1].Height() + 30);
      EXPECT_EQ(sen[i].Left(), sen[1].Left());
    }
}

// A label past the limit moves down only if its text ends in a letter. Punctuation and numbers
// stay on their line, even beyond the limit, and the next word begins the new one.
TEST_F(MaxLayoutTest, OnlyAWordEndingInALetterStartsANewLine) {
  WriteSentences({{u"Alpha beta, gamma 42 I go."}});
  Start();
  auto& sen = w->reading.SenWordLabel;
  auto& panel = w->reading.SenModePicture;
  // On a panel this wide the sentence stays on one line, and the right edges measured below are
  // those of the unwrapped row.
  panel.setWidth(100000);
  w->layout.ReflowWordLabels();
  const int n = w->SenWordCount;
  std::vector<double> right(static_cast<size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) right[static_cast<size_t>(i)] = sen[i].Left() + sen[i].Width();
  auto index = [&](const Str& caption) {
    for (int i = 1; i <= n; ++i)
      if (sen[i].Caption() == caption) return i;
    return 0;
  };
  struct Case {
    const char16_t* crossing;  // the label whose right edge passes the limit by one twip
    const char16_t* wraps;     // the first label on the second line
  };
  const Case cases[] = {{u"beta", u"beta"}, {u",", u"gamma"}, {u"42", u"I"}, {u"I", u"I"}, {u"go", u"go"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.crossing));
    // The limit is the panel's width less 300. For a right edge of 2000 the panel becomes 2299
    // wide and the limit 1999, so this label is the first to pass it, by one twip.
    panel.setWidth(right[static_cast<size_t>(index(c.crossing))] - 1 + 300);
    w->layout.ReflowWordLabels();
    const int first = index(c.wraps);
    // Checks both sides of the break: labels before the wrapping one stay on the first line, and
    // that one and those after it stand lower.
    for (int i = 1; i <= n; ++i) EXPECT_EQ(sen[i].Top() > sen[1].Top(), i >= first) << i;
    EXPECT_EQ(sen[first].Left(), sen[1].Left());
  }
}

TEST_F(MaxLayoutTest, HintPopupOfDictationAndRecallStaysInsideTheWindow) {
  WriteSentences({{u"Keep it inside."}});
  Start();
  auto& cue = w->hints.WordCuePicture;
  w->CueWordIndex = 1;
  // Left to itself, the popup stands 3050 to the right of its word's left edge.
  const double natural = w->drills.ClickWordLabel[1].Left() + 3050;
  struct Case {
    int mode;
    double width, left;
  };
  // The popup's right edge may reach 11910: the normal window's width of 12090 less 180.
  const double bound = 12090 - 180;
  // The first popup ends exactly at the bound and keeps its natural place. The second is one twip
  // wider and moves one twip left. In mode 2 the popup is not placed, so it stays at 77 although
  // it is far too wide.
  const Case cases[] = {{4, bound - natural, natural}, {8, bound - natural + 1, natural - 1}, {2, 20000, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    w->ModeIndex = c.mode;
    cue.Move(77, 0, c.width, 600);
    w->layout.ReflowWordLabels();
    EXPECT_DOUBLE_EQ(cue.Left(), c.left);
  }
}

TEST_F(MaxLayoutTest, AnOpenRecallHintPopupFollowsItsWordThroughMaximiseAndRestore) {
  WriteSentences(
      {{u"A sentence long enough to wrap once on the normal sentence screen but not on the "
        u"maximised one."}});
  Start();
  w->ModeIndex = 8;
  w->screens.ModeSelect();
  w->layout.NormalCommand_Click();
  // The full stop is a label of its own and comes last, so the last word is one before it.
  const int k = w->SenWordCount - 1;  // "one", on the second line of the normal window
  const auto& word = w->drills.ClickWordLabel[k];
  ASSERT_EQ(word.Caption(), u"one");
  w->drills.ClickWordLabel_MouseUp(k, 2);
  auto& cue = w->hints.WordCuePicture;
  ASSERT_TRUE(cue.Visible());
  const double normalTop = word.Top();
  // The offsets 3050 and 1045 do not depend on the layout; only the word's own place changes. The
  // check is therefore the same before the maximise, after it and after the restore.
  auto under = [&] {
    EXPECT_DOUBLE_EQ(cue.Left(), word.Left() + 3050);
    EXPECT_DOUBLE_EQ(cue.Top(), word.Top() + word.Height() + 1045);
  };
  under();
  w->layout.SetMaxWindow();
  EXPECT_LT(word.Top(), normalTop);  // the word went up to the first line
  under();
  EXPECT_TRUE(cue.Visible());
  w->layout.NormalCommand_Click();
  EXPECT_DOUBLE_EQ(word.Top(), normalTop);
  under();
}

TEST_F(MaxLayoutTest, TheLinkScreensKindLineStandsAtItsDesignedPlacesInBothLayouts) {
  auto& caption = w->screens.L1(11);
  auto& kind = w->drills.WordKindLabel;
  auto& help = w->drills.RecordHelpIcon;
  // The caption and the kind share one top, and the help icon stands 45 higher.
  auto line = [&](double top) {
    EXPECT_DOUBLE_EQ(caption.Top(), top);
    EXPECT_DOUBLE_EQ(kind.Top(), top);
    EXPECT_DOUBLE_EQ(help.Top(), top - 45);
    EXPECT_DOUBLE_EQ(kind.Left(), caption.Left() + caption.Width());  // the kind follows the caption
  };
  line(6780);  // as built, before any layout has run
  Start();
  w->layout.NormalCommand_Click();
  line(6780);
  w->layout.SetMaxWindow();
  // In the maximised window the line hangs from the panel's lower edge, 365 above it, instead of
  // standing at a fixed top.
  line(w->drills.VoiceModePicture.Height() - 365);
  w->layout.NormalCommand_Click();
  line(6780);
}

TEST_F(MaxLayoutTest, StripIsShortBesideTheVideoTabOfTheNormalWindowOnly) {
  Start();
  // The width is the same for all the cases, so only the course and the window state can make the
  // strip differ. At full length it starts at 20000 - 2390 - 90 = 17520.
  w->Form1.setWidth(20000);
  struct Case {
    int row;  // 3 a video course, 21 an audio course
    const char16_t* state;
    double left, width;
    const char16_t* caption;
  };
  // The short strip has a fixed place, from 10335 to 11115, and a shorter caption. Changing either
  // the state or the kind of course brings back the full strip at the right edge.
  const Case cases[] = {{3, u"0", 10335, 780, u"迷你"},
                        {3, u"1", 20000 - 2390 - 90, 2390, u"迷你模式"},
                        {21, u"0", 20000 - 2390 - 90, 2390, u"迷你模式"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Rows count from 1 and the list of books from 0.
    w->CurrentBook = Str(lesson::BuiltInBooks()[static_cast<size_t>(c.row - 1)].name);
    w->CurrentLesson = 1;
    w->WindowMaxState = c.state;
    w->layout.SetOptionPicture();
    EXPECT_EQ(w->layout.MiniSwitchStrip.Left(), c.left);
    EXPECT_EQ(w->layout.MiniSwitchStrip.Width(), c.width);
    EXPECT_EQ(w->layout.MiniLabel.Caption(), c.caption);
  }
}

}  // namespace
}  // namespace layout::testing
