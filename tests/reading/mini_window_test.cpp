// The mini window: entering and leaving, its size by the sentence, the
// reading cycle with its lesson-end rules, the word under a click and the
// Chinese line.
#include <functional>

#include "reading_fixture.h"

namespace reading::testing {
namespace {

constexpr int kLeft = 1, kRight = 2, kMiddle = 4;
constexpr double kScreen = 28800;  // the simulated screen, twips

class MiniWindowTest : public ReadingFixture {
 protected:
  void SetUp() override {
    ReadingFixture::SetUp();
    w->ModeIndex = 2;
    w->SenReadCount = 0;
    w->MiniReadCount = 1;
    w->Timer12Interval = 10;
    w->startup.BookLessonCountLabel.setCaption(u"3");
    Write(1, {Sen(u"Good morning.", u"早上好。", u"1", u"2"), Sen(u"We walk home.", u"我们走回家。", u"2", u"3")});
    Write(2, {Sen(u"Lesson two.", u"第二课", u"1", u"2")});
    Open(1);
    host.advance(0);
  }
  void Enter() {
    host.mouseDown(rd().MiniLabel, kLeft, 0, 10, 10);
    host.mouseUp(rd().MiniLabel, kLeft, 0, 10, 10);
  }
  bool Playing() { return w->engine.MainPlayer()->playState() == platform::media::PlayState::Playing; }
  Label& En() { return rd().MiniEnglishTextLabel; }
};

TEST_F(MiniWindowTest, EnteringShrinksTheWindowToTheSentenceOnTopAndReadsItOnce) {
  const double labelLeft = rd().MiniLabel.Left();
  Enter();
  EXPECT_EQ(rd().MiniLabel.Left(), labelLeft);
  EXPECT_EQ(w->ModeIndex, 12);
  EXPECT_EQ(rd().MiniSavedMode, 2);
  EXPECT_TRUE(w->Form1.AlwaysOnTop());
  EXPECT_TRUE(rd().MiniModePicture.Visible());
  EXPECT_FALSE(w->layout.MiniSwitchStrip.Visible());
  EXPECT_TRUE(Playing());
  // "Good morning." is short: the least width. The Chinese shows below.
  EXPECT_EQ(w->Form1.Width(), 2990);
  EXPECT_EQ(w->Form1.Width(), rd().MiniModePicture.Width());
  const Label& zh = rd().MiniChineseTextLabel;
  EXPECT_EQ(zh.Top(), En().Top() + En().Height() + 50);
  EXPECT_EQ(w->Form1.Height(), zh.Top() + zh.Height() + 90);
  EXPECT_EQ(rd().MiniCloseButton.Left(), 2990 - rd().MiniCloseButton.Width() - 105);
  EXPECT_EQ(rd().MiniMinimizeButton.Left(), rd().MiniCloseButton.Left() - rd().MiniMinimizeButton.Width());
  // Hiding the Chinese ends the window 90 below the English line.
  host.pick(rd().MiniChinese);
  EXPECT_EQ(rd().MiniChinese.Caption(), u"显示中文");
  EXPECT_EQ(w->MiniShowChinese, 1);
  EXPECT_EQ(w->Form1.Height(), En().Top() + En().Height() + 90);

  // Leaving: the screen before, not on top, the normal size near the centre.
  host.click(rd().MiniCloseButton);
  EXPECT_EQ(w->ModeIndex, 2);
  EXPECT_FALSE(w->Form1.AlwaysOnTop());
  EXPECT_FALSE(rd().MiniModePicture.Visible());
  EXPECT_TRUE(w->layout.MiniSwitchStrip.Visible());
  EXPECT_EQ(w->Form1.Width(), 12090);
  EXPECT_EQ(w->Form1.Height(), 8550);
  EXPECT_EQ(w->Form1.Left(), kScreen / 2 - 6000);
  EXPECT_FALSE(Playing());
}

TEST_F(MiniWindowTest, ALongerSentenceWidensTheWindowAndOneWiderThanTheScreenWraps) {
  Enter();
  struct Case {
    int chars;
    bool wraps;
  };
  // 198 characters: the window lies between the screen less 300 and the
  // screen; it keeps that width and its place, where the learner left it.
  const double left = w->Form1.Left();
  for (const Case c : {Case{40, false}, Case{198, false}, Case{300, true}}) {
    En().setCaption(Str(static_cast<size_t>(c.chars), u'a'));
    En().setAutoSize(true);
    const double one = En().Width();
    rd().SetMiniMode();
    if (!c.wraps) {
      EXPECT_EQ(w->Form1.Width(), one + 360) << c.chars;
      EXPECT_EQ(w->Form1.Left(), left) << c.chars;
      if (c.chars == 198) { EXPECT_GT(w->Form1.Width(), kScreen - 300); }
      continue;
    }
    EXPECT_EQ(w->Form1.Width(), kScreen - 300);
    EXPECT_EQ(w->Form1.Left(), 150);
    const double lines = std::floor(std::round(one + 45) / std::round(kScreen - 300 - 150)) + 1;
    EXPECT_EQ(En().Height(), rd().MiniEnglishProbe.Height() * lines);
    EXPECT_EQ(En().Width(), kScreen - 300 - 150 + 45);
    EXPECT_EQ(rd().Text3.Width(), En().Width());
  }
}

// Long words break early at each row's end: the line takes every row they
// break into, more than its one-line width counts, and its display with it.
TEST_F(MiniWindowTest, AWrappedSentenceTakesEveryRowItsWordsBreakInto) {
  Enter();
  // Five words each a little over a third of the row: two to a row, three
  // rows, where their one-line width counts two.
  const double letter = platform::FallbackMeasure(En().font(), u"a", 0).width;
  const auto length = static_cast<size_t>(std::round(0.36 * (kScreen - 300 - 150) / letter));
  Str caption;
  for (int k = 0; k < 5; ++k) caption += (k ? u" " : u"") + Str(length, u'a');
  En().setCaption(caption);
  En().setAutoSize(true);
  const double one = En().Width();
  rd().SetMiniMode();
  const double row = rd().MiniEnglishProbe.Height();
  const double rule = std::floor(std::round(one + 45) / std::round(kScreen - 300 - 150)) + 1;
  const double rows = std::round(platform::FallbackMeasure(En().font(), caption, En().Width()).height /
                                 platform::FallbackMeasure(En().font(), u"X", 0).height);
  ASSERT_GT(rows, rule) << "the words do not break early";
  EXPECT_EQ(En().Height(), row * rows);
  EXPECT_EQ(rd().Text3.Height(), En().Height());
}

// Every sentence is sized from its own one-line width: one wider than the
// screen leaves nothing of its wrap to the sentences after it, in either
// line, whichever way the learner moves on.
TEST_F(MiniWindowTest, EverySentenceStartsFromOneLineWhateverTheSentenceBeforeWrapped) {
  Str wide, wideChinese;
  for (int k = 0; k < 45; ++k) wide += u"Anna ";
  wide += u"zebra.";  // 231 characters of 142.5 twips: past the screen
  for (int k = 0; k < 150; ++k) wideChinese += u"长";  // 150 characters of 210 twips
  Str medium(40, u'a');
  medium += u".";
  Write(3, {Sen(wide, u"短", u"1", u"2"), Sen(u"Good morning.", u"早上好。", u"2", u"3"),
            Sen(u"Hi.", wideChinese, u"3", u"4"), Sen(medium, u"中。", u"4", u"5"), Sen(wide, wideChinese, u"5", u"6")});
  Open(3);
  Enter();
  const Label& zh = rd().MiniChineseTextLabel;
  struct Case {
    const char* how;
    std::function<void()> move;
    int sentence;
  };
  const Case cases[] = {
      {"next", [&] { host.pick(rd().MiniNext); }, 2},
      {"next", [&] { host.pick(rd().MiniNext); }, 3},
      {"next", [&] { host.pick(rd().MiniNext); }, 4},
      {"next", [&] { host.pick(rd().MiniNext); }, 5},
      {"back", [&] { host.pick(rd().MiniBack); }, 4},
      {"first", [&] { w->lessons.SenFrist(); }, 1},
      {"next", [&] { host.pick(rd().MiniNext); }, 2},
      {"font", [&] { w->fontSizes.MiniSetFontBig(); }, 2},
      {"font", [&] { w->fontSizes.MiniSetFontSmall(); }, 2},
      {"leave and come back", [&] {
         host.click(rd().MiniCloseButton);
         Enter();
       }, 2},
  };
  for (const Case& c : cases) {
    c.move();
    SCOPED_TRACE(std::string(c.how) + " to sentence " + std::to_string(c.sentence));
    ASSERT_EQ(w->CurrentSenIndex, c.sentence);
    const double row = rd().MiniEnglishProbe.Height(), zhRow = rd().MiniChineseProbe.Height();
    // The one-line widths this sentence gives, measured alone.
    Label probe(u"probe");
    probe.setFont(En().font());
    probe.setAutoSize(true);
    probe.setCaption(En().Caption());
    const double one = probe.Width();
    Label zhProbe(u"zhProbe");
    zhProbe.setFont(zh.font());
    zhProbe.setAutoSize(true);
    zhProbe.setCaption(zh.Caption());
    const bool wraps = one + 360 > kScreen;
    const double window = wraps ? kScreen - 300 : std::max(2990.0, one + 360);
    EXPECT_EQ(w->Form1.Width(), window);
    EXPECT_EQ(En().WordWrap(), wraps);
    if (!wraps) {
      EXPECT_EQ(En().Width(), one);
      EXPECT_EQ(En().Height(), row);
    }
    EXPECT_EQ(rd().Text3.Width(), En().Width());
    EXPECT_EQ(rd().Text3.Height(), En().Height());
    if (window - 150 < zhProbe.Width()) {
      const double c = zhProbe.Width();
      EXPECT_EQ(zh.Width(), window - 150);
      EXPECT_EQ(zh.Height(), zhRow * (std::floor(std::round(c + 45) / std::round(window - 150)) + 1));
    } else {
      EXPECT_FALSE(zh.WordWrap());
      EXPECT_EQ(zh.Width(), zhProbe.Width());
      EXPECT_EQ(zh.Height(), zhRow);
    }
    EXPECT_EQ(w->Form1.Height(), zh.Top() + zh.Height() + 90);
  }
}

// A host may lay the line box's rows further apart than the label's: the
// Chinese line starts below the box's last row, and with the Chinese hidden
// the window ends below it, on one row and on several.
TEST_F(MiniWindowTest, WhatLiesBelowTheEnglishLineStartsBelowItsBoxsRows) {
  Str wide;
  for (int k = 0; k < 45; ++k) wide += u"Anna ";
  wide += u"zebra.";
  Write(3, {Sen(u"Good morning.", u"早上好。", u"1", u"2"), Sen(wide, u"长", u"2", u"3")});
  for (const double leading : {0.0, 30.0}) {
    host.boxRowLeading = leading;
    Open(3);
    Enter();
    for (int s : {1, 2}) {
      SCOPED_TRACE("leading " + std::to_string(leading) + ", sentence " + std::to_string(s));
      if (s == 2) host.pick(rd().MiniNext);
      ASSERT_EQ(w->CurrentSenIndex, s);
      const int rows = static_cast<int>(std::lround(En().Height() / rd().MiniEnglishProbe.Height()));
      ASSERT_EQ(rows, s == 1 ? 1 : 2);
      const double shown = En().Height() + rows * leading;  // as the box shows its rows
      const Label& zh = rd().MiniChineseTextLabel;
      EXPECT_EQ(zh.Top(), En().Top() + shown + 50);
      EXPECT_EQ(w->Form1.Height(), zh.Top() + zh.Height() + 90);
      host.pick(rd().MiniChinese);
      ASSERT_EQ(rd().MiniChinese.Caption(), u"显示中文");
      EXPECT_EQ(w->Form1.Height(), En().Top() + shown + 90);
      rd().SetMiniMode();
      EXPECT_EQ(w->Form1.Height(), En().Top() + shown + 90);
      host.pick(rd().MiniChinese);
    }
    host.click(rd().MiniCloseButton);
  }
}

// "退出" leaves as the close button does, to the whole work area while the
// maximised layout is on; minimising silences the mini window, and it stays
// silent when the learner brings it back.
TEST_F(MiniWindowTest, LeavingByTheMenuRestoresTheMaximisedSizeAndAMinimisedWindowComesBackSilent) {
  w->WindowMaxState = u"1";
  Enter();
  host.pick(rd().MiniExit);
  EXPECT_EQ(w->ModeIndex, 2);
  EXPECT_FALSE(w->Form1.AlwaysOnTop());
  EXPECT_FALSE(rd().MiniModePicture.Visible());
  EXPECT_TRUE(w->layout.MiniSwitchStrip.Visible());
  EXPECT_EQ(w->Form1.Left(), 0);
  EXPECT_EQ(w->Form1.Top(), 0);
  EXPECT_EQ(w->Form1.Width(), kScreen);
  EXPECT_EQ(w->Form1.Height(), (1080 - 40) * 15.0);  // the screen less the taskbar
  EXPECT_FALSE(Playing());

  Enter();
  ASSERT_TRUE(Playing());
  host.click(rd().MiniMinimizeButton);
  EXPECT_EQ(w->Form1.windowState(), platform::ui::WindowState::Minimized);
  EXPECT_EQ(w->ModeIndex, 12);
  EXPECT_FALSE(Playing());
  w->Form1.setWindowState(platform::ui::WindowState::Normal);
  host.advance(5000);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_TRUE(rd().MiniModePicture.Visible());
}

// A desktop may maximise the window itself, leaving the program's layout as
// it was: the mini window takes its own size and place all the same, and
// leaving it, maximised by the desktop too, gives the layout's size.
TEST_F(MiniWindowTest, AWindowTheDesktopMaximisedTakesTheMiniWindowsSizeAndBack) {
  using platform::ui::WindowState;
  for (bool byMenu : {false, true}) {
    SCOPED_TRACE(byMenu ? "left by 退出" : "left by the ×");
    w->Form1.setWindowState(WindowState::Maximized);
    Enter();
    ASSERT_EQ(w->ModeIndex, 12);
    EXPECT_EQ(w->Form1.windowState(), WindowState::Normal);
    EXPECT_EQ(w->Form1.Left(), 90);
    EXPECT_EQ(w->Form1.Top(), 90);
    EXPECT_EQ(w->Form1.Width(), 2990);
    EXPECT_EQ(w->Form1.Height(), rd().MiniModePicture.Height());
    w->Form1.setWindowState(WindowState::Maximized);
    if (byMenu)
      host.pick(rd().MiniExit);
    else
      host.click(rd().MiniCloseButton);
    EXPECT_EQ(w->ModeIndex, 2);
    EXPECT_EQ(w->Form1.windowState(), WindowState::Normal);
    EXPECT_EQ(w->Form1.Width(), 12090);
    EXPECT_EQ(w->Form1.Height(), 8550);
  }
}

TEST_F(MiniWindowTest, TheLessonEndGoesBackToSentenceOneOrOnToTheNextLessonThenTheFirst) {
  struct Case {
    int nextLesson;
    int from;
    int lesson, sentence;
  };
  // From lesson 1 (2 sentences) or lesson 2 (1 sentence; lesson 3 has no file).
  for (const Case c : {Case{0, 1, 1, 1}, Case{1, 1, 2, 1}, Case{1, 2, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.nextLesson << " " << c.from);
    w->ModeIndex = 2;
    Open(c.from, c.from == 1 ? 2 : 1);
    w->MiniNextLesson = c.nextLesson;
    Enter();
    host.advance(1200);  // the last sentence ends after 1 s, Timer12 follows
    EXPECT_EQ(w->CurrentLesson, c.lesson);
    EXPECT_EQ(w->CurrentSenIndex, c.sentence);
    EXPECT_EQ(w->ModeIndex, 12);
    host.click(rd().MiniCloseButton);
  }
}

// The count label is the results panel's: after a lesson of another course
// is opened from the tree it still holds the other course's count.
TEST_F(MiniWindowTest, TheLessonChangeCountsTheOpenCoursesOwnLessonsNotTheLabels) {
  w->startup.BookLessonCountLabel.setCaption(u"1");
  Open(1, 2);
  w->MiniNextLesson = 1;
  Enter();
  host.advance(1200);
  EXPECT_EQ(w->CurrentLesson, 2);
  EXPECT_EQ(w->CurrentSenIndex, 1);
}

TEST_F(MiniWindowTest, ACountOfZeroReadsOnceOnEnteringThenStaysSilent) {
  w->MiniReadCount = 0;
  Enter();
  host.advance(1200);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(w->CurrentSenIndex, 1);
  host.pick(rd().MiniNext);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  host.advance(50);
  EXPECT_FALSE(Playing());
  // At the last sentence the next item names the lesson end.
  EXPECT_EQ(rd().MiniNext.Caption(), u"首句");
}

TEST_F(MiniWindowTest, AClickOnTheEnglishLineLooksUpTheWordUnderItAndTheMenuComesWithTheRightButton) {
  Enter();
  // "Good morning.": the 7th character, inside "morning".
  host.mouseDown(rd().Text3, kLeft, 0, 142.5 * 7 + 10, 10);
  EXPECT_EQ(rd().ClickWordIndex, 3);
  EXPECT_EQ(w->UserWordIndex, 3);
  EXPECT_EQ(w->SenWordText, u"morning");
  EXPECT_TRUE(w->words.Form3.Visible());
  // The full stop right after a word, and the space right after one, look
  // that word up; a middle press does nothing.
  struct Press {
    int button;
    double x;
    int word;
  };
  for (const Press p : {Press{kLeft, 142.5 * 12 + 100, 3}, Press{kLeft, 142.5 * 4 + 100, 1},
                        Press{kMiddle, 142.5 * 7 + 10, 0}}) {
    SCOPED_TRACE(p.x);
    w->UserWordIndex = 0;
    rd().ClickWordIndex = 0;
    host.popups.clear();
    host.mouseDown(rd().Text3, p.button, 0, p.x, 10);
    EXPECT_EQ(rd().ClickWordIndex, p.word);
    EXPECT_EQ(w->UserWordIndex, p.word);
    EXPECT_TRUE(host.popups.empty());
  }
  // Letters that no word label equals: the first label that holds them.
  rd().Text3.setText(u"Good morn.");
  host.mouseDown(rd().Text3, kLeft, 0, 142.5 * 7 + 10, 10);
  EXPECT_EQ(rd().ClickWordIndex, 3);
  EXPECT_EQ(w->SenWordText, u"morning");
  // Letters no word label holds (an unusual record): no word, nothing looked up.
  w->UserWordIndex = 0;
  rd().Text3.setText(u"Zzz qqq");
  host.mouseDown(rd().Text3, kLeft, 0, 142.5 + 10, 10);
  EXPECT_EQ(rd().ClickWordIndex, 0);
  EXPECT_EQ(w->UserWordIndex, 0);
  // With Shift held a word click also puts the sentence into the notebook.
  rd().Text3.setText(u"Good morning.");
  const Str notebook = lesson::LessonFilePath(lesson::kNotebookCourse, 1);
  ASSERT_FALSE(Exists(notebook));
  w->ShiftDown = true;
  host.mouseDown(rd().Text3, kLeft, 0, 142.5 * 7 + 10, 10);
  EXPECT_TRUE(Exists(notebook));
  EXPECT_FALSE(w->ShiftDown);
  host.mouseDown(rd().Text3, kRight, 0, 10, 10);
  ASSERT_FALSE(host.popups.empty());
  EXPECT_EQ(host.popups.back().menu->Name(), u"MiniSet");
  EXPECT_EQ(w->words.Form3.Top(), -480);
}

// The menu icon's press pops the menu up once: a second popup behind the
// first would take the learner's next click to close it.
TEST_F(MiniWindowTest, APressOnTheMenuIconPopsTheMenuUpOnce) {
  Enter();
  for (int press = 1; press <= 2; ++press) {
    host.popups.clear();
    host.mouseDown(rd().MiniMenuIcon, kLeft, 0, 10, 10);
    host.mouseUp(rd().MiniMenuIcon, kLeft, 0, 10, 10);
    ASSERT_EQ(host.popups.size(), 1u) << "press " << press;
    EXPECT_EQ(host.popups[0].menu->Name(), u"MiniSet");
  }
}

TEST_F(MiniWindowTest, TheEnglishLineIsADisplayThatWrapsWithItsLabel) {
  // Long enough to be wider than the screen: the window keeps to the screen
  // and the English wraps onto a second line.
  Str english;
  for (int k = 0; k < 45; ++k) english += u"Anna ";
  english += u"zebra.";  // 231 characters of 142.5 twips
  Write(3, {Sen(english, u"长", u"1", u"2")});
  w->ModeIndex = 2;
  Open(3);
  Enter();
  const auto& box = rd().Text3;
  EXPECT_TRUE(box.MultiLine());
  EXPECT_TRUE(box.CaretHidden());
  EXPECT_EQ(box.BorderStyle(), 0);
  ASSERT_GT(En().Height(), rd().MiniEnglishProbe.Height());
  EXPECT_EQ(box.Height(), En().Height());
  EXPECT_EQ(box.Width(), En().Width());
  // Nothing typed into the line changes the sentence it shows.
  rd().Text3.TypeChar('x');
  EXPECT_EQ(box.Text(), english);
}

}  // namespace
}  // namespace reading::testing
