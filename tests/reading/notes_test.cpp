// Sentence notes: the two boxes in step, storing into the record and the
// file, the note icon, characters the record cannot hold, typed text kept
// over a sentence change, the key-sentence view and the popup's place.
#include <filesystem>

#include "lesson/lesson_text.h"
#include "reading_fixture.h"

namespace reading::testing {
namespace {

class NotesTest : public ReadingFixture {
 protected:
  void SetUp() override {
    ReadingFixture::SetUp();
    w->AllReadCount = 0;
    w->SenReadCount = 0;
    Write(1, {Sen(u"One here.", u"一", u"1", u"2"), Sen(u"Two here.", u"二", u"2", u"3", u"", u"1"),
              Sen(u"Three here.", u"三", u"3", u"4")});
    w->ModeIndex = 2;  // sentence study: its note box can take the focus
    Open(1);
    host.advance(0);
  }
  void FocusAway() { host.focus(rd().SenPlayCommand); }
  Str FileRecord(int s) {
    const Str text = ReadData(lesson::LessonFilePath(Course(), 1));
    const auto records = lesson::LessonRecords(text);
    return s <= static_cast<int>(records.size()) ? Str(records[static_cast<size_t>(s - 1)]) : Str();
  }
  Str NoteOf(const Str& record) { return lesson::RecordField(record, 5); }
  // The learner types into a box that has the focus.
  void TypeInto(platform::ui::TextBox& box, const Str& text) {
    host.focus(box);
    box.setText(u"");
    host.type(w->Form1, text);
  }
};

TEST_F(NotesTest, ANoteTypedInThePopupIsMirroredThenStoredWhenTheBoxLosesTheFocus) {
  w->CurrentSenIndex = 2;
  ls().ShowSentence();
  rd().SetAnnoShow();
  ASSERT_TRUE(rd().NotePanel.Visible());
  TypeInto(rd().AllNoteText, u"tricky");
  EXPECT_EQ(rd().SenNoteText.Text(), u"tricky");
  EXPECT_FALSE(rd().NoteImage[2].Visible());
  host.click(rd().NoteCloseIcon);
  EXPECT_FALSE(rd().NotePanel.Visible());
  EXPECT_TRUE(rd().NoteImage[2].Visible());
  EXPECT_EQ(NoteOf(FileRecord(2)), u"tricky");
  // The pass flag and the rest of the record stay.
  EXPECT_EQ(lesson::RecordField(FileRecord(2), 6), u"1");

  // Emptied in sentence study: an empty field, the icon hidden at once.
  TypeInto(rd().SenNoteText, u"");
  FocusAway();
  EXPECT_EQ(NoteOf(FileRecord(2)), u"");
  EXPECT_FALSE(rd().NoteImage[2].Visible());
}

// The placeholder lies over the note box's first line: a learner who enters
// the box anywhere, not only on the placeholder, sees what is typed. It
// comes back with the next sentence that has no note.
TEST_F(NotesTest, ThePlaceholderLeavesWhenTheLearnerEntersTheNoteBoxAnywhere) {
  ASSERT_EQ(w->SenChineseCheck, 1);
  ASSERT_TRUE(rd().NoneNotePicture.Visible());
  host.click(rd().SenNoteText, 3000, 600);  // below the placeholder
  host.focus(rd().SenNoteText);
  EXPECT_FALSE(rd().NoneNotePicture.Visible());
  host.type(w->Form1, u"seen");
  EXPECT_FALSE(rd().NoneNotePicture.Visible());
  FocusAway();
  EXPECT_EQ(NoteOf(FileRecord(1)), u"seen");
  host.click(rd().SenNextCommand);
  ASSERT_EQ(w->CurrentSenIndex, 2);
  EXPECT_TRUE(rd().NoneNotePicture.Visible());
}

TEST_F(NotesTest, CharactersThatSeparateRecordsAreStoredAsTheirFullWidthTwinsAndSurviveAReload) {
  TypeInto(rd().SenNoteText, u"a#b*c~d\r\ne");
  FocusAway();
  EXPECT_EQ(NoteOf(FileRecord(1)), u"a＃b＊c～d e");
  Open(1);
  ASSERT_EQ(w->AllSenCount, 3);
  EXPECT_EQ(rd().SenNoteText.Text(), u"a＃b＊c～d e");
  EXPECT_EQ(lesson::RecordField(FileRecord(1), 3), u"1");
  EXPECT_EQ(lesson::EnglishText(FileRecord(2)), u"Two here.");
}

TEST_F(NotesTest, TypedTextIsKeptWhenTheSentenceChangesBeforeTheBoxLosesTheFocus) {
  TypeInto(rd().SenNoteText, u"first");
  // A note icon click takes no focus: sentence 3 is shown at once.
  rd().NoteImage_Click(3);
  EXPECT_EQ(NoteOf(FileRecord(1)), u"first");
  EXPECT_EQ(rd().AllNoteText.Text(), u"");
  // A timer's move: the same.
  TypeInto(rd().AllNoteText, u"third");
  w->CurrentSenIndex = 2;
  ls().ShowSentence();
  EXPECT_EQ(NoteOf(FileRecord(3)), u"third");
  EXPECT_EQ(NoteOf(FileRecord(2)), u"");
  EXPECT_TRUE(rd().NoteImage[3].Visible());
}

TEST_F(NotesTest, InTheKeySentenceViewTheNoteReachesItsOwnFullCopyEvenWithSharedTimes) {
  // Three untimed sentences; the second and third are key sentences.
  Write(1, {Sen(u"One.", u"一", u"0", u"0"), Sen(u"Two.", u"二", u"0", u"0", u"", u"", u"@#"),
            Sen(u"Three.", u"三", u"0", u"0", u"", u"", u"@#")});
  Open(1);
  rd().bmq();
  ASSERT_EQ(w->AllSenCount, 2);
  w->CurrentSenIndex = 2;  // "Three."
  ls().ShowSentence();
  TypeInto(rd().SenNoteText, u"mine");
  FocusAway();
  const Str text = ReadData(lesson::LessonFilePath(Course(), 1));
  const auto records = lesson::LessonRecords(text);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(NoteOf(Str(records[0])), u"");
  EXPECT_EQ(NoteOf(Str(records[1])), u"");
  EXPECT_EQ(NoteOf(Str(records[2])), u"mine");
  EXPECT_TRUE(Str(records[2]).ends_with(u"@#"));
  EXPECT_EQ(lesson::EnglishText(Str(records[1])), u"Two.");
}

// A note is written at the learner's own word: each one that cannot be
// saved is told, and memory keeps the last.
TEST_F(NotesTest, AFailedSaveKeepsTheOldFileAndSaysSoAtEachNote) {
  const std::filesystem::path file = platform::sys::ResolvePath(lesson::LessonFilePath(Course(), 1));
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  for (const char16_t* text : {u"x", u"y"}) {
    TypeInto(rd().SenNoteText, text);
    FocusAway();
  }
  EXPECT_TRUE(std::filesystem::is_directory(file));
  ASSERT_EQ(host.messageBoxes.size(), 2u);
  for (const auto& box : host.messageBoxes) {
    EXPECT_EQ(box.title, u"提示");
    EXPECT_EQ(box.text, u"无法保存文件（该位置是一个文件夹）：" + platform::FromUtf8(file.string()));
  }
  EXPECT_EQ(NoteOf(ls().BasicLabel[1].Caption()), u"y");
}

TEST_F(NotesTest, ThePopupKeepsInsideTheWindow) {
  const double d = w->DpiRatio;
  w->Form1.Move(0, 0, 12090, 8550);
  w->CurrentSenIndex = 3;
  ls().ShowSentence();
  rd().AllWordModePicture.setLeft(9000);
  rd().AllWordModePicture.setTop(8000);
  rd().SetAnnoShow();
  EXPECT_EQ(rd().NotePanel.Left(), 12090 - rd().NotePanel.Width() - 230 * d);
  EXPECT_EQ(rd().NotePanel.Top(), 8550 - rd().NotePanel.Height() - 420 * d);
  w->words.WordPicture.Move(11000, 100, 3000, 2000);
  host.pick(rd().WordSetAll);
  EXPECT_EQ(rd().NotePanel.Left(), 12090 - rd().NotePanel.Width() - 170 * d);
  EXPECT_EQ(rd().NotePanel.Top(), 100);
}

}  // namespace
}  // namespace reading::testing
