// Showing the current sentence: the wrap rule, the masks, the ends of the
// lesson on every screen, and the per-sentence resets.
#include "lesson/sentence_layout.h"
#include "open_fixture.h"

namespace lesson {
namespace {

using platform::ui::Button;
using testing::OpenFixture;
using testing::Sen;

// Checks what ShowSentence puts on the lesson window and what it resets. Most tests write a small
// lesson file, open it, move to a sentence through Show, and then read captions, visibility and
// timing values from the shared window w. The notebook tests open their lesson through its tree
// node instead, because the source lesson and its media come from a tag in the record. Settings
// and modes are assigned before the call that displays the sentence, since that call is what
// applies them. The first two tests call the layout helpers directly and need no lesson.
class ShowSentenceTest : public OpenFixture {
 protected:
  void Show(int i) {
    w->CurrentSenIndex = i;
    ls().ShowSentence();
  }
};

TEST_F(ShowSentenceTest, TheWrapRuleGrowsByWholeLinesAndKeepsALabelAsWideAsTheLimit) {
  platform::ui::Form form(u"F");
  auto& probe = form.add<platform::ui::Label>(u"Probe");
  probe.setFontSize(10);  // rows 240 high, letters 100 wide
  probe.setAutoSize(true);
  probe.setCaption(u"A");
  ASSERT_EQ(probe.Height(), 240);
  auto& label = form.add<platform::ui::Label>(u"L");
  label.setFontSize(10);
  label.setCaption(Str(50, u'a'));  // 5000 wide
  // 5000 of text in rows of 2000 is two and a half rows, so the label takes three whole ones: 3 *
  // 240 = 720. The probe supplies the height of a row.
  WrapLabel(label, 2000, probe, 1);
  EXPECT_FALSE(label.AutoSize());
  EXPECT_EQ(label.Height(), 720);
  EXPECT_EQ(label.Width(), 2000);
  // 20 letters of 100 make 2000, which still counts as fitting. The same label is reused, so the
  // second call must also undo the fixed size left by the first.
  label.setCaption(Str(20, u'a'));  // exactly the limit
  WrapLabel(label, 2000, probe, 1);
  EXPECT_TRUE(label.AutoSize());
  EXPECT_EQ(label.Width(), 2000);
  EXPECT_EQ(label.Height(), 240);
}

TEST_F(ShowSentenceTest, TheMaskKeepsOnlyTheFullWidthMarks) {
  EXPECT_EQ(ChineseMask(u"你好，世界！"), u"■■，■■！");
  // The ASCII comma and the space are masked like letters: H, i, comma, space and two characters
  // give six blocks, and only the full-width stop stays.
  EXPECT_EQ(ChineseMask(u"Hi, 你好。"), u"■■■■■■。");
  EXPECT_EQ(ChineseMask(u""), u"");
  EXPECT_EQ(ChineseMask(u"吗？"), u"■？");
}

TEST_F(ShowSentenceTest, AnIndexOutsideTheLessonShowsSentenceOne) {
  Write(1, testing::Numbered(3));
  Open(1, 2);
  // Just below the first sentence, just past the third, and negative. Show writes the index
  // unchecked, so the correction to 1 has to come from ShowSentence, which must also bring
  // SavedSenIndex into line.
  for (int bad : {0, 4, -1}) {
    Show(bad);
    EXPECT_EQ(w->CurrentSenIndex, 1) << bad;
    EXPECT_EQ(w->SavedSenIndex, 1);
    EXPECT_EQ(L1(9).Caption(), u"1 / 3");
    EXPECT_EQ(w->reading.SenEnglishTextLabel.Caption(), u"Sentence 1 here.");
  }
}

TEST_F(ShowSentenceTest, AOneSentenceLessonShowsEveryEndButton) {
  Write(1, testing::Numbered(1));
  for (int mini : {0, 1}) {
    w->MiniNextLesson = mini;
    Open(1);
    auto& rd = w->reading;
    auto& dc = w->dictation;
    auto& dr = w->drills;
    // The only sentence is both first and last, so the back and the next buttons are disabled
    // together.
    for (const Button* b : {&rd.SenBackCommand, &rd.SenNextCommand, &dc.WriteSenBackCommand,
                            &dc.WriteSenNextCommand, &dr.WordBackCommand, &dr.WordNextCommand, &dc.WriteCommand[1],
                            &dc.WriteCommand[2], &dr.OrderModeCommand[1], &dr.OrderModeCommand[2],
                            &dc.BackModeCommand[1], &dc.BackModeCommand[2], &w->video.VideoBackCommand})
      EXPECT_FALSE(b->Enabled()) << platform::ToUtf8(b->Name());
    for (const Button* b : {&dc.WriteCommand[1], &dc.WriteSenBackCommand, &dc.BackModeCommand[1],
                            &dr.OrderModeCommand[1], &dr.WordBackCommand, &rd.SenBackCommand})
      EXPECT_FALSE(b->Visible()) << platform::ToUtf8(b->Name());
    for (const Button* b : {&dc.WriteCommand[9], &dc.WriteModeCommand[2], &dc.BackModeCommand[6],
                            &dr.OrderModeCommand[5], &dr.ClickWordModeCommand[1], &rd.Command2,
                            &dr.VoiceModeCommand[5]})
      EXPECT_TRUE(b->Visible()) << platform::ToUtf8(b->Name());
    // The lesson-end buttons of the screens, shown because sentence 1 is already the last one.
    for (const Button* b : {&rd.SenBegainCommand, &dc.WriteModeCommand[3], &dr.OrderModeCommand[0],
                            &dr.WordBegainCommand, &dc.BackModeCommand[0], &dc.WriteCommand[0]})
      EXPECT_TRUE(b->Visible()) << platform::ToUtf8(b->Name());
    EXPECT_FALSE(rd.MiniBack.Enabled());
    // The setting picks what the small next button offers at the lesson's end: 0 returns to the
    // first sentence, 1 goes on to the next lesson.
    EXPECT_EQ(rd.MiniNext.Caption(), mini == 0 ? u"首句" : u"下一课");
    // The sentence display raised the lesson-end tip; the screen set up
    // last by the opening puts it away again.
    EXPECT_FALSE(w->screens.LastSenTip().Visible());
  }
}

TEST_F(ShowSentenceTest, TheLastSentenceTipDependsOnTheScreen) {
  Write(1, testing::Numbered(2));
  Open(1);
  struct Case { int mode; bool lastTip, videoTip; };
  for (Case c : {Case{2, true, false}, Case{4, true, false}, Case{11, true, false}, Case{5, false, true},
                 Case{1, false, false}, Case{3, false, false}, Case{9, false, false}, Case{12, false, false}}) {
    // Only the mode number changes and no screen is switched, so whichever tip appears was chosen
    // by ShowSentence itself.
    w->ModeIndex = c.mode;
    Show(2);
    EXPECT_EQ(w->screens.LastSenTip().Visible(), c.lastTip) << c.mode;
    EXPECT_EQ(w->screens.VideoLessonEndTip().Visible(), c.videoTip) << c.mode;
    if (c.lastTip || c.videoTip) {
      host.advance(1500);  // TipHideTimer
      EXPECT_FALSE(w->screens.LastSenTip().Visible());
      EXPECT_FALSE(w->screens.VideoLessonEndTip().Visible());
    }
    // Back to the first sentence, so that the next case arrives at the last one afresh.
    Show(1);
  }
  EXPECT_TRUE(w->video.VideoBackCommand.Enabled() || w->CurrentSenIndex == 1);
}

TEST_F(ShowSentenceTest, EachScreensChineseFollowsItsOwnSetting) {
  Write(1, {{u"Hi.", u"你好，世界！"}});
  w->SenChineseCheck = 0;
  w->OrderChineseCheck = 0;
  Open(1);
  EXPECT_FALSE(w->reading.SenChineseLabel.Visible());
  // The mask label takes the place of the hidden text, with its punctuation still readable.
  EXPECT_TRUE(L1(114).Visible());
  EXPECT_EQ(L1(114).Caption(), u"■■，■■！");
  // The caption names what a click would do, not the present state: "show" while the Chinese is
  // hidden, "hide" while it is shown.
  EXPECT_EQ(w->reading.SenModeChinese.Caption(), u"显示中文");
  EXPECT_FALSE(w->reading.SenNoteText.Visible());
  EXPECT_EQ(w->drills.OrderSetChinese.Caption(), u"显示中文");
  EXPECT_FALSE(L1(120).Visible());
  EXPECT_TRUE(L1(121).Visible());
  // The other screens keep theirs shown.
  EXPECT_EQ(w->drills.ClickSetChinese.Caption(), u"隐藏中文");
  EXPECT_TRUE(w->drills.ClickWordChineseLabel.Visible());
  EXPECT_EQ(w->dictation.BackSetChinese.Caption(), u"隐藏中文");
  EXPECT_TRUE(L1(116).Visible());
  // The masks are filled even for screens whose Chinese is shown, so covering the text later finds
  // its caption ready.
  for (int i : {115, 117, 119, 121, 122, 151}) EXPECT_EQ(L1(i).Caption(), u"■■，■■！") << i;
}

TEST_F(ShowSentenceTest, ANotebookSentenceWithoutASourceKeepsTheOpenMedia) {
  Write(3, testing::Numbered(1));  // the source lesson and its media
  // The notebook itself.
  WriteData(LessonFilePath(kNotebookCourse, 1), testing::LessonOf({{u"Tagged one.", u"一", u"1", u"2", u"", u"",
                                                                     u"#" + Course() + u"~3#"},
                                                                    {u"No tag.", u"二"},
                                                                    {u"Tagged two.", u"三", u"1", u"2", u"", u"",
                                                                     u"#" + Course() + u"~3#"}}));
  // LessonToNode returns an optional, dereferenced here without a check; the assertion on
  // CurrentBook below confirms that the notebook was really opened.
  w->LessonNodeIndex = *LessonToNode(kNotebookCourse, 1);
  ls().GetNodeLesson();
  w->SavedSenIndex = 1;
  ls().OpenLesson();
  ASSERT_EQ(w->CurrentBook, kNotebookCourse);
  // The key joins the course and the lesson number from the tag: "~3" after the course gives the
  // course followed by "3".
  EXPECT_EQ(w->OpenMediaKey, Course() + u"3");
  const Str media = w->MediaFile;
  EXPECT_FALSE(media.empty());
  Show(2);  // no tag: nothing opens, nothing fails
  EXPECT_EQ(w->MediaFile, media);
  EXPECT_EQ(w->reading.SenEnglishTextLabel.Caption(), u"No tag.");
  // Out of range: the index is corrected before the record is read.
  Show(7);
  // 7 is past the three records, so sentence 1 is shown and its tag supplies the source book
  // again.
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(w->NoteSrcBook, Course());
}

TEST_F(ShowSentenceTest, ATildeInANotebookNoteIsNotTheSourceTag) {
  Write(3, testing::Numbered(1));
  Write(4, testing::Numbered(1));
  // The learner's notes hold "~"; only the tail after the sixth "#" names the source.
  WriteData(LessonFilePath(kNotebookCourse, 1),
            testing::LessonOf({{u"From three.", u"一", u"1", u"2", u"见第3~4课", u"", u"#" + Course() + u"~3#@#"},
                               {u"From four.", u"二", u"1", u"2", u"~", u"1", u"#" + Course() + u"~4#"},
                               {u"Untagged.", u"三~", u"1", u"2", u"a~b"}}));
  w->LessonNodeIndex = *LessonToNode(kNotebookCourse, 1);
  ls().GetNodeLesson();
  w->SavedSenIndex = 1;
  ls().OpenLesson();
  ASSERT_EQ(w->CurrentBook, kNotebookCourse);
  EXPECT_EQ(w->NoteSrcBook, Course());
  // The note of this record also holds "3~4", and the tag is followed by "@#". Neither may leak
  // into the lesson number, which is plain "3".
  EXPECT_EQ(w->NoteSrcLesson, u"3");
  EXPECT_EQ(w->OpenMediaKey, Course() + u"3");
  // Here the note is a lone "~" and the passed field is filled, yet the source must still be read
  // from the tag, which moves the media on to lesson 4.
  Show(2);
  EXPECT_EQ(w->NoteSrcLesson, u"4");
  EXPECT_EQ(w->OpenMediaKey, Course() + u"4");
  const Str media = w->MediaFile;
  Show(3);  // a "~" in the Chinese and the note, but no tag: the media stays
  EXPECT_EQ(w->OpenMediaKey, Course() + u"4");
  EXPECT_EQ(w->MediaFile, media);
}

TEST_F(ShowSentenceTest, ARunningRecordingIsStoppedBeforeItsButtonGoes) {
  Write(1, testing::Numbered(2));
  Open(1);
  int stops = 0;
  // Replaces the real stop with one that counts its calls and swaps the two buttons back, the
  // state a finished recording leaves behind.
  w->StopUserRecord = [&] {
    ++stops;
    w->reading.RecordStopCommand.setVisible(false);
    w->reading.RecordCommand.setVisible(true);
  };
  // No recording is started; the visible stop button alone stands for a running one. Once the
  // callback has hidden it, the later Show(1) finds nothing to stop and the count stays at 1.
  w->reading.RecordCommand.setVisible(false);
  w->reading.RecordStopCommand.setVisible(true);  // recording
  Show(2);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(w->reading.RecordCommand.Visible());
  EXPECT_FALSE(w->reading.RecordStopCommand.Visible());
  Show(1);
  EXPECT_EQ(stops, 1);  // nothing was recording
}

TEST_F(ShowSentenceTest, TheBackupEngineCountsInMilliseconds) {
  Write(1, {{u"One.", u"一", u"12.5", u"14"}, {u"Two."}});
  Open(1);
  EXPECT_EQ(w->S1, 12.5);
  EXPECT_EQ(w->dictation.WriteSenEnglishLabel.Caption(), u"One.");
  w->engineChoice.Option3.setValue(true);
  ASSERT_TRUE(w->engine.BackupEngine());
  // The times are worked out when a sentence is shown, so the change of engine takes effect only
  // after showing it again: 12.5 s becomes 12500, 14 s becomes 14000, and the interval is their
  // difference, 1500.
  Show(1);
  EXPECT_EQ(w->S1, 12500);
  EXPECT_EQ(w->S2, 14000);
  EXPECT_EQ(w->ReadInterval, 1500);
  EXPECT_EQ(w->drills.Text1[0].Text(), u"12.5");  // the timing editor shows seconds
  EXPECT_EQ(w->OldEndText, u"14");
}

TEST_F(ShowSentenceTest, PassedMarksShowInTestModeOnly) {
  Write(1, {{u"Done.", u"一", u"1", u"2", u"", u"1"}, {u"Not.", u"二"}});
  Open(1);
  EXPECT_FALSE(P7(35).Visible());  // practice mode leaves the mark alone
  // The mode is read at the next display, so the sentence is shown again before the mark is
  // expected.
  w->WriteTestMode = 1;
  Show(1);
  EXPECT_TRUE(P7(35).Visible());
  EXPECT_TRUE(w->dictation.WriteCommand[4].Visible());
  // Test mode is still on, but this record has no passed field, so the mark left by sentence 1
  // must be hidden.
  Show(2);
  EXPECT_FALSE(P7(35).Visible());
}

}  // namespace
}  // namespace lesson
