// Moving between sentences and lessons: the ends of a lesson both ways, the
// lesson-end setting, the course tree, and lesson changes that cannot open.
#include "open_fixture.h"

namespace lesson {
namespace {

using platform::ui::Button;
using testing::OpenFixture;
using testing::Sen;

class NavigationTest : public OpenFixture {
 protected:
  void SetUp() override {
    OpenFixture::SetUp();
    Write(1, testing::Numbered(3));
    Write(2, testing::Numbered(2));
    Write(Count(), testing::Numbered(2));  // the course's last lesson
  }
  bool BackSet() const { return w->reading.SenBackCommand.Enabled(); }
  bool NextSet() const { return w->reading.SenNextCommand.Enabled(); }
};

// A lesson file of tens of megabytes on one line is no lesson of the
// program's: it is not read (which held the window for seconds), the
// learner is told, and the open lesson stays.
TEST_F(NavigationTest, ALessonFileFarTooLargeIsNotOpenedAndSaidSo) {
  Open(1);
  WriteBytes(LessonFilePath(Course(), 2), std::string((16 << 20) + 1, 'a'));
  host.messageBoxes.clear();
  Open(2);
  EXPECT_EQ(w->CurrentLesson, 1);
  EXPECT_EQ(w->AllSenCount, 3);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"课文文件过大，不是本软件的课文，无法打开：" +
                                           platform::FromUtf8(platform::sys::ResolvePath(LessonFilePath(Course(), 2))));
  // One at the limit opens as ever.
  Write(2, testing::Numbered(2));
  Open(2);
  EXPECT_EQ(w->CurrentLesson, 2);
}

TEST_F(NavigationTest, NextAndBackStopAtTheEnds) {
  Open(1);
  ls().SenBackCommand_Click();  // at sentence 1: stays, the back set off
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_FALSE(BackSet());
  EXPECT_TRUE(NextSet());
  ls().SenNextCommand_Click();
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_TRUE(BackSet());
  ls().SenNextCommand_Click();
  ls().SenNextCommand_Click();  // past the last: stays at 3
  EXPECT_EQ(w->CurrentSenIndex, 3);
  EXPECT_FALSE(NextSet());
  EXPECT_FALSE(w->dictation.WriteCommand[2].Enabled());
  EXPECT_TRUE(w->reading.SenBegainCommand.Visible());
  EXPECT_EQ(w->reading.SenEnglishTextLabel.Caption(), u"Sentence 3 here.");
  ls().SenBackCommand_Click();
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_TRUE(NextSet());
  EXPECT_FALSE(w->reading.SenBegainCommand.Visible());
}

TEST_F(NavigationTest, TheLessonEndFollowsTheSetting) {
  Open(1, 3);
  ASSERT_TRUE(ls().AutoNextLesson.Checked());
  ls().SenBegainCommand_Click();
  EXPECT_EQ(w->CurrentLesson, 2);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(ls().TreeView1.SelectedItem()->Index(), w->LessonNodeIndex);

  host.pick(ls().AutoNextLesson);  // off: the lesson end returns to sentence 1
  EXPECT_FALSE(ls().AutoNextLesson.Checked());
  EXPECT_EQ(w->reading.SenBegainCommand.Caption(), u"首句");
  EXPECT_EQ(w->drills.VoiceModeCommand[0].Caption(), u"首词");
  EXPECT_EQ(w->EndActionText, u"返回首句");
  EXPECT_LT(w->screens.LastSenTip().Top(), 0);
  ls().SenNextCommand_Click();
  ls().SenBegainCommand_Click();
  EXPECT_EQ(w->CurrentLesson, 2);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_FALSE(BackSet());
  EXPECT_TRUE(NextSet());

  host.pick(ls().AutoNextLesson);
  EXPECT_EQ(w->reading.SenBegainCommand.Caption(), u"下一课");
  EXPECT_EQ(w->screens.LastSenTip().Top(), 1460);
}

TEST_F(NavigationTest, TheNextLessonAfterTheLastIsTheCoursesFirst) {
  Open(Count());
  ls().IntoNextLesson();
  EXPECT_EQ(w->CurrentBook, Course());
  EXPECT_EQ(w->CurrentLesson, 1);
  EXPECT_EQ(w->LessonNodeIndex, *LessonToNode(Course(), 1));
  EXPECT_EQ(w->reading.SenEnglishTextLabel.Caption(), u"Sentence 1 here.");
}

TEST_F(NavigationTest, ALessonChangeGivesTheFocusBackToTheScreenASecondLater) {
  w->ModeIndex = 1;
  Open(1);
  ls().IntoNextLesson();
  EXPECT_FALSE(w->reading.Combo2.HasFocus());
  host.advance(1000);
  EXPECT_TRUE(w->reading.Combo2.HasFocus());
}

TEST_F(NavigationTest, TheWrapUsesTheOpenCoursesOwnCount) {
  // The results panel last counted a course of more lessons.
  w->dictation.BookLessonCountLabel.setCaption(u"9999");
  Open(Count());
  ls().IntoNextLesson();
  EXPECT_EQ(w->CurrentBook, Course());
  EXPECT_EQ(w->CurrentLesson, 1);
}

TEST_F(NavigationTest, TheLastNotebookWrapsToTheFirst) {
  for (int n : {1, 10}) WriteData(LessonFilePath(kNotebookCourse, n), testing::LessonOf({{u"Note " + platform::rt::CStr(n) + u"."}}));
  w->LessonNodeIndex = *LessonToNode(kNotebookCourse, 10);
  ls().GetNodeLesson();
  ls().OpenLesson();
  ASSERT_EQ(w->CurrentLesson, 10);
  ls().IntoNextLesson();
  EXPECT_EQ(w->CurrentBook, kNotebookCourse);
  EXPECT_EQ(w->CurrentLesson, 1);
  EXPECT_EQ(w->reading.SenEnglishTextLabel.Caption(), u"Note 1.");
}

TEST_F(NavigationTest, TheTreeTakesTheFocusOnTheFirstFourMoves) {
  w->ModeIndex = 6;  // the copy box lies on its screen's panel
  w->screens.ModeSelect();
  for (int move = 1; move <= 5; ++move) {
    w->drills.Text1[3].SetFocus();
    host.mouseMove(ls().TreeView1, 0, 0, 10, 10);
    EXPECT_EQ(ls().TreeView1.HasFocus(), move < 5) << move;
  }
  EXPECT_EQ(w->AllMoveCount, u"0");
}

TEST_F(NavigationTest, ThePreviousLessonStopsAtLessonOne) {
  Open(2);
  ls().IntoBackLesson();
  EXPECT_EQ(w->CurrentLesson, 1);
  EXPECT_EQ(w->AllSenCount, 3);
  EXPECT_TRUE(host.messageBoxes.empty());
  ls().IntoBackLesson();
  EXPECT_EQ(w->CurrentLesson, 1);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"当前已经是第1课");
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
}

