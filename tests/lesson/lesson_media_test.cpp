// Opening a lesson's media: which file the engine is told to open, and when
// the learner hears that it is not installed.
#include <sys/stat.h>

#include <functional>

#include "lesson/course_files.h"
#include "lesson/lessons.h"
#include "lesson/media_path.h"
#include "lesson_fixture.h"

namespace lesson {
namespace {

using testing::LessonFixture;
using testing::RowName;

const Str kNoteNotice = u"当前课程没有安装语音文件！";

class LessonMediaTest : public LessonFixture {
 protected:
  // The whole course tree; course `row` has its list, its lessons titled
  // "第n课", the other courses show their lesson numbers.
  void BuildTree(int row) {
    const Book& book = BuiltInBooks()[static_cast<size_t>(row - 1)];
    std::vector<Str> titles;
    for (int n = 1; n <= book.lessons; ++n) titles.push_back(u"第" + platform::rt::CStr(n) + u"课");
    WriteData(CourseListPath(book.name), CourseListText(titles));
    for (const Book& b : BuiltInBooks()) {
      w->BookName = Str(b.name);
      w->lessons.AddBookList();
    }
    w->BookName = Str(kNotebookCourse);
    w->lessons.AddBookList();
  }
  // Makes a media file of row `row` exist on disk and for the players.
  void Install(int row, StrView file) {
    const Str path = MediaFolder(RowName(row)) + Str(file);
    WriteBytes(path, "media");
    host.setMediaLength(path, 60);
  }
  // Opens lesson n of row `row` as opening a lesson does.
  void OpenLesson(int row, int n) {
    w->LessonNodeIndex = *LessonToNode(RowName(row), n);
    w->lessons.GetNodeLesson();
    w->lessons.OpenLessonMedia();
  }
  void ShowNoteSentence(StrView book, StrView lesson) {
    w->NoteSrcBook = Str(book);
    w->NoteSrcLesson = Str(lesson);
    w->lessons.OpenNoteSourceMedia();
  }
  Str OpenLessonNotice(int row, int n) const {
    return u"当前课程“" + RowName(row) + u" 第" + platform::rt::CStr(n) + u"课”没有安装语音文件！";
  }
  platform::media::MediaPlayer& Main() const { return *w->engine.MainPlayer(); }
  platform::media::MediaPlayer& Preview() const { return *w->engine.PreviewPlayer(); }
  std::vector<Str> Notices() const {
    std::vector<Str> texts;
    for (const auto& box : host.messageBoxes) {
      EXPECT_EQ(box.title, u"提示");
      texts.push_back(box.text);
    }
    return texts;
  }
};

TEST_F(LessonMediaTest, AnInstalledLessonOpensInBothPlayersWithoutPlaying) {
  BuildTree(1);
  Install(1, u"2.wmv");
  OpenLesson(1, 2);
  const Str path = MediaFolder(RowName(1)) + u"2.wmv";
  EXPECT_EQ(w->MediaFile, path);
  EXPECT_EQ(Main().URL(), path);
  EXPECT_EQ(Preview().URL(), path);
  host.advance(0);
  EXPECT_NE(Main().playState(), platform::media::PlayState::Playing);
  EXPECT_FALSE(Main().AutoStart());
  EXPECT_EQ(Main().Volume(), 50);
  EXPECT_EQ(Preview().Volume(), 0);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(LessonMediaTest, MissingMediaIsReportedByTheCoursesRule) {
  struct Case {
    int row, lesson;
    bool notice;
  };
  for (const Case c : {Case{21, 1, true}, Case{1, 1, false}, Case{1, 2, true}, Case{4, 1, false},
                       Case{4, 4, true}, Case{20, 1, false}, Case{20, 2, true}, Case{20, 3, true},
                       Case{22, 3, false}, Case{22, 4, true}}) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " lesson " + std::to_string(c.lesson));
    w = std::make_unique<app::MainWindow>();
    host.messageBoxes.clear();
    BuildTree(c.row);
    OpenLesson(c.row, c.lesson);
    EXPECT_EQ(w->MediaFile, *LessonMediaPath(RowName(c.row), c.lesson));  // told to open even so
    EXPECT_EQ(Notices(), c.notice ? std::vector<Str>{OpenLessonNotice(c.row, c.lesson)} : std::vector<Str>{});
  }
}

TEST_F(LessonMediaTest, AGroupedCourseIsTestedOnItsSecondGroupFile) {
  BuildTree(22);
  Install(22, u"1.mp3");
  OpenLesson(22, 4);  // its own file is there, the second group's is not
  EXPECT_EQ(Notices(), std::vector<Str>{OpenLessonNotice(22, 4)});
  host.messageBoxes.clear();
  Install(22, u"2.mp3");
  OpenLesson(22, 5);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(LessonMediaTest, TheDailyCourseWarnsBeforeItOpensTheFile) {
  // Row 21 has its titles; row 20's lessons show their numbers.
  BuildTree(21);
  std::vector<Str> urlsAtNotice;
  host.onMessageBox = [&](const sim::MessageBoxCall&) { urlsAtNotice.push_back(Main().URL()); };
  OpenLesson(21, 7);
  OpenLesson(20, 3);
  EXPECT_EQ(host.messageBoxes.back().text, u"当前课程“" + RowName(20) + u" 3”没有安装语音文件！");
  ASSERT_EQ(urlsAtNotice.size(), 2u);
  EXPECT_EQ(urlsAtNotice[0], *LessonMediaPath(RowName(21), 7));  // opened, then reported
  EXPECT_EQ(urlsAtNotice[1], *LessonMediaPath(RowName(21), 7));  // reported, then opened
  EXPECT_EQ(Main().URL(), *LessonMediaPath(RowName(20), 3));
}

TEST_F(LessonMediaTest, ANotebookHasNoMediaOfItsOwn) {
  BuildTree(1);
  Install(1, u"2.wmv");
  OpenLesson(1, 2);
  const Str before = w->MediaFile;
  w->LessonNodeIndex = kNotebookNode + 1;
  w->lessons.GetNodeLesson();
  w->lessons.OpenLessonMedia();
  EXPECT_EQ(w->MediaFile, before);
  EXPECT_EQ(Main().Volume(), 100);  // prepared for the notebook course
  EXPECT_TRUE(Notices().empty());
}

TEST_F(LessonMediaTest, ANotebookSentenceOpensItsSourceOncePerRun) {
  // Missing source files are always reported for an audio course, so the
  // notices count the opens.
  const Str a = RowName(21), b = RowName(23);
  ShowNoteSentence(a, u"3");
  ShowNoteSentence(a, u"3");
  EXPECT_EQ(Notices().size(), 1u);
  ShowNoteSentence(b, u"3");
  ShowNoteSentence(a, u"3");
  EXPECT_EQ(Notices(), (std::vector<Str>{kNoteNotice, kNoteNotice, kNoteNotice}));
  EXPECT_EQ(w->MediaFile, *LessonMediaPath(a, 3));
  EXPECT_EQ(w->OpenMediaKey, a + u"3");
  // Opening the notebook anew forgets the open source.
  w->OpenMediaKey.clear();
  ShowNoteSentence(a, u"3");
  EXPECT_EQ(Notices().size(), 4u);
}

TEST_F(LessonMediaTest, ANotebookSentenceTakesItsSourcesSettings) {
  Install(1, u"5.wmv");
  ShowNoteSentence(RowName(1), u"5");
  EXPECT_EQ(Main().URL(), MediaFolder(RowName(1)) + u"5.wmv");
  EXPECT_EQ(Main().Volume(), 50);
  EXPECT_TRUE(Notices().empty());
  // The first lesson of the daily course is audio: a notebook reports it.
  ShowNoteSentence(RowName(20), u"1");
  EXPECT_EQ(Notices(), std::vector<Str>{kNoteNotice});
}

TEST_F(LessonMediaTest, ALessonOutsideEveryGroupHasNoMedia) {
  Install(22, u"6.mp3");
  Install(22, u"2.mp3");
  ShowNoteSentence(RowName(22), u"100");
  EXPECT_EQ(Main().URL(), MediaFolder(RowName(22)) + u"6.mp3");
  ShowNoteSentence(RowName(22), u"106");
  // The previous lesson's media must not play under this sentence's times.
  EXPECT_EQ(w->MediaFile, u"");
  EXPECT_EQ(Main().URL(), u"");
  EXPECT_EQ(Preview().URL(), u"");
  EXPECT_EQ(Notices(), std::vector<Str>{kNoteNotice});
  EXPECT_EQ(w->OpenMediaKey, RowName(22) + u"106");

  host.messageBoxes.clear();
  w->CurrentBook = RowName(37);
  w->CurrentLesson = 76;
  w->lessons.OpenLessonMedia();
  EXPECT_EQ(w->MediaFile, u"");
  EXPECT_EQ(Main().URL(), u"");
  EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(LessonMediaTest, ASourceTagNamesNoFileOutsideTheLibrary) {
  // A file that a path in the tag would reach.
  WriteBytes(u"\\secret.mp3", "x");
  host.setMediaLength(u"\\secret.mp3", 60);
  WriteBytes(u"\\1.mp3", "x");  // what "\Sound\..\1.mp3" names
  host.setMediaLength(u"\\1.mp3", 60);
  Install(21, u"1.mp3");
  struct Tag {
    Str book, lesson;
  };
  for (const Tag& tag : {Tag{u"..", u"1"}, Tag{u"..\\..", u"secret"}, Tag{u"..", u"..\\secret"},
                         Tag{RowName(21), u"..\\..\\..\\secret"},
                         Tag{RowName(21), u"1\\..\\1"}, Tag{u"别的课程", u"1"}, Tag{Str(kNotebookCourse), u"1"},
                         Tag{RowName(21), u""}, Tag{RowName(21), u"-1"}}) {
    SCOPED_TRACE(platform::ToUtf8(tag.book + u"~" + tag.lesson));
    host.messageBoxes.clear();
    ShowNoteSentence(RowName(21), u"1");  // something open before
    ShowNoteSentence(tag.book, tag.lesson);
    EXPECT_EQ(w->MediaFile, u"");
    EXPECT_EQ(Main().URL(), u"");
    EXPECT_EQ(Notices(), std::vector<Str>{kNoteNotice});
  }
}

// Something other than a file where the media should be (a folder, a pipe,
// a link to a device) is told as what it is and where, not as a missing
// file, and is given to no engine (a pipe would hold its opening for good):
// for a lesson whose missing file is told, for the first lesson of a video
// course, whose missing file is not, and for a notebook sentence's source.
// A pipe in place of the file a grouped course is tested on is told too.
TEST_F(LessonMediaTest, WhatStandsInPlaceOfTheMediaIsToldAsWhatItIs) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    std::function<void(const fs::path&)> lay;
    const char16_t* why;
  } kinds[] = {
      {"a folder", [](const fs::path& at) { fs::create_directories(at); }, u"该位置是一个文件夹"},
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, u"该位置是一个管道，不是文件"},
      {"a link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
       u"该位置是一个设备，不是文件"},
  };
  const auto told = [](const Str& where, StrView why, const Str& path) {
    return where + u"的语音文件无法使用（" + Str(why) + u"）：" + platform::sys::ShownPath(path);
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const auto lay = [&](const Str& path) {
      const fs::path at = platform::sys::ResolvePath(path);
      fs::remove_all(at);
      fs::create_directories(at.parent_path());
      kind.lay(at);
    };
    for (const int row : {21, 1}) {
      SCOPED_TRACE("row " + std::to_string(row));
      w = std::make_unique<app::MainWindow>();
      host.messageBoxes.clear();
      BuildTree(row);
      const Str path = *LessonMediaPath(RowName(row), 1);
      lay(path);
      OpenLesson(row, 1);
      EXPECT_EQ(Notices(), std::vector<Str>{told(u"当前课程“" + RowName(row) + u" 第1课”", kind.why, path)});
      EXPECT_EQ(Main().URL(), u"");
      EXPECT_EQ(Preview().URL(), u"");
    }

    host.messageBoxes.clear();
    const Str source = *LessonMediaPath(RowName(21), 3);
    lay(source);
    ShowNoteSentence(RowName(21), u"3");
    EXPECT_EQ(Notices(), std::vector<Str>{told(u"当前课程", kind.why, source)});
    EXPECT_EQ(Main().URL(), u"");

    w = std::make_unique<app::MainWindow>();
    host.messageBoxes.clear();
    BuildTree(22);
    Install(22, u"1.mp3");
    const Str tested = MediaFolder(RowName(22)) + u"2.mp3";
    lay(tested);
    OpenLesson(22, 4);
    EXPECT_EQ(Notices(), std::vector<Str>{told(u"当前课程“" + RowName(22) + u" 第4课”", kind.why, tested)});
    EXPECT_EQ(Main().URL(), MediaFolder(RowName(22)) + u"1.mp3");
  }
}

}  // namespace
}  // namespace lesson
