/*
 * Checks how a course and lesson number become the path of a media file, and when a missing file
 * is reported to the learner. Rows of the built-in course table stand for the different naming
 * rules, and the expected paths are built under a fixed program folder, so the path tests need no
 * files on disk. The last test alone creates a real file and looks it up through the file layer.
 * The program folder is global state, so whatever changes it puts the old value back.
 */
#include "lesson/media_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "scratch_folder.h"

namespace lesson {
namespace {

// Rows count from 1, so row 21 reads index 20. The row is not range-checked: it must be at least 1
// and no more than the table's size.
Str RowName(int row) { return Str(BuiltInBooks()[row - 1].name); }

// The program folder is a fixed name, so expected paths read in full.
class MediaPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::sys::AppPath();
    platform::sys::SetAppPath(u"/prog");
  }
  void TearDown() override { platform::sys::SetAppPath(previous_); }

  static Str Path(int row, StrView file) { return u"/prog\\Sound\\" + RowName(row) + u"\\" + Str(file); }

 private:
  Str previous_;
};

struct FileCase {
  int row;
  std::int64_t lesson;
  const char16_t* file;  // nullptr: no file
};

// The base fixture is a plain test class, so the parameter comes from a separate interface; TEST_F
// and TEST_P can then share the same folder setup.
class LessonMediaFileTest : public MediaPathTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(LessonMediaFileTest, NamesTheFileByTheCourseRule) {
  const FileCase c = GetParam();
  const auto path = LessonMediaPath(RowName(c.row), c.lesson);
  if (c.file == nullptr) {
    EXPECT_FALSE(path.has_value()) << "row " << c.row << " lesson " << c.lesson;
  } else {
    // Comparing the optional itself makes a missing path fail the check instead of being
    // dereferenced.
    EXPECT_EQ(path, Path(c.row, c.file)) << "row " << c.row << " lesson " << c.lesson;
  }
}

INSTANTIATE_TEST_SUITE_P(LessonAudio, LessonMediaFileTest,
                         ::testing::Values(FileCase{21, 1, u"1.mp3"}, FileCase{45, 10, u"10.mp3"},
                                           FileCase{40, 96, u"96.mp3"}));
INSTANTIATE_TEST_SUITE_P(LessonVideo, LessonMediaFileTest,
                         ::testing::Values(FileCase{1, 1, u"1.wmv"}, FileCase{1, 78, u"78.wmv"},
                                           FileCase{19, 48, u"48.wmv"}));
// Three lessons share one video, numbered (lesson + 2) / 3 in whole division: lessons 4 to 6 give
// 2, and lesson 51 gives 53 / 3 = 17.
INSTANTIATE_TEST_SUITE_P(SeriesVideo, LessonMediaFileTest,
                         ::testing::Values(FileCase{4, 1, u"1.wmv"}, FileCase{4, 2, u"1.wmv"}, FileCase{4, 3, u"1.wmv"},
                                           FileCase{4, 4, u"2.wmv"}, FileCase{4, 6, u"2.wmv"}, FileCase{4, 7, u"3.wmv"},
                                           FileCase{13, 51, u"17.wmv"}));
// Being even is not enough for a video: 296 still has one, while 298 falls back to audio like the
// odd lessons.
INSTANTIATE_TEST_SUITE_P(EvenLessonVideo, LessonMediaFileTest,
                         ::testing::Values(FileCase{20, 1, u"1.mp3"}, FileCase{20, 2, u"2.wmv"},
                                           FileCase{20, 3, u"3.mp3"}, FileCase{20, 296, u"296.wmv"},
                                           FileCase{20, 297, u"297.mp3"}, FileCase{20, 298, u"298.mp3"}));
// Group sizes are uneven, so both sides of the boundaries are listed. In row 22 the groups end at
// 18, 38, 54, 68, 87 and 105; row 37 goes by tens up to 50, then ends groups at 65 and 75. A
// lesson past the last group has no file.
INSTANTIATE_TEST_SUITE_P(GroupedAudio, LessonMediaFileTest,
                         ::testing::Values(FileCase{22, 1, u"1.mp3"}, FileCase{22, 18, u"1.mp3"},
                                           FileCase{22, 19, u"2.mp3"}, FileCase{22, 38, u"2.mp3"},
                                           FileCase{22, 39, u"3.mp3"}, FileCase{22, 54, u"3.mp3"},
                                           FileCase{22, 55, u"4.mp3"}, FileCase{22, 68, u"4.mp3"},
                                           FileCase{22, 69, u"5.mp3"}, FileCase{22, 87, u"5.mp3"},
                                           FileCase{22, 88, u"6.mp3"}, FileCase{22, 105, u"6.mp3"},
                                           FileCase{22, 106, nullptr}, FileCase{37, 10, u"1.mp3"},
                                           FileCase{37, 11, u"2.mp3"}, FileCase{37, 50, u"5.mp3"},
                                           FileCase{37, 51, u"6.mp3"}, FileCase{37, 65, u"6.mp3"},
                                           FileCase{37, 66, u"7.mp3"}, FileCase{37, 75, u"7.mp3"},
                                           FileCase{37, 76, nullptr}));