TEST_F(NavigationTest, AClickOnACourseNodeOpensNothing) {
  Open(2);
  w->NoteReadSen = false;
  const auto* root = ls().TreeView1.Find(Course());
  ASSERT_NE(root, nullptr);
  host.clickNode(ls().TreeView1, root->Index());
  EXPECT_EQ(w->CurrentLesson, 2);
  EXPECT_TRUE(w->NoteReadSen);
  // A lesson node opens its lesson at sentence 1.
  host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(Course(), 1)));
  EXPECT_EQ(w->CurrentLesson, 1);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(w->AllSenCount, 3);
}

TEST_F(NavigationTest, AFailedLessonChangeKeepsTheKeySentenceView) {
  Write(5, {{u"Plain."}, {u"Key.", u"中文", u"1", u"2", u"", u"", u"@#"}, {u"Other."}});
  Open(5);
  w->reading.bmq();  // only the key sentence now
  ASSERT_EQ(w->KeySenOnly, 1);
  ASSERT_EQ(w->AllSenCount, 1);
  // Lesson 6 has no file: the view and the lesson stay.
  w->LessonNodeIndex = *LessonToNode(Course(), 5);
  w->CurrentLesson = 5;
  ls().IntoNextLesson();
  EXPECT_EQ(w->CurrentLesson, 5);
  EXPECT_EQ(w->KeySenOnly, 1);
  EXPECT_EQ(ls().PointSen.Caption(), u"显示全文");
  // A save now still writes every sentence of the lesson.
  ls().SaveLesson();
  EXPECT_EQ(ReadData(LessonFilePath(Course(), 5)),
            testing::LessonOf({{u"Plain."}, {u"Key.", u"中文", u"1", u"2", u"", u"", u"@#"}, {u"Other."}}));
  // A lesson that opens leaves the view.
  host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(Course(), 1)));
  EXPECT_EQ(w->KeySenOnly, 0);
  EXPECT_EQ(w->AllSenCount, 3);
}

