// The sentence-timing editor: nudging the times, trying the span, capturing
// the play position and writing the times into the lesson file.
#include <filesystem>

#include "../lesson/open_fixture.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "playback/timing_editor.h"

namespace playback {
namespace {

using lesson::testing::OpenFixture;
using lesson::testing::RecordOf;
using lesson::testing::Sen;
using platform::media::PlayState;

TEST(TimeText, OnlyDecimalNumbersOfZeroOrMore) {
  for (const Str good : {u"0", u"12", u"12.3", u"12.30", u".5", u"007.25"}) EXPECT_TRUE(IsTimeText(good));
  for (const Str bad : {u"", u"-1", u"+1", u"1e3", u"1.", u".", u"1.2.3", u" 1", u"1 ", u"1#2", u"1*", u"abc",
                        u"１２", u"&H10"})
    EXPECT_FALSE(IsTimeText(bad)) << platform::ToUtf8(bad);
}

class TimingEditorTest : public OpenFixture {
 protected:
  void SetUp() override {
    OpenFixture::SetUp();
    w->ModeIndex = 2;
    w->SenReadCount = 0;  // nothing plays until the test reads
    // Sentence 2's note is its own start time: only the time may change.
    sentences = {Sen(u"First one.", u"第一", u"1.5", u"2.5"),
                 Sen(u"Second one.", u"第二", u"3", u"4.5", u"3", u"1"),
                 Sen(u"Third one.", u"第三", u"5", u"6")};
    Write(1, sentences);
    Open(1, 2);
    host.advance(0);
  }
  TimingEditor& ed() { return w->timingEditor; }
  // A button of the panel, opened first from its menu ("语音调节") as the
  // learner does: its buttons cannot be clicked while it is hidden.
  void Click(int element) {
    if (!ed().SenTimePanel.Visible()) { ASSERT_TRUE(host.pick(ed().SetReadSound)); }
    ASSERT_TRUE(host.click(ed().Command12[element]));
  }
  void Times(const Str& start, const Str& end) {
    ed().StartBox.setText(start);
    ed().EndBox.setText(end);
  }
  Str File() { return ReadData(lesson::LessonFilePath(Course(), 1)); }
  // The lesson file with sentence k's times replaced.
  Str FileWith(int k, const Str& start, const Str& end) {
    std::vector<Sen> s = sentences;
    s[static_cast<size_t>(k - 1)].start = start;
    s[static_cast<size_t>(k - 1)].end = end;
    return lesson::testing::LessonOf(s);
  }

  std::vector<Sen> sentences;
};

TEST_F(TimingEditorTest, NudgesMoveOneBoxByATenthAndNothingElse) {
  struct Case {
    int element;
    Str before, after;
  };
  const Case cases[] = {
      {16, u"12.3", u"12.2"}, {17, u"12.3", u"12.4"}, {18, u"4.5", u"4.4"}, {19, u"0.9", u"1"},
      {16, u"", u"-0.1"},     {17, u"abc", u"0.1"},   {18, u"0.1", u"0"},   {16, u"2x", u"1.9"},
  };
  const Str file = File();
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.before));
    platform::ui::TextBox& box = c.element <= 17 ? ed().StartBox : ed().EndBox;
    platform::ui::TextBox& other = c.element <= 17 ? ed().EndBox : ed().StartBox;
    other.setText(u"7");
    box.setText(c.before);
    Click(c.element);
    EXPECT_EQ(box.Text(), c.after);
    EXPECT_EQ(other.Text(), u"7");
  }
  // Down to 0 and back without binary leftovers.
  ed().StartBox.setText(u"0.2");
  Click(16);
  Click(16);
  EXPECT_EQ(ed().StartBox.Text(), u"0");
  EXPECT_EQ(w->S1, 3);
  EXPECT_EQ(w->S2, 4.5);
  EXPECT_EQ(File(), file);
  EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_F(TimingEditorTest, SaveRewritesOnlyTheTimeFieldsOfTheCurrentSentence) {
  Times(u"3.2", u"4.6");
  Click(21);
  EXPECT_EQ(w->lessons.BasicLabel[2].Caption(), RecordOf(Sen(u"Second one.", u"第二", u"3.2", u"4.6", u"3", u"1")));
  EXPECT_EQ(File(), FileWith(2, u"3.2", u"4.6"));
  // A second edit of the same sentence is saved too.
  Times(u"3.1", u"4.6");
  Click(21);
  EXPECT_EQ(File(), FileWith(2, u"3.1", u"4.6"));
  EXPECT_EQ(w->OldStartText, u"3.1");
  EXPECT_TRUE(host.messageBoxes.empty());
}

