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

// The dump in the source tree, as the build names it (a compiler launcher may
// give __FILE__ relative to the build folder).
const std::filesystem::path kGolden = TAWEI_LAYOUT_GOLDEN;

// Pairs of siblings meant to lie over one another.
constexpr AllowedOverlap kAllowedOverlaps[] = {
    {"ModeShape(*)", "*", "frames are outlines drawn round or behind other controls; they take no clicks"},
    {"Image5(*)", "*", "frame piece: drawn behind the window's controls"},
    {"Image6(*)", "*", "frame piece: drawn behind the window's controls"},
    {"Image8(*)", "*", "frame piece: drawn behind the window's controls"},
    {"Image9(*)", "*", "frame piece: drawn behind the window's controls"},
    {"Image14(*)", "*", "frame piece: drawn behind the window's controls"},
    {"FaceImage(*)", "*", "title picture: the title buttons and the strip lie on it"},
    // The tab captions: Label1 15, 17, 18, 21, 22, 40, 44, 47 and 54.
    {"TabImage(*)", "Label1(1[578])", "a tab's caption lies on its tab"},
    {"TabImage(*)", "Label1(2[12])", "a tab's caption lies on its tab"},
    {"TabImage(*)", "Label1(4[047])", "a tab's caption lies on its tab"},
    {"TabImage(*)", "Label1(54)", "a tab's caption lies on its tab"},
    {"TabImage(*)", "IconImage(16)", "the active-tab marker lies over the active tab"},
    {"Label1(1[578])", "IconImage(16)", "a tab's caption lies on the active-tab marker"},
    {"Label1(2[12])", "IconImage(16)", "a tab's caption lies on the active-tab marker"},
    {"Label1(4[047])", "IconImage(16)", "a tab's caption lies on the active-tab marker"},
    {"Label1(54)", "IconImage(16)", "a tab's caption lies on the active-tab marker"},
    {"Label1(50)", "Image10(8)", "the video gear lies on the caption-less strip across the video area"},
    {"WriteSetLabel", "Image10(3)", "\"设置\" (Left 8265) and the gear (8475) share the top right; both open one menu"},
    {"TabImage([47])", "TabImage([47])", "the dictation tabs share one place; all show until a dictation screen picks one"},
    {"TabImage([47])", "TabImage(11)", "the dictation tabs share one place; all show until a dictation screen picks one"},
    // The mini-window strip ends 90 from the window's edge (975 for a video
    // lesson in the normal window): the title buttons stand over its end.
    {"Picture7(7)", "MiniCommand", "the title buttons stand over the strip's end"},
    {"Picture7(7)", "MaxCommand", "the title buttons stand over the strip's end"},
    {"Picture7(7)", "NormalCommand", "the title buttons stand over the strip's end"},
    {"Picture7(7)", "ExitCommand", "the title buttons stand over the strip's end"},
    {"VideoModePicture", "Label1(112)", "the video screen, 9075 wide from Left 3000, covers the divider while it shows"},
    {"AllVoiceImage(*)", "AllWordTextLabel(*)",
     "the speaker picture spans 30 to 975 and a row's words start at 510: its blank right part lies under them"},
    {"EnglishTextLabel(*)", "Text2(*)", "a masking row's text box lies over its English label, 30 wider"},
    {"ChineseTextLabel(*)", "ChinesePointLabel(*)", "a Chinese line's backdrop reaches 45 above and below it"},
    {"AllChineseCheckImage", "AllChineseCheckLabel", "the caption's leading spaces hold the check picture"},
    {"IconImage(9)", "IconImage(10)", "plain scroll bar: the bottom piece lies on the long one"},
    {"IconImage(12)", "IconImage(11)", "plain scroll bar: the bottom piece lies on the long one"},
    {"VScrollImage", "*Command", "the scroll buttons lie on their track"},
    {"VScrollImage", "MoveImage", "the thumb lies on its track"},
    {"AllWordVScrollImage", "AllWord*Command", "the scroll buttons lie on their track"},
    {"AllWordVScrollImage", "AllWordMoveImage", "the thumb lies on its track"},
    {"Label1(13[023])", "Label1(134)", "a column caption on the key-word list's header band"},
    {"Label1(141)", "Label1(134)", "a column caption on the key-word list's header band"},
    {"Label3(*)", "Label3(*)", "each segment of the sentence strip starts 15 before the one before it ends"},
    {"SenNoteText", "NoneNotePicture", "without a note its placeholder lies over the empty note box"},
    {"VoiceModeCommand(0)", "VoiceModeCommand(2)", "the lesson-end button stands in the next-word button's place"},
    {"VoiceModeCommand(1)", "Command7(4)", "at the first key word the substitute covers the previous-word button"},
    {"Command1", "Command6", "the lesson-end button stands in the next-word button's place"},
    {"WriteCommand(8)", "WriteSetLabel", "normal layout: \"设置\" at Left 8265 starts 90 inside the reset button's right end"},
    {"WriteSenEnglishLabel", "RichTextBox2", "free spelling's answer box lies over the sentence, 60 wider"},
    {"WriteWordText", "WriteWordLabel(*)", "the answer box lies over the blank being typed"},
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
    {"VScrollImage", "scroll track, 21000 high: its view clips it"},
    {"AllWordVScrollImage", "scroll track, 21000 high: its view clips it"},
    {"IconImage(9)", "plain scroll bar's long piece, 21000 high: its view clips it"},
    {"IconImage(12)", "plain scroll bar's long piece, 21000 high: its view clips it"},
    {"Combo1", "key sink parked left of its view: it takes the focus unseen"},
    {"Combo2", "key sink parked left of its view: it takes the focus unseen"},
    // Free spelling's panel is 6990 high, 75 less than the others, while its
    // foot row keeps their Top 6780: it clips the line's last empty twips.
    {"Label1(14)", "free spelling's key line: its panel clips its last twips"},
    {"Label1(155)", "free spelling's \"更多\": its panel clips its last twips"},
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
