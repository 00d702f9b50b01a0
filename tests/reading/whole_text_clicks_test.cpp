// Word, speaker and empty-area clicks of the whole text.
#include <filesystem>

#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "reading_fixture.h"

namespace reading::testing {
namespace {

constexpr int kLeft = 1, kRight = 2, kMiddle = 4;

class WholeTextClicksTest : public ReadingFixture {
 protected:
  void SetUp() override {
    ReadingFixture::SetUp();
    WriteLesson();
    rd().SetNote = [this] { ++notes; };
    rd().ToDel = [this] { ++deletes; };
    Open(1);
  }
  void WriteLesson() { Write(1, {Sen(u"Good morning, Anna."), Sen(u"\"Hi,\" she said."), Sen(u"We walk home.")}); }
  Str Record(int s) { return ls().BasicLabel[s].Caption(); }
  int notes = 0, deletes = 0;
  // The clicked word's token carries the key-word mark.
  bool KeyWordMarked(int s, const Str& word) { return Record(s).find(u"^" + word + u"$" + word + u"$◆$") != Str::npos; }
};

TEST_F(WholeTextClicksTest, ALeftOrRightReleaseFollowsTheDecisionTable) {
  struct Case {
    int button;
    bool ctrl, shift, notebook, keyOnly;
    bool plays, keyToggled;
    int notes, deletes;
    bool message, lookedUp, keyWord;
  };
  const Case cases[] = {
      // button ctrl  shift  notebook keyOnly plays  key    add del msg    look   keyword
      {kLeft, false, false, false, false, true, false, 0, 0, false, false, false},
      {kLeft, true, false, false, false, true, true, 0, 0, false, false, false},
      {kLeft, true, false, false, true, true, false, 0, 0, false, false, false},
      {kLeft, false, true, false, true, true, false, 1, 0, false, false, false},
      {kLeft, false, true, true, false, true, false, 0, 1, false, false, false},
      {kLeft, false, true, true, true, true, false, 0, 0, true, false, false},
      {kLeft, true, true, false, false, true, true, 1, 0, false, false, false},
      {kRight, false, true, false, false, false, false, 0, 0, false, true, false},
      {kRight, true, false, false, false, false, false, 0, 0, false, true, true},
      {kMiddle, true, true, false, false, false, false, 0, 0, false, false, false},
  };
  const int morning = LabelOf(1, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "button " << c.button << " ctrl " << c.ctrl << " shift " << c.shift
                                      << " notebook " << c.notebook << " keyOnly " << c.keyOnly);
    WriteLesson();  // no key mark left by the case before
    Open(1, 3);
    w->repeat.ReadTimer.setEnabled(false);
    notes = deletes = 0;
    host.messageBoxes.clear();
    w->words.WordPicture.setVisible(false);
    w->LookupWord.clear();
    const Str before = Record(1);
    w->AllSetWord = c.ctrl;
    w->ShiftDown = c.shift;
    if (c.notebook) w->CurrentBook = Str(lesson::kNotebookCourse);
    if (c.keyOnly) ls().PointSen.setCaption(u"显示全文");
    rd().AllWordTextLabel_MouseUp(morning, c.button);
    ls().PointSen.setCaption(u"只显示重点句");
    w->CurrentBook = Course();
    EXPECT_EQ(w->repeat.ReadTimer.Enabled(), c.plays);
    if (c.button != kMiddle) { EXPECT_EQ(w->CurrentSenIndex, 1); }
    EXPECT_EQ(Record(1) != before, c.keyToggled || c.keyWord);
    EXPECT_EQ(Record(1).ends_with(u"@#"), c.keyToggled);
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(deletes, c.deletes);
    EXPECT_EQ(host.messageBoxes.size(), c.message ? 1u : 0u);
    if (c.message) { EXPECT_EQ(host.messageBoxes[0].text, u"请切换回“显示全文”模式再删除"); }
    EXPECT_EQ(w->words.WordPicture.Visible(), c.lookedUp);
    // Settling the current word looks that word up too, so only a look-up
    // of the clicked word is told by the word looked up.
    if (c.lookedUp) { EXPECT_EQ(w->LookupWord, u"morning"); }
    EXPECT_EQ(KeyWordMarked(1, u"morning"), c.keyWord);
    EXPECT_EQ(L(morning).ForeColor() == w->WordColor.AsColor(), c.keyWord);
    if (c.lookedUp) { EXPECT_EQ(w->UserWordIndex, 3); }
    w->AllSetWord = w->ShiftDown = false;
  }
}

TEST_F(WholeTextClicksTest, AKeySentenceToggledTwiceGivesBackItsFile) {
  Open(1, 1);
  const Str file = ReadData(lesson::LessonFilePath(Course(), 1));
  w->AllSetWord = true;
  rd().AllWordTextLabel_MouseUp(LabelOf(3, 1), kLeft);
  EXPECT_TRUE(Record(3).ends_with(u"@#"));
  EXPECT_EQ(L(LabelOf(3, 1)).backStyle(), platform::ui::BackStyle::Opaque);
  EXPECT_TRUE(ReadData(lesson::LessonFilePath(Course(), 1)).find(u"@#") != Str::npos);
  rd().AllWordTextLabel_MouseUp(LabelOf(3, 2), kLeft);
  EXPECT_EQ(L(LabelOf(3, 1)).backStyle(), platform::ui::BackStyle::Transparent);
  EXPECT_EQ(ReadData(lesson::LessonFilePath(Course(), 1)), file);
}

// A full disk or a read-only folder: the mark stays in memory, the learner
// is told where the file lies (the real path, as the system spells it), and
// the click handler returns.
TEST_F(WholeTextClicksTest, AKeySentenceThatCannotBeSavedIsKeptAndSaidSo) {
  Open(1, 1);
  const std::string file = platform::sys::ResolvePath(lesson::LessonFilePath(Course(), 1));
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // no file can be written there
  host.messageBoxes.clear();
  w->AllSetWord = true;
  rd().AllWordTextLabel_MouseUp(LabelOf(3, 1), kLeft);
  EXPECT_TRUE(Record(3).ends_with(u"@#"));
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"无法保存文件（该位置是一个文件夹）：" + platform::FromUtf8(file));
}

