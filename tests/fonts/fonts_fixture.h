#pragma once
// The program started on the simulated host with a lesson of the test's own
// (and a small dictionary), so that every text has its base font and the
// word pools exist; the font items are clicked as the learner clicks them.
#include <map>
#include <vector>

#include "../app/app_fixture.h"
#include "../lesson/open_fixture.h"

namespace fonts::testing {

using lesson::testing::Sen;
using platform::Str;
using platform::ui::Control;
using platform::ui::Label;

class FontsFixture : public app::testing::AppFixture {
 protected:
  static constexpr int kRow = 21;  // an audio course

  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteData(u"\\lib.dll", u"$cat[kæt]n. 猫$dog[dɒg]n. 狗$go[gəʊ]v. 去$");
  }
  // Writes lesson n of the course (of the audio course unless `row` names
  // another) with its media.
  void Lesson(int n, const std::vector<Sen>& sentences, int row = kRow) {
    const Str course = lesson::testing::RowName(row);
    WriteData(lesson::LessonFilePath(course, n), lesson::testing::LessonOf(sentences));
    for (const auto& path : {lesson::LessonMediaPath(course, n), lesson::InstalledTestPath(course, n)}) {
      if (!path) continue;
      WriteBytes(*path, "media");
      host.setMediaLength(*path, 600);
    }
  }
  // Starts the program on lesson n at the display's dpi, with the settings
  // fields the test gives.
  void StartOn(int n, int dpi = 96, int row = kRow, const std::map<int, Str>& fields = {}) {
    host.screen.dpi = dpi;
    WriteData(kSettings, app::testing::SettingsWith(fields, Node(row, n)));
    Restart();
    AfterTheWindowShows();
  }
  // Opens lesson n as the course tree does.
  void Open(int n) {
    w->LessonNodeIndex = *lesson::LessonToNode(lesson::testing::RowName(kRow), n);
    w->lessons.GetNodeLesson();
    w->SavedSenIndex = 1;
    w->lessons.OpenLesson();
  }

  platform::ui::Menu& Item(const Str& name) { return w->menuWindow.Item(name); }
  // A click on an enabled item; a disabled one cannot be clicked.
  void Click(const Str& name) {
    platform::ui::Menu& m = Item(name);
    ASSERT_TRUE(m.Enabled()) << platform::ToUtf8(name);
    m.RaiseClick();
  }
  void Click(const Str& name, int times) {
    for (int k = 0; k < times; ++k) Click(name);
  }
  double Size(const Control& c) const { return c.font().size; }
  Label& L1(int i) { return w->screens.L1(i); }

  // Every font size of the main window, by control (array elements
  // included): what a step changed is the difference of two of these.
  std::map<const Control*, double> Sizes() const {
    std::map<const Control*, double> out;
    for (const Control* c : w->Form1.AllControls()) out[c] = c->font().size;
    return out;
  }
  static std::vector<const Control*> Changed(const std::map<const Control*, double>& before,
                                              const std::map<const Control*, double>& after) {
    std::vector<const Control*> out;
    for (const auto& [c, size] : after) {
      auto it = before.find(c);
      if (it != before.end() && it->second != size) out.push_back(c);
    }
    return out;
  }
};

}  // namespace fonts::testing
