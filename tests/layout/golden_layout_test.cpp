// Every shown control of the window on each of the eleven screens, in the
// normal and the maximised layout, at 96 and 120 dpi, against a stored dump:
// a placement that moves shows up as the lines that differ. The same walk
// checks that no two siblings lie over one another and that none runs past
// its container, but for the cases listed below with their reasons.
//
// UPDATE_GOLDEN=1 writes the dump afresh (then read its diff before
// committing it).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../app/app_fixture.h"
#include "shown_controls.h"

namespace layout::testing {
namespace {

const std::filesystem::path kGolden = std::filesystem::path(__FILE__).parent_path() / "golden" / "screens.txt";

// Pairs of siblings meant to lie over one another.
constexpr AllowedOverlap kAllowedOverlaps[] = {
    {"ModeShape(*)", "*", "frames are outlines drawn round or behind other controls; they take no clicks"},
    {"Image5(*)", "*", "frame piece: drawn behind the window's controls"},
    {"Image6(*)", "*", "frame piece: drawn behind the window's controls"},
    {"Image8(*)", "*", "frame piece: drawn behind the window's controls"},
    {"Image9(*)", "*", "frame piece: drawn behind the window's controls"},
    {"Image14(*)", "*", "frame piece: drawn behind the window's controls"},
    {"FaceImage(*)", "*", "title picture: the title buttons and the strip lie on it"},
    {"TabImage(*)", "Label1(*)", "a tab's caption lies on its own picture"},
    {"TabImage(*)", "IconImage(*)", "the active-tab marker lies over the active tab"},
    {"Label1(*)", "IconImage(*)", "a label on its own picture"},
    {"Label1(*)", "Image10(*)", "a label on its own picture"},
    {"WriteSetLabel", "Image10(*)", "a label on its own picture"},
    // Not yet examined one by one: each is reported as open.
    {"TabImage(*)", "*ModePicture", "open: the tab strip reaches into the screen panels"},
    {"TabImage(*)", "Picture6", "open: the tab strip reaches into Picture6"},
    {"TabImage(*)", "TabImage(*)", "open: tabs that share a place shown together"},
    {"TreeView1", "TabImage(*)", "open: the course tree reaches under the tab strip"},
    {"Picture7(*)", "*Command", "open: a small panel over the title buttons"},
    {"AllVoiceImage(*)", "AllWordTextLabel(*)", "open: key-word list row"},
    {"ChineseTextLabel(*)", "ChinesePointLabel(*)", "open: whole-text Chinese lines"},
    {"EnglishTextLabel(*)", "Text2(*)", "open: whole-text lines and their boxes"},
    {"IconImage(*)", "IconImage(*)", "open"},
    {"IconImage(*)", "Text1(*)", "open"},
    {"Label1(*)", "Label1(*)", "open"},
    {"Label3(*)", "Label3(*)", "open"},
    {"SenNoteText", "NoneNotePicture", "open"},
    {"TextPicture", "TextModeHintLabel", "open"},
    {"VideoModePicture", "Label1(*)", "open"},
    {"VoiceModeCommand(*)", "Command7(*)", "open"},
    {"VoiceModeCommand(*)", "VoiceModeCommand(*)", "open"},
    {"WriteCommand(*)", "WriteSetLabel", "open"},
    {"WriteSenEnglishLabel", "RichTextBox2", "open"},
    {"WriteWordText", "WriteWordLabel(*)", "open"},
};

// Controls meant to reach past their container.
constexpr AllowedOutside kAllowedOutside[] = {
    {"Image5(*)", "frame piece: the window's edge clips it"},
    {"Image8(*)", "frame piece: the window's edge clips it"},
    {"Image14(*)", "frame piece: the window's edge clips it"},
    {"FaceImage(*)", "title picture: the window's edge clips it"},
    {"WidthPicture", "the progress bar's fill slides in from the left; its bar clips it"},
    {"VideoWordLabel(*)", "content scrolled inside its view, which clips it"},
    {"WordListPicture", "content scrolled inside its view, which clips it"},
    {"Label1(134)", "content scrolled inside its view, which clips it"},
    // Not yet examined: each is reported as open.
    {"Combo1", "open"},
    {"Combo2", "open"},
    {"Command12(*)", "open"},
    {"IconImage(*)", "open: the cloze screen's icons"},
    {"Label1(14)", "open"},
    {"Label1(155)", "open"},
};

class GoldenLayoutTest : public app::testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteLesson(1, 1, 5);
  }
  // A 1920 × 1080 pixel display with a 40 pixel taskbar, at `dpi`.
  void Display(int dpi) {
    const double tpp = 1440.0 / dpi;
    host.screen = {1920 * tpp, 1080 * tpp, tpp, tpp, dpi, {0, 0, 1920 * tpp, 1040 * tpp}};
  }
  // The learner's click on the tab of `screen`; a dictation screen is
  // reached through the dictation style that leads to it.
  void GoTo(int screen) {
    if (screen == 4) w->WriteMode = 2;
    if (screen == 7) w->WriteMode = 1;
    if (screen == 11) w->WriteMode = 5;
    w->screens.TabImage_Click(screen);
  }
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of one side missing from the other, "-" expected, "+" actual,
// at most `limit` of each.
std::string Diff(const std::string& expected, const std::string& actual, size_t limit = 40) {
  const std::vector<std::string> e = Lines(expected), a = Lines(actual);
  const std::multiset<std::string> es(e.begin(), e.end()), as(a.begin(), a.end());
  std::string out;
  size_t minus = 0, plus = 0;
  for (const std::string& l : e)
    if (!as.contains(l) && minus++ < limit) out += "- " + l + "\n";
  for (const std::string& l : a)
    if (!es.contains(l) && plus++ < limit) out += "+ " + l + "\n";
  return out + std::to_string(minus) + " line(s) gone, " + std::to_string(plus) + " new\n";
}

TEST_F(GoldenLayoutTest, EveryScreenMatchesTheDumpWithoutOverlapsOrStrays) {
  std::string dump;
  for (int dpi : {96, 120}) {
    Display(dpi);
    Restart();
    for (const char* layout : {"normal", "max"}) {
      if (std::string(layout) == "max") w->layout.MaxCommand.RaiseClick();
      for (int screen = 1; screen <= 11; ++screen) {
        GoTo(screen);
        const std::string where =
            "screen " + std::to_string(screen) + " " + layout + " " + std::to_string(dpi) + " dpi";
        SCOPED_TRACE(where);
        ASSERT_EQ(w->ModeIndex, screen);
        const std::vector<Shown> shown = ShownControls(w->Form1);
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "%02d %s %d ", screen, layout, dpi);
        for (const Shown& s : shown)
          dump += prefix + s.name + " " + Twips(s.left) + " " + Twips(s.top) + " " + Twips(s.width) + " " +
                  Twips(s.height) + "\n";
        for (const std::string& o : Overlaps(shown, kAllowedOverlaps)) ADD_FAILURE() << o;
        for (const std::string& o : Outside(shown, kAllowedOutside)) ADD_FAILURE() << o;
      }
    }
  }
  if (std::getenv("UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(kGolden.parent_path());
    std::ofstream(kGolden, std::ios::binary) << dump;
    GTEST_SKIP() << "wrote " << kGolden;
  }
  const std::string expected = ReadAll(kGolden);
  EXPECT_TRUE(expected == dump) << "the shown controls differ from " << kGolden << ":\n" << Diff(expected, dump);
}

}  // namespace
}  // namespace layout::testing
