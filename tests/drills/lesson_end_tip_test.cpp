// The last-sentence tip on the lesson-end buttons of the recall and
// word-sentence link screens: shown on the hover, gone after 1.5 s, held
// while the pointer rests on it, put away by the next move over the panel.
#include "drills_fixture.h"

namespace drills::testing {
namespace {

class LessonEndTipTest : public DrillsFixture {
 protected:
  // A one-sentence lesson with one key word: every lesson-end button shows.
  void OpenOn(int mode) {
    Write(1, {Sen(u"A *big ball.")});
    w->ModeIndex = mode;
    Open(1);
    w->screens.ModeSelect();
  }
  platform::ui::PictureBox& tip() { return w->screens.LastSenTip(); }
  bool counting() { return w->dictation.Timer25[7].Enabled(); }
  void MoveOver(platform::ui::Control& c) { host.mouseMove(c, 0, 0, 30, 30); }
};

struct Screen {
  const char* name;
  int mode;
  platform::ui::Control& (*button)(Drills&);
  platform::ui::Control& (*panel)(Drills&);
};

const Screen kScreens[] = {
    {"recall", 8, [](Drills& d) -> platform::ui::Control& { return d.WordBegainCommand; },
     [](Drills& d) -> platform::ui::Control& { return d.ClickWordModePicture; }},
    {"word-sentence link", 6, [](Drills& d) -> platform::ui::Control& { return d.VoiceModeCommand[0]; },
     [](Drills& d) -> platform::ui::Control& { return d.VoiceModePicture; }},
};

TEST_F(LessonEndTipTest, TheLessonEndButtonShowsTheTipForOneAndAHalfSecondsOrWhileItIsHeld) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    OpenOn(s.mode);
    host.advance(2000);
    ASSERT_FALSE(tip().Visible());

    MoveOver(s.button(dr()));
    EXPECT_TRUE(tip().Visible());
    EXPECT_TRUE(counting());
    MoveOver(s.panel(dr()));  // counting down: the panel leaves it to its timer
    EXPECT_TRUE(tip().Visible());
    host.advance(1500);
    EXPECT_FALSE(tip().Visible());

    // Held by the pointer on its text, it stays past the 1.5 s and goes at
    // the next move over the panel.
    MoveOver(s.button(dr()));
    w->tips.Label1_MouseMove(127);
    host.advance(3000);
    EXPECT_TRUE(tip().Visible());
    MoveOver(s.panel(dr()));
    EXPECT_FALSE(tip().Visible());
  }
}

TEST_F(LessonEndTipTest, TheLinkScreensOtherButtonsShowNothing) {
  OpenOn(6);
  host.advance(2000);
  for (int i : {1, 2, 4, 6}) {
    SCOPED_TRACE(i);
    MoveOver(dr().VoiceModeCommand[i]);
    EXPECT_FALSE(tip().Visible());
  }
}

}  // namespace
}  // namespace drills::testing
