// The start shows its first screen before it lays out the long views of the
// screens that screen hides (the whole text with its key-word list, the
// masking rows), which it does once the window has shown. The first screen
// is whole without them, and a learner who reaches those views at once, by
// a tab, the layout buttons or the exit's save, finds them as after a start
// that had already laid them out.
#include <algorithm>
#include <sstream>

#include "../layout/shown_controls.h"
#include "app_fixture.h"

namespace app::testing {
namespace {

using lesson::testing::Sen;
using platform::ui::Control;

constexpr int kRow = 21;  // an audio course
constexpr int kSentences = 30;

// Every shown control of the main window with its place, size, text and
// colours: what the learner sees, one line each; but for those `skip` names.
std::string Seen(const MainWindow& w, std::initializer_list<const char*> skip = {}) {
  std::ostringstream out;
  for (const layout::testing::Shown& s : layout::testing::ShownControls(w.Form1)) {
    if (std::any_of(skip.begin(), skip.end(), [&](const char* name) { return s.name == name; })) continue;
    const Control& c = *s.control;
    out << s.name << " " << layout::testing::Twips(s.left) << "," << layout::testing::Twips(s.top) << " "
        << layout::testing::Twips(s.width) << "x" << layout::testing::Twips(s.height) << " [" << platform::ToUtf8(c.Caption())
        << "] " << c.ForeColor() << "/" << c.BackColor() << "\n";
  }
  return out.str();
}

class HeldViewsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    // Key words for the list, sentences and translations long enough to
    // wrap, a note and a key sentence, over several views' height.
    std::vector<Sen> sentences;
    for (int k = 1; k <= kSentences; ++k) {
      Str english = u"The *quick fox number " + platform::rt::CStr(k) + u" jumps over the lazy dog";
      if (k % 3 == 0) english += u" and runs far away into the deep dark forest where nobody can *find it again";
      Str chinese = u"第" + platform::rt::CStr(k) + u"句";
      if (k % 4 == 0) chinese += u"，还有很长很长的中文内容，长得要在遮挡练习的宽度里换到下一行才能放得下";
      sentences.push_back(Sen(english, chinese, platform::rt::CStr(k), platform::rt::CStr(k + 1),
                              k % 5 == 0 ? u"note" : u"", u"", k == 7 ? u"@#" : u""));
    }
    const Str course = lesson::testing::RowName(kRow);
    WriteData(lesson::LessonFilePath(course, 2), lesson::testing::LessonOf(sentences));
    WriteBytes(*lesson::LessonMediaPath(course, 2), "media");
    host.setMediaLength(*lesson::LessonMediaPath(course, 2), 600);
    WriteData(u"\\lib.dll", u"{\\rtf1 $quick[kw]adj. 快的$find[faind]v. 找到$}");
  }
  // A start on `screen` at sentence 12 of the long lesson, with the masking
  // drill's sub-mode `pointMode` (1 Chinese, 2 English, 3 both covered).
  void StartOn(int screen, int pointMode = 1) {
    WriteData(kSettings, SettingsWith({{2, u"12"}, {3, platform::rt::CStr(screen)}, {8, platform::rt::CStr(pointMode)}},
                                      Node(kRow, 2)));
    Restart();
  }
};

TEST_F(HeldViewsTest, TheFirstScreenIsWholeBeforeTheHeldViewsAreLaidOut) {
  for (int screen = 1; screen <= 12; ++screen) {
    SCOPED_TRACE(screen);
    StartOn(screen);
    // The start's own window step runs before the first paint; what waits
    // for the window to show must change nothing the learner sees.
    host.advance(w->startup.WinTimer.Interval());
    const std::string first = Seen(*w);
    AfterTheWindowShows();
    EXPECT_EQ(Seen(*w), first);
  }
}

TEST_F(HeldViewsTest, AViewReachedAtOnceIsLaidOutAsAfterTheWindowShowed) {
  struct Case {
    const char* what;
    int start;
    std::function<void(MainWindow&)> reach;
    int pointMode = 1;
  };
  const Case cases[] = {
      {"the whole text's tab", 2, [](MainWindow& w) { w.screens.TabImage_Click(1); }},
      {"the masking tab", 2, [](MainWindow& w) { w.screens.TabImage_Click(3); }},
      {"the masking tab from the whole text", 1, [](MainWindow& w) { w.screens.TabImage_Click(3); }},
      {"the masking tab, its English covered", 2, [](MainWindow& w) { w.screens.TabImage_Click(3); }, 2},
      {"the whole text's tab from free spelling", 7, [](MainWindow& w) { w.screens.TabImage_Click(1); }},
      {"the maximise button, then the whole text",
       2,
       [](MainWindow& w) {
         w.layout.MaxCommand.RaiseClick();
         w.screens.TabImage_Click(1);
       }},
      {"the next sentence, then the masking tab",
       2,
       [](MainWindow& w) {
         w.lessons.SenNextCommand_Click();
         w.screens.TabImage_Click(3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOn(c.start, c.pointMode);
    AfterTheWindowShows();
    c.reach(*w);
    const std::string laidOut = Seen(*w);
    StartOn(c.start, c.pointMode);
    c.reach(*w);
    EXPECT_EQ(Seen(*w), laidOut);
  }
  // The views are laid out indeed: the last sentence lies far below the
  // first in both.
  EXPECT_GT(w->drills.EnglishTextLabel[kSentences].Top(), w->drills.EnglishTextLabel[1].Top() + 5000);
  EXPECT_GT(w->reading.AllChineseLabel[kSentences].Top(), w->reading.AllChineseLabel[1].Top() + 5000);
  EXPECT_GT(w->words.WordRowCount, 0);
}

// Reached at once, a held view is as the normal layout lays it out: the
// restore button (which lays out every screen again) then changes nothing
// the learner sees but the first sentence's speakers and number, which the
// start places on purpose.
TEST_F(HeldViewsTest, AViewReachedAtOnceIsAsTheNormalLayoutLaysItOut) {
  const auto seen = [this] { return Seen(*w, {"AllVoiceImage(1)", "HornImage(1)", "SenNumLabel(1)"}); };
  for (int pointMode : {1, 2, 3}) {
    for (int screen : {1, 3}) {
      SCOPED_TRACE(std::to_string(screen) + " " + std::to_string(pointMode));
      StartOn(2, pointMode);
      w->screens.TabImage_Click(screen);
      const std::string atOnce = seen();
      w->layout.NormalCommand_Click();
      EXPECT_EQ(seen(), atOnce);
    }
  }
}

// The exit saves the masking view's scroll place: a learner who closes the
// window at once saves the one the laid-out view has.
TEST_F(HeldViewsTest, AnExitAtOnceSavesTheMaskingViewsPlace) {
  StartOn(2);
  AfterTheWindowShows();
  w->startup.ExitCommand_Click();
  const Str laidOut = SavedText();
  StartOn(2);
  w->startup.ExitCommand_Click();
  EXPECT_EQ(SavedText(), laidOut);
  const SeparatorPositions pos = FindSeparators(laidOut);
  EXPECT_LT(ReadNumber(*CutField(laidOut, pos, 4)), 0) << "sentence 12 scrolls the view";
}

}  // namespace
}  // namespace app::testing