// No rule names a file for a lesson below 1 (a damaged notebook tag).
INSTANTIATE_TEST_SUITE_P(NoLesson, LessonMediaFileTest,
                         ::testing::Values(FileCase{21, 0, nullptr}, FileCase{4, 0, nullptr},
                                           FileCase{20, -2, nullptr}, FileCase{22, 0, nullptr}));

TEST_F(MediaPathTest, ACourseOutsideTheTableFollowsLessonAudio) {
  EXPECT_EQ(LessonMediaPath(u"别的课程", 7), Str(u"/prog\\Sound\\别的课程\\7.mp3"));
  EXPECT_EQ(LessonMediaPath(kNotebookCourse, 2), Str(u"/prog\\Sound\\我的笔记本\\2.mp3"));
}

TEST_F(MediaPathTest, ASourceTagsLessonIsWrittenAsTheTagHoldsIt) {
  // Where the lesson itself is the file name, leading zeros survive, though the number still picks
  // the extension: 072 is even, hence a video.
  EXPECT_EQ(LessonMediaPath(RowName(21), u"07"), Path(21, u"07.mp3"));
  EXPECT_EQ(LessonMediaPath(RowName(20), u"072"), Path(20, u"072.wmv"));
  EXPECT_EQ(LessonMediaPath(RowName(4), u"07"), Path(4, u"3.wmv"));   // computed names use the value
  EXPECT_EQ(LessonMediaPath(RowName(22), u"019"), Path(22, u"2.mp3"));
  // Text that is empty, holds a non-digit, or equals zero gives no path. The ten-digit number is
  // refused too, although it would fit in 64 bits.
  for (StrView bad : {u"", u"x", u"7a", u" 7", u"-1", u"0", u"1234567890"})
    EXPECT_FALSE(LessonMediaPath(RowName(21), bad).has_value()) << platform::ToUtf8(bad);
}

TEST_F(MediaPathTest, AGroupedCourseIsTestedOnItsSecondGroupFile) {
  // The lesson has no influence here: even 200, past the last group and so without a media path of
  // its own, is tested on file 2.
  for (std::int64_t lesson : {1, 50, 105, 200})
    EXPECT_EQ(InstalledTestPath(RowName(22), lesson), Path(22, u"2.mp3")) << lesson;
  EXPECT_EQ(InstalledTestPath(RowName(37), u"70"), Path(37, u"2.mp3"));
  EXPECT_EQ(InstalledTestPath(RowName(4), 7), Path(4, u"3.wmv"));
  EXPECT_EQ(InstalledTestPath(RowName(21), u"07"), Path(21, u"07.mp3"));
}

TEST(MediaNotice, MissingMediaIsReportedByRuleAndLesson) {
  struct Case {
    int row;
    std::int64_t lesson;
    bool openLesson, noteSource;
  };
  // The first lessons may lack media silently: lesson 1 for both video rules, and lesson 3 but not
  // 4 for grouped audio. Row 20 is the one where the two steps differ, as lesson 1 is silent on
  // opening but reported for a note's source.
  for (const Case c : {Case{21, 1, true, true}, Case{21, 60, true, true},        // LessonAudio: always
                       Case{1, 1, false, false}, Case{1, 2, true, true},         // LessonVideo
                       Case{4, 1, false, false}, Case{4, 2, true, true},         // SeriesVideo
                       Case{20, 1, false, true}, Case{20, 2, true, true},        // EvenLessonVideo
                       Case{20, 3, true, true}, Case{20, 297, true, true},
                       Case{22, 3, false, false}, Case{22, 4, true, true},       // GroupedAudio
                       Case{37, 3, false, false}, Case{37, 70, true, true}}) {
    const Str course = RowName(c.row);
    EXPECT_EQ(NoticeWhenMediaMissing(course, c.lesson, MediaStep::OpenLesson), c.openLesson)
        << "row " << c.row << " lesson " << c.lesson;
    EXPECT_EQ(NoticeWhenMediaMissing(course, c.lesson, MediaStep::NoteSource), c.noteSource)
        << "row " << c.row << " lesson " << c.lesson;
  }
  EXPECT_TRUE(NoticeWhenMediaMissing(u"别的课程", 1, MediaStep::NoteSource));
}

// The path is the program's own Windows form; the file layer must find the
// real file under the program folder whatever case the disk spells it in.
TEST(MediaPathOnDisk, TheJoinedPathFindsTheInstalledFile) {
  const std::filesystem::path root = sample::MakeScratchFolder("lesson-media");
  const Str previous = platform::sys::AppPath();
  platform::sys::SetAppPath(platform::FromUtf8(root.string()));

  const Str course = RowName(4);
  std::filesystem::create_directories(root / "sound" / platform::ToUtf8(course));
  // The temporary stream closes at the end of the statement, so the file exists before the
  // lookups. Folder and extension are spelled in a different case from the path the rule builds.
  std::ofstream(root / "sound" / platform::ToUtf8(course) / "3.WMV") << "x";
  // Lesson 8 gives (8 + 2) / 3 = 3, the file just made; lesson 10 gives 4, which is not there.
  EXPECT_TRUE(platform::sys::FileExists(*LessonMediaPath(course, 8)));
  EXPECT_FALSE(platform::sys::FileExists(*LessonMediaPath(course, 10)));

  // No fixture restores the folder here. The checks above are EXPECT, not ASSERT, so a failed one
  // still reaches this cleanup.
  platform::sys::SetAppPath(previous);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace lesson