// A full disk or a read-only folder: the new times stay in memory, the
// learner is told where the file lies, and the program goes on.
TEST_F(TimingEditorTest, ASaveThatFailsKeepsTheTimesAndSaysSo) {
  const std::string file = platform::sys::ResolvePath(lesson::LessonFilePath(Course(), 1));
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // no file can be written there
  Times(u"3.2", u"4.6");
  Click(21);
  EXPECT_EQ(w->lessons.BasicLabel[2].Caption(), RecordOf(Sen(u"Second one.", u"第二", u"3.2", u"4.6", u"3", u"1")));
  EXPECT_EQ(w->OldStartText, u"3.2");
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"无法保存文件（该位置是一个文件夹）：" + platform::FromUtf8(file));
  // The next save that can be made writes them.
  std::filesystem::remove(file);
  Click(21);
  EXPECT_EQ(File(), FileWith(2, u"3.2", u"4.6"));
}

TEST_F(TimingEditorTest, RefusesATimeThatIsNoDecimalNumber) {
  const Str file = File();
  const Str record = w->lessons.BasicLabel[2].Caption();
  for (const Str bad : {u"3#1", u"3*", u"abc", u"-1", u"", u"1e2"}) {
    SCOPED_TRACE(platform::ToUtf8(bad));
    host.messageBoxes.clear();
    for (int element : {21, 20, 23}) {
      Times(bad, u"4.5");
      Click(element);
      ASSERT_EQ(host.messageBoxes.size(), 1u) << element;
      EXPECT_EQ(host.messageBoxes[0].title, u"提示");
      host.messageBoxes.clear();
    }
    EXPECT_EQ(File(), file);
    EXPECT_EQ(w->lessons.BasicLabel[2].Caption(), record);
    EXPECT_NE(w->engine.MainPlayer()->playState(), PlayState::Playing);
  }
  Times(u"3", u"4#");
  Click(21);
  EXPECT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(File(), file);
}

// An end that does not come after its start would leave the sentence a
// span of nothing, cut off as soon as it starts on every screen: refused by
// each way to save, the record and the file keeping the old times. The
// times compare as numbers ("10" comes after "9").
TEST_F(TimingEditorTest, RefusesAnEndThatDoesNotComeAfterTheStart) {
  const Str file = File();
  const Str record = w->lessons.BasicLabel[2].Caption();
  struct Case {
    Str start, end;
  };
  for (const Case& c : {Case{u"4.5", u"3"}, Case{u"3", u"3"}, Case{u"3.5", u"3.50"}, Case{u"10", u"9.99"}}) {
    SCOPED_TRACE(platform::ToUtf8(c.start + u" " + c.end));
    for (int element : {21, 20}) {
      host.messageBoxes.clear();
      Times(c.start, c.end);
      Click(element);
      ASSERT_EQ(host.messageBoxes.size(), 1u) << element;
      EXPECT_EQ(host.messageBoxes[0].title, u"提示");
      EXPECT_EQ(host.messageBoxes[0].text, u"结束点须在开始点之后");
      EXPECT_EQ(ed().StartBox.Text(), c.start) << "the learner's times stay to be mended";
      EXPECT_EQ(ed().EndBox.Text(), c.end);
    }
    EXPECT_EQ(File(), file);
    EXPECT_EQ(w->lessons.BasicLabel[2].Caption(), record);
    EXPECT_NE(w->engine.MainPlayer()->playState(), PlayState::Playing) << "nothing is tried";
    EXPECT_EQ(w->S1, 3);
    EXPECT_EQ(w->S2, 4.5);
  }

  // A capture taken before the start is refused the same way.
  host.messageBoxes.clear();
  Times(u"3", u"4.5");
  w->engine.MainPlayer()->setCurrentPosition(1.25);
  Click(23);
  EXPECT_EQ(ed().EndBox.Text(), u"1.25");
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"结束点须在开始点之后");
  EXPECT_EQ(File(), file);

  // Mended, it is saved, and the sentence plays its whole new span.
  host.messageBoxes.clear();
  Times(u"9", u"10");
  Click(21);
  EXPECT_TRUE(host.messageBoxes.empty());
  EXPECT_EQ(File(), FileWith(2, u"9", u"10"));
}