TEST_F(NavigationTest, ANotebookClickLeavesTheKeySentenceViewWithoutReopening) {
  WriteData(LessonFilePath(kNotebookCourse, 1), testing::LessonOf({{u"Note one."}, {u"Note two."}}));
  Write(5, {{u"Plain."}, {u"Key.", u"中文", u"1", u"2", u"", u"", u"@#"}});
  Open(5);
  w->reading.bmq();
  ASSERT_EQ(w->KeySenOnly, 1);
  host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(kNotebookCourse, 1)));
  EXPECT_EQ(w->KeySenOnly, 0);
  EXPECT_EQ(ls().PointSen.Caption(), u"只显示重点句");
  EXPECT_TRUE(w->reading.SetKeySen.Visible());
  EXPECT_EQ(w->CurrentBook, kNotebookCourse);
  EXPECT_EQ(w->AllSenCount, 2);
  EXPECT_EQ(w->reading.ToNote.Caption(), u"将当前句从笔记本中删除");
  EXPECT_FALSE(w->reading.SelectNote.Enabled());
}

TEST_F(NavigationTest, ANotebookWithoutAFileKeepsTheKeySentenceViewAndEverySentence) {
  // Notebook 2 has no file, as notebooks 2 to 10 normally have none.
  const std::vector<Sen> lesson = {{u"Plain."}, {u"Key.", u"中文", u"1", u"2", u"", u"", u"@#"}, {u"Other."}};
  Write(5, lesson);
  Open(5);
  w->reading.bmq();
  ASSERT_EQ(w->AllSenCount, 1);
  host.messageBoxes.clear();
  host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(kNotebookCourse, 2)));
  // The empty notebook is said, and the lesson stays open in its view.
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(w->CurrentBook, Course());
  EXPECT_EQ(w->CurrentLesson, 5);
  EXPECT_EQ(w->LessonNodeIndex, *LessonToNode(Course(), 5));
  EXPECT_EQ(w->AllSenCount, 1);
  // The menu says what shows: the key sentences only.
  EXPECT_EQ(w->KeySenOnly, 1);
  EXPECT_EQ(ls().PointSen.Caption(), u"显示全文");
  EXPECT_FALSE(w->reading.SetKeySen.Visible());
  EXPECT_FALSE(w->reading.WordSetSen.Enabled());
  // A save (here the timing editor's, on the key sentence) writes every sentence.
  w->timingEditor.StartBox.setText(u"1.25");
  w->timingEditor.EndBox.setText(u"2");
  ASSERT_TRUE(w->timingEditor.Save());
  EXPECT_EQ(ReadData(LessonFilePath(Course(), 5)),
            testing::LessonOf({{u"Plain."}, {u"Key.", u"中文", u"1.25", u"2", u"", u"", u"@#"}, {u"Other."}}));
  // Switching the view off by its menu brings every sentence back.
  w->reading.bmq();
  EXPECT_EQ(w->AllSenCount, 3);
  EXPECT_EQ(ls().PointSen.Caption(), u"只显示重点句");
}

