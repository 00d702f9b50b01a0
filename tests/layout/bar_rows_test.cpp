// The study screens' button bars on the simulated host: a stand-in button
// shares its partner's place and, at the last sentence, the lesson-end
// button is the one in front, so the learner's click reaches it, in both
// layouts.
#include <algorithm>

#include "../app/app_fixture.h"
#include "layout/rows.h"

namespace layout::testing {
namespace {

class BarRowsTest : public app::testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteLesson(1, 1, 5);
  }
  platform::ui::Control& C(const Ref& r) { return Resolve(*w, r); }
};

// Position among the siblings, front first.
long FrontIndex(const platform::ui::Control& c) {
  const auto& siblings = c.Parent()->Children();
  return std::find(siblings.begin(), siblings.end(), &c) - siblings.begin();
}

TEST_F(BarRowsTest, LessonEndButtonsStandInFrontOfTheNextButtonsAtTheLastSentence) {
  Start();
  while (w->lessons.SenNextCommand_Click(), w->reading.SenNextCommand.Enabled()) {
  }
  const struct {
    Ref front, behind;
  } kPairs[] = {
      {{u"SenBegainCommand"}, {u"SenNextCommand"}},
      {{u"WriteModeCommand", 3}, {u"WriteSenNextCommand"}},
      {{u"OrderModeCommand", 0}, {u"OrderModeCommand", 2}},
      {{u"BackModeCommand", 0}, {u"BackModeCommand", 2}},
  };
  for (bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "max" : "normal");
    if (maximised) w->layout.SetMaxWindow();
    for (const auto& p : kPairs) {
      SCOPED_TRACE(platform::ToUtf8(p.front.name));
      const platform::ui::Control &front = C(p.front), &behind = C(p.behind);
      ASSERT_EQ(front.Parent(), behind.Parent());
      EXPECT_EQ(front.rect(), behind.rect());
      EXPECT_GT(front.Width(), 0);
      EXPECT_TRUE(front.Visible());
      EXPECT_LT(FrontIndex(front), FrontIndex(behind));
    }
  }
}

}  // namespace
}  // namespace layout::testing