// Each key typed into a time box clicks, as in the word-sentence link's copy
// box, and reaches the box.
TEST_F(TimingEditorTest, TypingInATimeBoxClicksForEveryKey) {
  ASSERT_TRUE(host.pick(ed().SetReadSound));
  for (platform::ui::TextBox* box : {&ed().StartBox, &ed().EndBox}) {
    box->setText(u"");
    host.sounds().clear();
    host.focus(*box);
    host.type(w->Form1, u"3.25");
    EXPECT_EQ(box->Text(), u"3.25");
    const Str click = platform::sys::AppPath() + u"\\SETTING\\Sound\\type.wav";
    EXPECT_EQ(host.sounds().paths(), std::vector<Str>(4, click));
  }
}

TEST_F(TimingEditorTest, ReadPlaysTheEditedSpanThenSaves) {
  Times(u"3.5", u"4");
  Click(20);
  EXPECT_EQ(w->S1, 3.5);
  EXPECT_EQ(w->S2, 4);
  EXPECT_EQ(w->engine.MainPlayer()->playState(), PlayState::Playing);
  EXPECT_DOUBLE_EQ(w->engine.MainPlayer()->CurrentPosition(), 3.5);
  EXPECT_EQ(File(), FileWith(2, u"3.5", u"4"));
  host.advance(1000);
  EXPECT_NE(w->engine.MainPlayer()->playState(), PlayState::Playing);
  EXPECT_NEAR(w->engine.MainPlayer()->CurrentPosition(), 4.0, 0.05);

  // The backup engine counts milliseconds; the file keeps seconds.
  w->engineChoice.Option3.setValue(true);
  Times(u"3.25", u"4");
  Click(20);
  EXPECT_EQ(w->S1, 3250);
  EXPECT_EQ(w->S2, 4000);
  EXPECT_EQ(File(), FileWith(2, u"3.25", u"4"));
}

TEST_F(TimingEditorTest, CaptureTakesThePlayPositionAsTheEnd) {
  w->repeat.SenPlayCommand_Click();
  host.advance(1234);
  Click(23);
  EXPECT_EQ(ed().EndBox.Text(), u"4.234");
  EXPECT_EQ(File(), FileWith(2, u"3", u"4.234"));
  EXPECT_EQ(w->S2, 4.5);  // playback keeps the old end until the next reading
}

TEST_F(TimingEditorTest, EditInTheKeySentenceViewReachesTheFile) {
  sentences[1].tail = u"@#";
  sentences[2].tail = u"@#";
  Write(1, sentences);
  Open(1, 1);
  w->reading.bmq();
  ASSERT_EQ(w->lessons.PointSen.Caption(), u"显示全文");
  ASSERT_EQ(w->AllSenCount, 2);
  w->CurrentSenIndex = 2;  // the third sentence of the lesson
  w->lessons.ShowSentence();
  Times(u"5.2", u"6");
  Click(21);
  EXPECT_EQ(File(), FileWith(3, u"5.2", u"6"));
  // Reopening the view shows the edit as well.
  w->lessons.OpenLesson();
  sentences[2].start = u"5.2";
  EXPECT_EQ(w->lessons.BasicLabel[2].Caption(), RecordOf(sentences[2]));
}

TEST_F(TimingEditorTest, PanelShowsFromTheMenuAndCloses) {
  EXPECT_FALSE(ed().SenTimePanel.Visible());
  ASSERT_TRUE(host.pick(ed().SetReadSound));
  EXPECT_TRUE(ed().SenTimePanel.Visible());
  Click(22);
  EXPECT_FALSE(ed().SenTimePanel.Visible());
  // The array's handler still closes the engine panel.
  w->engineChoice.EngineChoicePanel.setVisible(true);
  ed().Command12[4].RaiseClick();
  EXPECT_FALSE(w->engineChoice.EngineChoicePanel.Visible());
}

}  // namespace
}  // namespace playback
