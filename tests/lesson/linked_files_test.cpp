// Data files that are symbolic links, met by the learner's own actions: a
// link that leads out of the program folder is never written through (the
// file it leads to keeps its bytes, the link stays, the learner is told and
// memory keeps the change), one that leads to a file inside it is written
// through as before, and a course folder kept on another disk works.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <utility>

#include "app/settings_file.h"
#include "faults_fixture.h"
#include "scratch_folder.h"

namespace lesson::testing {
namespace {

namespace fs = std::filesystem;

enum class Kind { Settings, Lesson, Notebook, Results };
enum class Where { Outside, Inside };

const char* Name(Kind k) {
  constexpr const char* names[] = {"settings", "lesson", "notebook", "results"};
  return names[static_cast<int>(k)];
}

// The names in a folder.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

std::string BytesAt(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LinkedFilesTest : public FaultsFixture {
 protected:
  void SetUp() override {
    FaultsFixture::SetUp();
    outside_ = sample::MakeScratchFolder("linked-outside");
    // A few fields: what the exit writes is all of them.
    WriteData(app::SettingsFilePath(), u"2/1/2/");
    // Lesson 1 is not finished yet: its last pass marks it.
    WriteData(ResultsFilePath(Course()), u"^☆1^☆2^");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(outside_, ignored);
    FaultsFixture::TearDown();
  }
  void Fresh() {
    TearDown();
    SetUp();
  }

  Str PathOf(Kind k) const {
    switch (k) {
      case Kind::Settings: return app::SettingsFilePath();
      case Kind::Lesson: return LessonPath(1);
      case Kind::Notebook: return NotebookPath(1);
      case Kind::Results: return ResultsFilePath(Course());
    }
    return {};
  }
  // Moves the file to `target` and leaves a link to it in its place.
  void LinkTo(const Str& path, const fs::path& target) {
    fs::create_directories(target.parent_path());
    fs::rename(Real(path), target);
    fs::create_symlink(target, Real(path));
  }
  // The learner's action that writes the file: the exit, a note, an import,
  // the lesson's last pass. Lesson 1 is opened again first, through the links.
  void Act(Kind k) {
    Open(1);
    switch (k) {
      case Kind::Settings: w->startup.ExitCommand_Click(); break;
      case Kind::Lesson: TypeNote(4, u"linked"); break;
      case Kind::Notebook:
        w->CurrentSenIndex = 4;
        ls().ShowSentence();
        host.pick(w->reading.ToNote);
        break;
      case Kind::Results:
        for (int s = 2; s <= 6; ++s) Pass(s);
        break;
    }
  }
  // The file at `file` holds the action's change.
  static bool HoldsTheChange(Kind k, const fs::path& file) {
    const Str text = platform::richtext::DocumentToText(BytesAt(file));
    const auto records = LessonRecords(text);
    switch (k) {
      case Kind::Settings: return std::count(text.begin(), text.end(), u'/') == app::kSettingCount;
      case Kind::Lesson: return records.size() == 6 && RecordField(records[3], 5) == u"linked";
      case Kind::Notebook: return records.size() == 4 && EnglishText(records[3]) == u"Four here.";
      case Kind::Results: return text == u"^★1^☆2^";
    }
    return false;
  }

  fs::path outside_;
};

TEST_F(LinkedFilesTest, AFileLinkedOutOfTheFolderIsNeverWrittenThroughOneLinkedInsideIs) {
  for (const Kind kind : {Kind::Settings, Kind::Lesson, Kind::Notebook, Kind::Results}) {
    for (const Where where : {Where::Outside, Where::Inside}) {
      SCOPED_TRACE(std::string(Name(kind)) + (where == Where::Outside ? ", linked outside" : ", linked inside"));
      Fresh();
      const Str path = PathOf(kind);
      const fs::path target = where == Where::Outside ? outside_ / "kept.dat" : Root() / "Store" / "kept.dat";
      LinkTo(path, target);
      const std::string before = BytesAt(target);
      const auto beside = Names(Real(path).parent_path());
      host.messageBoxes.clear();
      Act(kind);
      EXPECT_TRUE(fs::is_symlink(Real(path)));
      EXPECT_EQ(fs::read_symlink(Real(path)), target);
      if (where == Where::Outside) {
        EXPECT_EQ(BytesAt(target), before);
        EXPECT_EQ(CountTold(u"无法保存文件（该文件是一个链接，指向的不是程序文件夹内的文件）：" +
                            platform::sys::ShownPath(path)),
                  1);
      } else {
        EXPECT_TRUE(HoldsTheChange(kind, target));
        EXPECT_FALSE(Told(u"无法保存文件"));
      }
      // Nothing was made beside the link, nor left behind.
      EXPECT_EQ(Names(Real(path).parent_path()), beside);
    }
  }
  // In memory the change is kept: a later write that can go out takes it.
  Fresh();
  LinkTo(LessonPath(1), outside_ / "kept.dat");
  Act(Kind::Lesson);
  fs::remove(Real(LessonPath(1)));
  fs::copy_file(outside_ / "kept.dat", Real(LessonPath(1)));
  TypeNote(2, u"later");
  EXPECT_TRUE(HoldsTheChange(Kind::Lesson, Real(LessonPath(1))));
}

// A link the program will not write through says what it is: one to
// nothing, links in a loop (the file's own, or folders' on the way), one
// that leads out. The lesson keeps what the link leads to, if anything.
TEST_F(LinkedFilesTest, EachRefusedLinkSaysWhatIsTrueOfIt) {
  const std::pair<const char16_t*, std::function<void()>> cases[] = {
      {u"该文件是一个链接，指向的文件不存在",
       [this] {
         fs::remove(Real(LessonPath(1)));
         fs::create_symlink("gone.dat", Real(LessonPath(1)));
       }},
      {u"路径中的链接形成循环",
       [this] {
         const fs::path file = Real(LessonPath(1));
         fs::remove(file);
         fs::create_symlink("1.loop", file);
         fs::create_symlink(file.filename(), file.parent_path() / "1.loop");
       }},
      {u"路径中的链接形成循环",
       [this] {
         const fs::path course = Real(LessonPath(1)).parent_path();
         fs::rename(course, outside_ / "course");
         fs::create_directory_symlink(course.filename().string() + ".loop", course);
         fs::create_directory_symlink(course.filename(), course.string() + ".loop");
       }},
      {u"该文件是一个链接，指向的不是程序文件夹内的文件",
       [this] { LinkTo(LessonPath(1), outside_ / "kept.dat"); }},
  };
  for (const auto& [reason, lay] : cases) {
    SCOPED_TRACE(platform::ToUtf8(reason));
    Fresh();
    lay();
    host.messageBoxes.clear();
    TypeNote(4, u"linked");
    EXPECT_EQ(CountTold(u"无法保存文件（" + Str(reason) + u"）：" + platform::sys::ShownPath(LessonPath(1))), 1);
    EXPECT_EQ(host.messageBoxes.size(), 1u);
  }
}

// The learner keeps the courses on another disk, "Book" a link to them: a
// note and an import go into the files there, and nothing is told.
TEST_F(LinkedFilesTest, ACourseFolderKeptOnAnotherDiskIsWrittenAsAnyFolder) {
  const fs::path disk = outside_ / "Book";
  fs::rename(Root() / "Book", disk);
  fs::create_directory_symlink(disk, Root() / "Book");
  host.messageBoxes.clear();
  Act(Kind::Lesson);
  Act(Kind::Notebook);
  EXPECT_TRUE(fs::is_symlink(Root() / "Book"));
  EXPECT_TRUE(HoldsTheChange(Kind::Lesson, disk / Real(LessonPath(1)).parent_path().filename() / "1.dat"));
  EXPECT_TRUE(HoldsTheChange(Kind::Notebook, disk / platform::ToUtf8(kNotebookCourse) / "1.dat"));
  EXPECT_FALSE(Told(u"无法保存文件"));
}

}  // namespace
}  // namespace lesson::testing