TEST_F(WholeTextClicksTest, ARightClickOnAMarkTakesTheWordBesideIt) {
  struct Case {
    int s, k;             // the clicked token
    const char16_t* word;  // looked up; empty: none
    int sentence;
  };
  // Sentence 2 is "Hi," she said. : its first token is a quotation mark.
  // A mark after a word, a mark opening its sentence, a space after a mark,
  // a mark after a mark.
  for (const Case c : {Case{1, 4, u"morning", 1}, Case{2, 1, u"hi", 2}, Case{1, 5, u"", 1},
                       Case{2, 4, u"", 2}}) {
    SCOPED_TRACE(::testing::Message() << c.s << "/" << c.k);
    w->LookupWord.clear();
    w->words.WordPicture.setVisible(false);
    w->CurrentSenIndex = 3;
    rd().AllWordTextLabel_MouseUp(LabelOf(c.s, c.k), kRight);
    EXPECT_EQ(w->CurrentSenIndex, c.sentence);
    if (Str(c.word) != u"") { EXPECT_EQ(w->LookupWord, c.word); }
    EXPECT_EQ(w->words.WordPicture.Visible(), Str(c.word) != u"");
    EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
  }
}

TEST_F(WholeTextClicksTest, ARightClickOnAMarkOpeningTheLessonLooksNothingUp) {
  Write(2, {Sen(u"\"Yes.\""), Sen(u"No.")});
  Open(2, 2);
  ASSERT_EQ(L(1).Caption(), u"\"");
  w->LookupWord.clear();
  w->AllSetWord = true;
  rd().AllWordTextLabel_MouseUp(1, kRight);
  w->AllSetWord = false;
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_FALSE(w->words.WordPicture.Visible());
  EXPECT_EQ(Record(1).find(u"◆"), Str::npos);
  // The look-up of a token past the sentence's four finds nothing.
  w->SenWordIndex = 5;
  ls().GetSenWord();
  EXPECT_EQ(w->SenWordText, u"");
  EXPECT_EQ(w->WordFieldPos, 0);
}