TEST_F(NavigationTest, ALessonChangeNeverSwitchesTheKeySentenceViewOn) {
  // The flag says on while the whole lesson shows: every lesson change opens
  // the next lesson in full from its own file, never the key sentences of
  // the lesson that was open.
  const std::vector<Sen> keyed = {{u"Plain."}, {u"Key.", u"中文", u"1", u"2", u"", u"", u"@#"}};
  struct Case {
    const char* how;
    int from, to;
    std::function<void()> move;
  };
  const Case cases[] = {
      {"next lesson", 5, 6, [&] { ls().IntoNextLesson(); }},
      {"previous lesson", 6, 5, [&] { ls().IntoBackLesson(); }},
      {"tree click", 5, 6, [&] { host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(Course(), 6))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Write(5, keyed);
    Write(6, keyed);
    const Str target = ReadData(LessonFilePath(Course(), c.to));
    Open(c.from);
    ASSERT_EQ(ls().PointSen.Caption(), u"只显示重点句");
    w->KeySenOnly = 1;
    ls().BasicLabel[1].setCaption(ls().BasicLabel[1].Caption() + u"@#");  // the open lesson's own edit
    c.move();
    EXPECT_EQ(w->CurrentLesson, c.to);
    EXPECT_EQ(w->KeySenOnly, 0);
    EXPECT_EQ(ls().PointSen.Caption(), u"只显示重点句");
    EXPECT_EQ(w->AllSenCount, 2);
    ls().SaveLesson();
    EXPECT_EQ(ReadData(LessonFilePath(Course(), c.to)), target);
  }
}

TEST_F(NavigationTest, ALessonWithoutAKeySentenceRefusesTheViewAndLeavesTheFlagOff) {
  // An "@" in a note makes no key sentence.
  Write(5, {{u"Plain.", u"中文", u"1", u"2", u"see @home"}, {u"Other."}});
  Open(5);
  w->KeySenOnly = 1;
  host.messageBoxes.clear();
  w->reading.bmq();
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_TRUE(host.messageBoxes[0].text.starts_with(u"当前课文中没有重点句"));
  EXPECT_EQ(w->KeySenOnly, 0);
  EXPECT_EQ(ls().PointSen.Caption(), u"只显示重点句");
  EXPECT_EQ(w->AllSenCount, 2);
}

TEST_F(NavigationTest, EachScreensButtonsMoveTheSameCursor) {
  struct Case { int mode; platform::ui::Button* next; platform::ui::Button* back; platform::ui::Button* first; };
  for (const Case& c : {Case{2, &w->reading.SenNextCommand, &w->reading.SenBackCommand, &w->reading.Command2},
                        Case{4, &w->dictation.WriteCommand[2], &w->dictation.WriteCommand[1], &w->dictation.WriteCommand[9]},
                        Case{10, &w->drills.OrderModeCommand[2], &w->drills.OrderModeCommand[1], &w->drills.OrderModeCommand[5]},
                        Case{11, &w->dictation.BackModeCommand[2], &w->dictation.BackModeCommand[1], &w->dictation.BackModeCommand[6]},
                        Case{8, &w->drills.WordNextCommand, &w->drills.WordBackCommand, &w->drills.ClickWordModeCommand[1]}}) {
    w->ModeIndex = c.mode;
    Open(1);
    EXPECT_TRUE(host.click(*c.first)) << c.mode;
    EXPECT_TRUE(w->screens.FirstSenNotice().Visible()) << c.mode;
    EXPECT_TRUE(host.click(*c.next)) << c.mode;
    EXPECT_EQ(w->CurrentSenIndex, 2) << c.mode;
    EXPECT_TRUE(host.click(*c.back)) << c.mode;
    EXPECT_EQ(w->CurrentSenIndex, 1) << c.mode;
    host.advance(1000);
  }
}

// The text of a tip lies inside it, where the tip shows it.
void ExpectInside(const platform::ui::Label& text, const platform::ui::PictureBox& tip) {
  EXPECT_TRUE(text.Visible());
  EXPECT_EQ(text.Parent(), &tip);
  EXPECT_GE(text.Left(), 0);
  EXPECT_GE(text.Top(), 0);
  EXPECT_LE(text.Left() + text.Width(), tip.Width());
  EXPECT_LE(text.Top() + text.Height(), tip.Height());
}

TEST_F(NavigationTest, TheLastSentenceTipLeadsBackToSentenceOne) {
  w->ModeIndex = 2;
  Open(1, 2);
  ls().SenNextCommand_Click();  // on to the last sentence: the tip shows
  platform::ui::PictureBox& tip = w->screens.LastSenTip();
  platform::ui::Label& text = w->tips.LastSenLink;
  platform::ui::Label& here = w->tips.LastSenHereLink;
  ASSERT_TRUE(tip.Visible());
  EXPECT_EQ(text.Caption(), u"点击    或按Home键返回首句");
  EXPECT_EQ(here.Caption(), u"这里");
  ExpectInside(text, tip);
  ExpectInside(here, tip);
  EXPECT_GT(here.Left(), text.Left());  // over the blank after "点击"
  // Resting on the link holds the tip past its 1.5 seconds.
  ASSERT_TRUE(host.mouseMove(here, 0, 0, 30, 30));
  host.advance(2000);
  ASSERT_TRUE(tip.Visible());
  ASSERT_TRUE(host.click(here));
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(w->reading.SenEnglishTextLabel.Caption(), u"Sentence 1 here.");
  EXPECT_FALSE(BackSet());
  EXPECT_FALSE(tip.Visible());
  // Left alone the tip goes after 1.5 seconds; the text around the link
  // leads back as well.
  ls().SenNextCommand_Click();
  ls().SenNextCommand_Click();
  ASSERT_TRUE(tip.Visible());
  ASSERT_TRUE(host.click(text));
  EXPECT_EQ(w->CurrentSenIndex, 1);
  ls().SenNextCommand_Click();
  ls().SenNextCommand_Click();
  host.advance(1500);
  EXPECT_FALSE(tip.Visible());
}

TEST_F(NavigationTest, TheWholeTextsLessonButtonsMoveBetweenLessons) {
  w->ModeIndex = 1;
  Open(1);
  Button& prev = w->timingEditor.AllPrevLessonButton;
  Button& next = w->timingEditor.AllNextLessonButton;
  EXPECT_EQ(prev.Caption(), u"上一课");
  EXPECT_EQ(next.Caption(), u"下一课");
  EXPECT_LT(prev.Left() + prev.Width(), next.Left());
  ASSERT_TRUE(host.click(next));
  EXPECT_EQ(w->CurrentLesson, 2);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(w->AllSenCount, 2);
  ASSERT_TRUE(host.click(prev));
  EXPECT_EQ(w->CurrentLesson, 1);
  EXPECT_EQ(w->AllSenCount, 3);
  EXPECT_TRUE(host.messageBoxes.empty());
  ASSERT_TRUE(host.click(prev));  // lesson 1 has no previous lesson
  EXPECT_EQ(w->CurrentLesson, 1);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"当前已经是第1课");
  // They belong to the whole text: another screen hides them with it.
  w->ModeIndex = 2;
  w->screens.ModeSelect();
  EXPECT_FALSE(host.click(next));
  EXPECT_EQ(w->CurrentLesson, 1);
}

}  // namespace
}  // namespace lesson
