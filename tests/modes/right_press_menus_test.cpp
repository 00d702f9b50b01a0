// Every place a right press opens a settings or speed menu, pressed at a
// point of its own away from its corner: the menu opens at the pointer
// (no point of its own is given), except the cloze's hint menu, which opens
// under its button or box.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/screen_numbers.h"
#include "screens_fixture.h"

namespace modes::testing {
namespace {

namespace screen = app::screen;
using platform::ui::Control;

struct Place {
  int mode;
  const char16_t* control;
  int index;  // -1 outside an array
  const char16_t* menu;
};

constexpr Place kAtThePointer[] = {
    {screen::kWholeText, u"AllWordMainPicture", -1, u"AllModeSet"},
    {screen::kWholeText, u"AllWordTextPicture", -1, u"AllModeSet"},
    {screen::kWholeText, u"AllVoiceImage", 1, u"RightMenu"},
    {screen::kSentenceStudy, u"SenModePicture", -1, u"SenModeSet"},
    {screen::kSentenceStudy, u"SenPlayCommand", -1, u"RightMenu"},
    {screen::kMasking, u"TextPicture", -1, u"Yl"},
    {screen::kMasking, u"MainPicture", -1, u"Yl"},
    {screen::kMasking, u"HornImage", 1, u"RightMenu"},
    {screen::kWordOrder, u"WriteWordModePicture", -1, u"WriteSet"},
    {screen::kWordOrder, u"WriteCommand", 3, u"RightMenu"},
    {screen::kWordLink, u"VoiceModePicture", -1, u"RecordSet"},
    {screen::kSentenceStudy, u"VoiceModeCommand", 3, u"RightMenu"},  // "标准读音"
    {screen::kFreeSpelling, u"WriteModePicture", -1, u"PenModeSet"},
    {screen::kFreeSpelling, u"WriteText", -1, u"PenModeSet"},
    {screen::kFreeSpelling, u"WriteModeCommand", 0, u"RightMenu"},
    {screen::kRecall, u"ClickWordModePicture", -1, u"ClickSet"},
    {screen::kRecall, u"ClickWordModeCommand", 0, u"RightMenu"},
    {screen::kCloze, u"CurrentWordModePicture", -1, u"CurrentWordModeSet"},
    {screen::kCloze, u"Command8", -1, u"RightMenu"},
    {screen::kOrdering, u"OrderModePicture", -1, u"OrderSet"},
    {screen::kOrdering, u"OrderModeCommand", 3, u"RightMenu"},
    {screen::kReverse, u"BackModePicture", -1, u"BackSet"},
    {screen::kReverse, u"Picture7", 3, u"BackSet"},  // BackInputBox
    {screen::kReverse, u"BackModeCommand", 3, u"RightMenu"},
    {screen::kMini, u"MiniModePicture", -1, u"MiniSet"},
    {screen::kMini, u"MiniEnglishTextLabel", -1, u"MiniSet"},
    {screen::kMini, u"Text3", -1, u"MiniSet"},
    {screen::kMini, u"Image15", -1, u"MiniSet"},
    {screen::kMini, u"IconImage", 17, u"MiniSet"},  // MiniMenuIcon
};

class RightPressMenusTest : public ScreensFixture {
 protected:
  // A lesson with key words: the word screens show their read buttons.
  void OpenKeyWordLesson() {
    Write(1, {{u"The *cat sat here."}, {u"A *dog ran home."}, {u"We *met."}}, kAudioRow);
    w->ModeIndex = screen::kSentenceStudy;
    Open(1, 1, kAudioRow);
  }
  void Enter(int mode) {
    if (mode == screen::kMini) {
      if (w->ModeIndex == screen::kMini) return;
      w->reading.MiniLabel_MouseDown();
      w->reading.MiniLabel_MouseUp();
    } else {
      if (w->ModeIndex == screen::kMini) {
        w->reading.MiniLabel_MouseDown();
        w->reading.MiniLabel_MouseUp();
      }
      if (mode == screen::kWordOrder || mode == screen::kFreeSpelling || mode == screen::kReverse)
        w->WriteMode = mode == screen::kWordOrder ? 2 : mode == screen::kFreeSpelling ? 1 : 5;
      sc().TabImage_Click(mode);
    }
    host.advance(50);
    ASSERT_EQ(w->ModeIndex, mode);
  }
  Control* Find(const char16_t* name, int index) {
    if (index < 0) return w->Form1.find(name);
    platform::ui::ControlArrayBase* a = w->Form1.findArray(name);
    return a != nullptr && a->Exists(index) ? &a->at(index) : nullptr;
  }
  static std::string Named(const Place& p) {
    return platform::ToUtf8(p.control) + (p.index >= 0 ? "(" + std::to_string(p.index) + ")" : "");
  }
  // The place pressed on its screen, with the right button or clicked with
  // the left, well inside and far from its own top left corner: a point of
  // its own given as the window's would land far from the pointer.
  void ExpectMenuAtThePointer(const Place& p, bool right) {
    SCOPED_TRACE("screen " + std::to_string(p.mode) + ", " + Named(p));
    ASSERT_NO_FATAL_FAILURE(Enter(p.mode));
    Control* c = Find(p.control, p.index);
    ASSERT_NE(c, nullptr);
    host.popups.clear();
    const double x = c->Width() * 0.6, y = c->Height() * 0.6;
    EXPECT_TRUE(right ? host.rightClick(*c, x, y) : host.click(*c, x, y)) << "not shown or not enabled";
    ASSERT_EQ(host.popups.size(), 1u);
    EXPECT_EQ(host.popups[0].menu->Name(), p.menu);
    EXPECT_EQ(host.popups[0].at, std::nullopt) << "a point of its own was given";
  }
};

TEST_F(RightPressMenusTest, EveryScreensRightPressOpensItsMenuAtThePointer) {
  OpenKeyWordLesson();
  for (const Place& p : kAtThePointer) ExpectMenuAtThePointer(p, true);
}

// With the backup engine no read button or speaker opens the speed menu; a
// speaker still reads its sentence.
TEST_F(RightPressMenusTest, WithTheBackupEngineNoRightPressOpensTheSpeedMenu) {
  OpenKeyWordLesson();
  UseBackupEngine();
  for (const Place& p : kAtThePointer) {
    if (std::u16string_view(p.menu) != u"RightMenu") continue;
    SCOPED_TRACE("screen " + std::to_string(p.mode) + ", " + Named(p));
    ASSERT_NO_FATAL_FAILURE(Enter(p.mode));
    Control* c = Find(p.control, p.index);
    ASSERT_NE(c, nullptr);
    host.popups.clear();
    const auto played = Mci()->commands().size();
    EXPECT_TRUE(host.rightClick(*c, c->Width() * 0.6, c->Height() * 0.6));
    EXPECT_TRUE(host.popups.empty()) << "a menu opened";
    if (p.control == std::u16string_view(u"AllVoiceImage") || p.control == std::u16string_view(u"HornImage")) {
      EXPECT_GT(Mci()->commands().size(), played) << "the speaker did not read its sentence";
    }
  }
}

// Each settings gear, clicked, opens its screen's menu at the pointer too.
TEST_F(RightPressMenusTest, EveryGearOpensItsScreensMenuAtThePointer) {
  OpenKeyWordLesson();
  const Place gears[] = {
      {screen::kOrdering, u"Image10", 0, u"OrderSet"},      {screen::kRecall, u"Image10", 1, u"ClickSet"},
      {screen::kSentenceStudy, u"Image10", 2, u"SenModeSet"}, {screen::kWordOrder, u"Image10", 3, u"WriteSet"},
      {screen::kWholeText, u"Image10", 4, u"AllModeSet"},   {screen::kFreeSpelling, u"Image10", 5, u"PenModeSet"},
      {screen::kReverse, u"Image10", 6, u"BackSet"},         {screen::kCloze, u"Image10", 7, u"CurrentWordModeSet"},
      {screen::kWordLink, u"Image10", 9, u"RecordSet"},
  };
  for (const Place& p : gears) ExpectMenuAtThePointer(p, false);
}

// The cloze's hint menu opens just under the hint button or the answer box,
// its left edge at theirs, in the window's coordinates.
TEST_F(RightPressMenusTest, TheClozeHintMenuOpensUnderItsButtonOrBox) {
  OpenKeyWordLesson();
  ASSERT_NO_FATAL_FAILURE(Enter(screen::kCloze));
  const double d = w->DpiRatio;
  const Control& panel = w->drills.CurrentWordModePicture;
  for (Control* c : {Find(u"Command7", 1), static_cast<Control*>(&w->drills.CurrentWordWriteText)}) {
    ASSERT_NE(c, nullptr);
    SCOPED_TRACE(platform::ToUtf8(c->Name()));
    host.popups.clear();
    host.rightClick(*c, c->Width() * 0.7, c->Height() * 0.5);
    ASSERT_EQ(host.popups.size(), 1u);
    EXPECT_EQ(host.popups[0].menu->Name(), u"WordCueMenu");
    ASSERT_TRUE(host.popups[0].at.has_value());
    EXPECT_DOUBLE_EQ(host.popups[0].at->x, c->Left() + panel.Left());
    EXPECT_DOUBLE_EQ(host.popups[0].at->y, c->Top() + c->Height() + panel.Top() + 30 * d);
  }
}

}  // namespace
}  // namespace modes::testing
