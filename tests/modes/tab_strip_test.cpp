// The tab strip and the input focus: what a click on a tab stops, carries
// and sets up, and where the keyboard focus lands on each screen.
#include "screens_fixture.h"

namespace modes {
namespace {

using testing::ScreensFixture;

// Click raises the image's own click event, so a test runs whatever handler the program has
// attached; the tests that call ModeSelect directly skip that handler. Focused reads the main
// form's active control, the one keyboard input would reach.
class TabStripTest : public ScreensFixture {
 protected:
  void Click(int tab) { sc().TabImage[tab].RaiseClick(); }
  platform::ui::Control* Focused() { return w->Form1.ActiveControl(); }
};

// The rows run from left to right on the strip, not by mode number. Modes 4, 7 and 11 are the
// three dictation screens: they stand at the same place, 8070, and share caption label 15.
TEST_F(TabStripTest, TabsStandAtTheirDesignedPlacesWithTheirCaptions) {
  OpenLesson(false);
  struct Tab {
    int mode;
    double left;
    int caption;
    const char16_t* text;
    double captionLeft;
  };
  for (Tab t : {Tab{1, 150, 17, u"全文浏览", 315}, Tab{3, 1305, 18, u"翻译练习", 1455}, Tab{2, 2430, 21, u"句子学习", 2595},
                Tab{10, 3585, 54, u"单词排序", 3750}, Tab{8, 4710, 40, u"句子回想", 4860},
                Tab{6, 5850, 22, u"词句联动", 6015}, Tab{9, 6960, 47, u"句子填空", 7125},
                Tab{4, 8070, 15, u"听写练习", 8235}, Tab{7, 8070, 15, u"听写练习", 8235},
                Tab{11, 8070, 15, u"听写练习", 8235}, Tab{5, 9165, 44, u"视频播放", 9330}}) {
    const auto& tab = sc().TabImage[t.mode];
    // The whole-text tab starts 15 units lower and is 15 shorter, so every tab ends on the same
    // bottom edge: 360 + 660 and 345 + 675 both make 1020.
    EXPECT_EQ(tab.rect(), (platform::ui::Rect{t.left, t.mode == 1 ? 360.0 : 345.0, 1005, t.mode == 1 ? 660.0 : 675.0})) << t.mode;
    EXPECT_EQ(sc().L1(t.caption).Caption(), t.text);
    EXPECT_EQ(sc().L1(t.caption).Left(), t.captionLeft);
    EXPECT_EQ(sc().L1(t.caption).Top(), 630);
  }
}

TEST_F(TabStripTest, AClickStopsTheReadingAndNoRepeatFollows) {
  OpenLesson(false, 2);
  // With three readings asked for, repeats are still due when the tab is clicked; with a single
  // one, the silence checked below would prove nothing.
  w->SenReadCount = 3;
  w->AllReadCount = 3;
  w->repeat.SenPlayCommand_Click();
  host.advance(300);
  // Guards the checks that follow: they mean something only if a sentence was really playing
  // before the click.
  ASSERT_TRUE(Playing());
  for (int tab : {1, 3}) {
    Click(tab);
    EXPECT_EQ(w->ModeIndex, tab);
    EXPECT_TRUE(MarkerOn(tab));
    EXPECT_FALSE(Playing());
    EXPECT_EQ(w->CurrentReadCount, 0);
    EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
    EXPECT_FALSE(w->videoMode.VideoTimer.Enabled());
    EXPECT_TRUE(w->video.VideoReadCommand.Visible());
    EXPECT_FALSE(w->video.VideoPauseCommand.Visible());
    // Ten seconds of simulated time let any timer left running fire, so a repeat that was only
    // postponed would show up here.
    host.advance(10000);
    EXPECT_FALSE(Playing()) << "a repeat of the old screen followed";
  }
}

TEST_F(TabStripTest, OnlyTheClozeTabLeavesTheSentenceUnread) {
  OpenLesson(false, 2);
  // The cloze tab comes twice, each time followed by another tab, so the flag has to be cleared
  // and set again rather than keep its first value.
  for (int tab : {9, 1, 9, 6, 2, 8, 10, 3}) {
    Click(tab);
    EXPECT_EQ(w->NoteReadSen, tab != 9) << tab;
  }
}

TEST_F(TabStripTest, TheNoteIsCarriedBetweenWholeTextAndSentenceStudy) {
  OpenLesson(false, 2);
  w->SenChineseCheck = 1;
  w->reading.SenNoteText.setText(u"edited in sentence study");
  Click(1);
  EXPECT_EQ(w->reading.AllNoteText.Text(), u"edited in sentence study");
  EXPECT_FALSE(w->reading.NoneNotePicture.Visible());
  // An empty note must be carried too: the sentence box still holds the edited text from before,
  // and a copy that skipped empty text would leave it there.
  w->reading.AllNoteText.setText(u"");
  Click(2);
  EXPECT_EQ(w->reading.SenNoteText.Text(), u"");
  EXPECT_TRUE(w->reading.NoneNotePicture.Visible());  // "[点此添加注释]"
  // Other tabs carry nothing.
  w->reading.AllNoteText.setText(u"whole");
  Click(3);
  EXPECT_EQ(w->reading.SenNoteText.Text(), u"");
}

TEST_F(TabStripTest, TheDictationTabStartsTheHintsOnTheCurrentBlank) {
  OpenLesson(false, 2);
  // Style 2 belongs to screen 4; with 1 or 5 the dictation tab would lead to screen 7 or 11
  // instead.
  w->WriteMode = 2;
  w->WriteWordIndex = 3;  // "Sentence 1 here.": token 3 is "1"
  // A leftover hint, which entering the screen has to replace with the plain key name.
  w->hints.CueChineseLabel.setCaption(u"第");
  Click(4);
  EXPECT_EQ(w->ModeIndex, 4);
  EXPECT_EQ(w->CueWordIndex, 3);
  EXPECT_EQ(w->LookupWord, u"1");
  EXPECT_EQ(w->hints.CueChineseLabel.Caption(), u"(F1)");
  EXPECT_EQ(w->hints.CueFristLabel.Caption(), u"(F2)");
}

TEST_F(TabStripTest, TheVideoTabShowsTheLargePlayerOverTheVideoScreen) {
  OpenLesson(true, 2);
  // Hidden first, so that its being visible afterwards can only come from the click.
  w->VoiceForm.Hide();
  Click(5);
  EXPECT_EQ(w->ModeIndex, 5);
  EXPECT_TRUE(w->VoiceForm.Visible());
  EXPECT_FALSE(w->VideoForm.Visible());
}

TEST_F(TabStripTest, TheWordScreensLookTheirWordUpOnEntry) {
  OpenLesson(false, 2);
  // AllWordIndex counts through the whole lesson, so the sentence's offset plus 1 is its first
  // word.
  w->AllWordIndex = w->SenWordOffset + 1;  // "Sentence"
  // With both settings off, the cloze tab has no reason to start the sound timer, and when the
  // link tab starts it further down, that is the screen's own doing.
  w->settingsMenus.CurrentWordPron.setChecked(false);
  w->settingsMenus.CurrentWordRead.setChecked(false);
  Click(9);
  EXPECT_EQ(w->words.WordEnglishTextLabel.Caption(), u"sentence");
  EXPECT_FALSE(w->repeat.WordSoundTimer().Enabled());  // no pronunciation asked for
  w->drills.Text1[3].setText(u"old copy");
  Click(6);
  EXPECT_EQ(w->drills.Text1[3].Text(), u"");
  EXPECT_TRUE(w->repeat.WordSoundTimer().Enabled());  // the link screen always reads its word
}

TEST_F(TabStripTest, FocusGoesIntoEachScreensInputBox) {
  OpenLesson(false, 2);
  w->WriteMode = 2;
  platform::ui::Control* none = nullptr;
  struct Case {
    int mode;
    platform::ui::Control* box;  // null: the focus stays where it was
  };
  const Case cases[] = {
      {1, &w->reading.Combo2},        {3, &w->drills.Combo1},      {7, &w->dictation.WriteText},
      {4, &w->dictation.WriteWordText}, {11, &w->dictation.BackText}, {6, &w->drills.Text1[3]},
      {9, &w->drills.CurrentWordWriteText}, {2, none}, {8, none}, {10, none}, {12, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each dictation screen gets the style that belongs to it, 1 for screen 7 and 5 for screen 11;
    // screen 4 needs 2, which the other screens simply share.
    w->WriteMode = c.mode == 7 ? 1 : c.mode == 11 ? 5 : 2;
    // Somewhere else first: the whole text's note box.
    w->ModeIndex = 1;
    sc().ModeSelect();
    w->reading.NotePanel.setVisible(true);  // the note box lies in its popup
  w->reading.AllNoteText.SetFocus();
    w->ModeIndex = c.mode;
    sc().ModeSelect();
    // Called directly, without a click or the timer, so this covers only the choice of box for the
    // current mode.
    sc().FocusModeInput();
    EXPECT_EQ(Focused(), c.box != nullptr ? c.box : &w->reading.AllNoteText);
  }
}

TEST_F(TabStripTest, ABoxThatCannotTakeTheFocusIsPassedOver) {
  OpenLesson(false, 2);
  w->WriteMode = 1;
  struct Case {
    const char* why;
    int mode;
    platform::ui::Control* box;
    bool disable;
  };
  const Case cases[] = {
      {"hidden answer box of word order", 4, &w->dictation.WriteWordText, false},
      {"hidden cloze box", 9, &w->drills.CurrentWordWriteText, false},
      {"hidden typing box of free spelling", 7, &w->dictation.WriteText, false},
      {"disabled typing box of reverse dictation", 11, &w->dictation.BackText, true},
      {"disabled copy box", 6, &w->drills.Text1[3], true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The style has to match the dictation screen under test, or the click would end on another
    // screen and the ModeIndex check would fail.
    w->WriteMode = c.mode == 4 ? 2 : c.mode == 11 ? 5 : 1;
    // Back to sentence study before each case, so its note box can take the focus and serve as the
    // place the focus must not leave.
    Click(2);
    w->reading.SenNoteText.SetFocus();
    c.disable ? c.box->setEnabled(false) : c.box->setVisible(false);
    EXPECT_NO_THROW(Click(c.mode));
    EXPECT_EQ(w->ModeIndex, c.mode);
    EXPECT_EQ(Focused(), &w->reading.SenNoteText);
    // The deferred focus drops it silently as well.
    sc().SetFocusTimer.setEnabled(true);
    // The timer is the second way to the same box; it has to run out, switch itself off and leave
    // the focus alone, just as the click did.
    EXPECT_NO_THROW(host.advance(1000));
    EXPECT_FALSE(sc().SetFocusTimer.Enabled());
    EXPECT_EQ(Focused(), &w->reading.SenNoteText);
    // Undone after each case, so that the next one has only its own box out of reach.
    c.disable ? c.box->setEnabled(true) : c.box->setVisible(true);
  }
}

TEST_F(TabStripTest, TheFocusTimerFocusesOnceASecondLater) {
  OpenLesson(false, 3);
  w->reading.NotePanel.setVisible(true);  // the note box lies in its popup
  w->reading.AllNoteText.SetFocus();
  sc().SetFocusTimer.setEnabled(true);
  // One millisecond short of the interval nothing may have moved; the next advance reaches exactly
  // 1000, and the timer then turns itself off, so it fires once per start.
  host.advance(999);
  EXPECT_EQ(Focused(), &w->reading.AllNoteText);
  host.advance(1);
  EXPECT_EQ(Focused(), &w->drills.Combo1);
  EXPECT_FALSE(sc().SetFocusTimer.Enabled());
}

}  // namespace
}  // namespace modes