TEST_F(WholeTextClicksTest, TheFirstWordClickOfTheFirstStartShowsItsTip) {
  w->StartCount = 1;
  auto& tip = w->screens.P7(41);
  const Label& word = L(LabelOf(2, 5));
  rd().AllWordTextLabel_MouseUp(LabelOf(2, 5), kLeft);
  EXPECT_TRUE(tip.Visible());
  EXPECT_EQ(tip.Left(), Right(word) + 60);
  EXPECT_EQ(tip.Top(), word.Top() + word.Height() + 30);
  rd().AllWordTextLabel_MouseUp(LabelOf(2, 5), kLeft);
  EXPECT_FALSE(tip.Visible());
}

TEST_F(WholeTextClicksTest, ADoubleClickShowsTheChineseBalloonOnlyWithoutChineseLines) {
  auto& balloon = w->screens.P7(16);
  const int said = LabelOf(2, 7);
  rd().AllWordTextLabel_MouseUp(said, kLeft);
  rd().AllWordTextLabel_DblClick(said);
  EXPECT_FALSE(balloon.Visible());
  rd().AllChineseCheckLabel_Click();
  ASSERT_EQ(w->AllChineseCheck, 0);
  EXPECT_TRUE(w->screens.P7(8).Visible());
  rd().AllWordTextLabel_MouseUp(said, kLeft);
  rd().AllWordTextLabel_DblClick(said);
  EXPECT_TRUE(balloon.Visible());
  EXPECT_EQ(w->screens.L1(129).Caption(), u"中文");
  const Label& end = L(LabelOf(3, 1) - 1);
  EXPECT_EQ(balloon.Left(), L(1).Left());
  EXPECT_EQ(balloon.Top(), end.Top() + L(said).Height() + 30);
  EXPECT_EQ(balloon.Width(), w->screens.L1(129).Width() + 60);
  // The switch hides it again.
  rd().AllChineseCheckLabel_Click();
  EXPECT_FALSE(balloon.Visible());
  EXPECT_FALSE(w->screens.P7(8).Visible());
}

// A balloon line whose words break early at each row's end takes every row
// they break into, more than its one-line width counts, and the balloon
// holds them all.
TEST_F(WholeTextClicksTest, TheChineseBalloonTakesEveryRowItsWordsBreakInto) {
  const int said = LabelOf(2, 7);
  rd().AllChineseCheckLabel_Click();
  ASSERT_EQ(w->AllChineseCheck, 0);
  Label& text = w->screens.L1(129);
  const double letter = platform::FallbackMeasure(text.font(), u"a", 0).width;
  const auto length = static_cast<size_t>(std::round(0.36 * w->AllTextMaxWidth / letter));
  Str caption;
  for (int k = 0; k < 5; ++k) caption += (k ? u" " : u"") + Str(length, u'a');
  rd().AllWordTextLabel_MouseUp(said, kLeft);
  w->drills.ChineseTextLabel[w->CurrentSenIndex].setCaption(caption);
  rd().AllWordTextLabel_DblClick(said);
  ASSERT_EQ(text.Caption(), caption);
  const double row = platform::FallbackMeasure(text.font(), u"X", 0).height;
  const double rows = std::round(platform::FallbackMeasure(text.font(), caption, text.Width()).height / row);
  ASSERT_EQ(rows, 3) << "the words do not break early";
  EXPECT_EQ(text.Height(), rows * row);
  EXPECT_EQ(w->screens.P7(16).Height(), text.Height() + 90);
}

// The check square stands in the switch's caption: a click on either is
// the switch.
TEST_F(WholeTextClicksTest, TheChineseSwitchTakesAClickOnItsSquareAsOnItsCaption) {
  ASSERT_NE(w->AllChineseCheck, 0);
  ASSERT_TRUE(host.click(rd().AllChineseCheckImage));
  EXPECT_EQ(w->AllChineseCheck, 0);
  EXPECT_EQ(rd().AllChineseCheckImage.Picture(), u"\\Bitmap\\check_0.jpg");
  ASSERT_TRUE(host.click(rd().AllChineseCheckLabel));
  EXPECT_EQ(w->AllChineseCheck, 1);
}

