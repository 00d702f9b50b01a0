// Sentence study: word clicks, the Chinese line and its switches, the play
// mode, the background's menu; and the key-sentence colour dialog.
#include "reading_fixture.h"

namespace reading::testing {
namespace {

constexpr int kLeft = 1, kRight = 2;

class SentenceStudyTest : public ReadingFixture {
 protected:
  void SetUp() override {
    ReadingFixture::SetUp();
    w->ModeIndex = 2;
    w->SenReadCount = 0;
    Write(1, {Sen(u"Good morning, Anna.", u"早上好，安娜。", u"1", u"2", u"a note"), Sen(u"We walk home.")});
    Open(1);
    host.advance(0);
  }
  Label& Word(int i) { return rd().SenWordLabel[i]; }
  Label& Mask() { return w->screens.L1(114); }
  void Release(int i, int button) { host.mouseUp(Word(i), button, 0, 10, 10); }
  Str Notebook1() { return lesson::LessonFilePath(lesson::kNotebookCourse, 1); }
};

TEST_F(SentenceStudyTest, AWordClickLooksUpAndShowsTheCardAndAMarkClickDoesNothing) {
  // Tokens: Good, " ", morning, ",", " ", Anna, "."
  Release(4, kLeft);
  EXPECT_FALSE(w->words.WordPicture.Visible());
  EXPECT_EQ(w->UserWordIndex, 0);
  Release(3, kLeft);
  EXPECT_TRUE(w->words.WordPicture.Visible());
  EXPECT_EQ(w->SenWordText, u"morning");
  EXPECT_EQ(w->UserWordIndex, 3);
  // The background and the note box put the card away.
  host.click(rd().SenModePicture, 10, 10);
  EXPECT_FALSE(w->words.WordPicture.Visible());
}

TEST_F(SentenceStudyTest, CtrlAndShiftWithALeftClickMarkAndImportOutsideTheNotebookOnly) {
  w->AllSetWord = true;
  Release(1, kLeft);
  EXPECT_TRUE(ls().BasicLabel[1].Caption().ends_with(u"@#"));
  EXPECT_TRUE(rd().AllWordTextLabel[LabelOf(1, 1)].backStyle() == platform::ui::BackStyle::Opaque);
  w->AllSetWord = false;
  w->ShiftDown = true;
  Release(3, kLeft);
  ASSERT_TRUE(Exists(Notebook1()));
  EXPECT_TRUE(ReadData(Notebook1()).ends_with(u"#" + Course() + u"~1#@#*"));
  EXPECT_TRUE(w->reading.NoteImportPanel.Visible());
  EXPECT_FALSE(w->ShiftDown);
  // The right button with Shift imports nothing.
  const Str before = ReadData(Notebook1());
  w->ShiftDown = true;
  Release(3, kRight);
  EXPECT_EQ(ReadData(Notebook1()), before);
}

TEST_F(SentenceStudyTest, TheThreeSwitchesFlipTheChineseRowAndTheLineClickHidesItForThisSentence) {
  ASSERT_EQ(w->SenChineseCheck, 1);
  struct Step {
    std::function<void()> flip;
  };
  const Step steps[] = {{[&] { host.pick(rd().SenModeChinese); }},
                        {[&] { host.click(rd().SenChineseCheckImage); }},
                        {[&] { host.click(rd().SenShowChineseLabel); }}};
  bool shown = true;
  for (const Step& s : steps) {
    s.flip();
    shown = !shown;
    EXPECT_EQ(w->SenChineseCheck, shown ? 1 : 0);
    EXPECT_EQ(rd().SenModeChinese.Caption(), shown ? u"隐藏中文" : u"显示中文");
    EXPECT_EQ(rd().SenChineseLabel.Visible(), shown);
    EXPECT_EQ(Mask().Visible(), !shown);
    EXPECT_EQ(rd().SenNoteText.Visible(), shown);
    // A note is there: the add-note placeholder stays away.
    EXPECT_FALSE(rd().NoneNotePicture.Visible());
  }
  ASSERT_FALSE(shown);
  host.pick(rd().SenModeChinese);
  host.click(rd().SenChineseLabel);
  EXPECT_FALSE(rd().SenChineseLabel.Visible());
  EXPECT_TRUE(Mask().Visible());
  EXPECT_EQ(w->SenChineseCheck, 1);
  host.click(rd().SenNextCommand);
  EXPECT_TRUE(rd().SenChineseLabel.Visible());
  EXPECT_FALSE(Mask().Visible());
  // Sentence 2 has no note: the placeholder shows.
  EXPECT_TRUE(rd().NoneNotePicture.Visible());
}

TEST_F(SentenceStudyTest, PlayModeAndTheRightButtonMenus) {
  host.pick(w->settingsMenus.SenReadSet[1]);
  EXPECT_EQ(w->PlayMode, 1);
  EXPECT_TRUE(w->settingsMenus.SenReadSet[1].Checked());
  EXPECT_FALSE(w->settingsMenus.SenReadSet[0].Checked());
  host.pick(w->settingsMenus.SenReadSet[0]);
  EXPECT_EQ(w->PlayMode, 0);

  host.rightClick(rd().SenModePicture, 10, 10);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0].menu->Name(), u"SenModeSet");
  host.rightClick(rd().SenPlayCommand);
  ASSERT_EQ(host.popups.size(), 2u);
  EXPECT_EQ(host.popups[1].menu->Name(), u"RightMenu");
}

TEST_F(SentenceStudyTest, TheWordListsItemTogglesTheSentenceTwiceBackToItsFile) {
  const Str file = ReadData(lesson::LessonFilePath(Course(), 1));
  host.pick(rd().WordListSen);
  EXPECT_TRUE(ls().BasicLabel[1].Caption().ends_with(u"@#"));
  EXPECT_FALSE(w->AllSetWord);
  host.pick(rd().WordListSen);
  EXPECT_EQ(ReadData(lesson::LessonFilePath(Course(), 1)), file);
}

TEST_F(SentenceStudyTest, ACancelledColourDialogChangesNoColour) {
  w->AllSetWord = true;
  Release(1, kLeft);  // sentence 1 becomes a key sentence
  const auto colour = w->SenColor.AsColor();
  Label& first = rd().AllWordTextLabel[LabelOf(1, 1)];
  ASSERT_EQ(first.BackColor(), colour);
  host.colorAnswers.push_back(std::nullopt);
  host.pick(rd().SetSenColor);
  EXPECT_EQ(host.colorRequests.size(), 1u);
  EXPECT_EQ(w->SenColor.AsColor(), colour);
  EXPECT_EQ(first.BackColor(), colour);
  EXPECT_EQ(rd().AllWordTextLabel[0].BackColor(), colour);
  // A colour picked is taken everywhere at once.
  host.colorAnswers.push_back(platform::ui::RGB(1, 2, 3));
  host.pick(rd().SetSenColor);
  EXPECT_EQ(first.BackColor(), platform::ui::RGB(1, 2, 3));
  EXPECT_EQ(w->SenColor.AsColor(), platform::ui::RGB(1, 2, 3));
}

}  // namespace
}  // namespace reading::testing
