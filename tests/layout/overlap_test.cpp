// Controls that share a row must not lie over one another: a click meant
// for one would land on the other. Checked on the simulated host in both
// layouts at 96 and 120 dpi, for the foot of sentence study, where the
// sentence counter and the "中文" switch meet below the frame.
#include <algorithm>
#include <string>
#include <vector>

#include "../app/app_fixture.h"
#include "layout/rows.h"
#include "shown_controls.h"

namespace layout::testing {
namespace {

using platform::ui::Control;

class OverlapTest : public app::testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
  }
};

bool Overlap(const Control& a, const Control& b) {
  return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() && a.Top() < b.Top() + b.Height() &&
         b.Top() < a.Top() + a.Height();
}

// The shown controls of a panel that lie wholly below `top`, each with some
// area (an empty label takes no clicks).
std::vector<const Control*> RowBelow(const platform::ui::PictureBox& panel, double top) {
  std::vector<const Control*> row;
  for (const Control* c : panel.Children())
    if (c->Visible() && c->Top() >= top && c->Width() > 0 && c->Height() > 0) row.push_back(c);
  return row;
}

TEST_F(OverlapTest, FootOfSentenceStudyHasNoOverlapInEitherLayout) {
  // A short lesson and one whose counter reads "120 / 120", the widest
  // counter seen here.
  struct Lesson {
    int sentences;
    int shown;
  };
  for (const Lesson lesson : {Lesson{5, 1}, Lesson{120, 120}}) {
    WriteLesson(1, 1, lesson.sentences);
    for (int dpi : {96, 120}) {
      for (bool max : {false, true}) {
        SCOPED_TRACE(std::to_string(lesson.sentences) + " sentences, " + std::to_string(dpi) + " dpi, " +
                     (max ? "maximised" : "normal"));
        host.screen.dpi = dpi;
        Restart();
        w->ModeIndex = 2;
        w->screens.ModeSelect();
        if (max) w->layout.SetMaxWindow();
        w->CurrentSenIndex = lesson.shown;
        w->lessons.ShowSentence();
        const platform::ui::PictureBox& panel = w->reading.SenModePicture;
        const Control& frame = w->screens.ModeShape[3];
        const std::vector<const Control*> row = RowBelow(panel, frame.Top() + frame.Height());
        // The row holds at least the tip line, the switch's caption and the
        // counter. (The switch's picture has no size of its own here.)
        for (const Control* c : {static_cast<const Control*>(&w->screens.L1(9)),
                                 static_cast<const Control*>(&w->reading.SenShowChineseLabel),
                                 static_cast<const Control*>(&w->screens.L1(38))})
          EXPECT_NE(std::find(row.begin(), row.end(), c), row.end()) << NameOf(*c) << " not in the row";
        for (size_t i = 0; i < row.size(); ++i) {
          EXPECT_GE(row[i]->Left(), 0) << NameOf(*row[i]);
          EXPECT_LE(row[i]->Left() + row[i]->Width(), panel.Width()) << NameOf(*row[i]);
          for (size_t j = i + 1; j < row.size(); ++j)
            EXPECT_FALSE(Overlap(*row[i], *row[j])) << NameOf(*row[i]) << " over " << NameOf(*row[j]);
        }
      }
    }
  }
}

}  // namespace
}  // namespace layout::testing