TEST_F(WholeTextClicksTest, ASpeakerPressesClicksAndPlaysItsSentence) {
  w->StartCount = 1;
  auto& icon = rd().AllVoiceImage[3];
  const double left = icon.Left(), top = icon.Top();
  rd().AllVoiceImage_MouseDown(3);
  EXPECT_EQ(icon.Left(), left + 15);
  EXPECT_EQ(icon.Top(), top + 15);
  rd().AllVoiceImage_MouseUp(3, kRight);
  EXPECT_EQ(icon.Left(), left);
  EXPECT_EQ(w->CurrentSenIndex, 3);
  EXPECT_TRUE(w->repeat.ReadTimer.Enabled());
  const auto& sounds = host.sounds().requests();
  ASSERT_GE(sounds.size(), 2u);
  const Str folder = platform::sys::AppPath() + u"\\SETTING\\Sound\\";
  EXPECT_EQ(sounds[sounds.size() - 2].path, folder + u"MouDown.wav");
  EXPECT_EQ(sounds.back().path, folder + u"MouUp.wav");
  ASSERT_FALSE(host.popups.empty());
  EXPECT_EQ(host.popups.back().menu->Name(), u"RightMenu");
  // The engine tip: three releases of the first start, then no more.
  auto& tip = w->screens.P7(30);
  EXPECT_TRUE(tip.Visible());
  EXPECT_EQ(tip.Top(), top + 330);
  rd().AllVoiceImage_MouseUp(3, kLeft);
  rd().AllVoiceImage_MouseUp(3, kLeft);
  EXPECT_TRUE(tip.Visible());
  rd().AllVoiceImage_MouseUp(3, kLeft);
  EXPECT_FALSE(tip.Visible());
  rd().AllVoiceImage_MouseMove(3);
  EXPECT_EQ(icon.ToolTipText(), u"本课共有3句，当前是第3句");
}

TEST_F(WholeTextClicksTest, TheEmptyAreaClosesThePopUpsAndARightPressOpensTheMenu) {
  auto& sc = w->screens;
  for (int tip : {8, 16, 30, 41}) sc.P7(tip).setVisible(true);
  w->words.WordPicture.setVisible(true);
  rd().AllTextAreaClick(false);
  EXPECT_TRUE(sc.P7(8).Visible());
  for (int tip : {16, 30, 41}) EXPECT_FALSE(sc.P7(tip).Visible()) << tip;
  EXPECT_FALSE(w->words.WordPicture.Visible());
  rd().AllTextAreaClick(true);
  EXPECT_FALSE(sc.P7(8).Visible());
  // The settings menu names the current sentence's key state.
  Open(1, 1);
  rd().AllTextAreaMouseDown(kRight);
  EXPECT_EQ(rd().SetKeySen.Caption(), u"将当前句设为重点句");
  ASSERT_FALSE(host.popups.empty());
  EXPECT_EQ(host.popups.back().menu->Name(), u"AllModeSet");
  w->AllSetWord = true;
  rd().SetAllKeySen();
  rd().AllTextAreaMouseDown(kRight);
  EXPECT_EQ(rd().SetKeySen.Caption(), u"取消当前句为重点句");
}

TEST_F(WholeTextClicksTest, MovesInTheNotebookCourseClearTheHeldKeys) {
  w->ShiftDown = w->AllSetWord = true;
  rd().AllTextMouseMove(Reading::MoveArea::Canvas);
  EXPECT_TRUE(w->ShiftDown);
  w->CurrentBook = Str(lesson::kNotebookCourse);
  rd().AllTextMouseMove(Reading::MoveArea::Panel);
  EXPECT_TRUE(w->ShiftDown);
  rd().AllTextMouseMove(Reading::MoveArea::View);
  EXPECT_FALSE(w->ShiftDown);
  EXPECT_FALSE(w->AllSetWord);
}

}  // namespace
}  // namespace reading::testing
