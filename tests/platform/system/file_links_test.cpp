// Writes and symbolic links: a data file that is a link is written through
// only to a file inside the program folder; folders that are links (a
// course folder kept on another disk) work as any folder. Every case looks
// at the whole tree afterwards: the links, the files they lead to and the
// files outside the program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "platform/error.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "sys_temp_folder.h"

namespace platform::sys {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// What the folder holds, entry by entry: a file's bytes, a link's own text,
// or a folder. Links are not followed.
void Walk(const fs::path& root, const fs::path& folder, std::map<std::string, std::string>& out) {
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().string().substr(root.string().size() + 1);
    const fs::file_status st = fs::symlink_status(e.path());
    if (fs::is_symlink(st)) {
      out[name] = "link to " + fs::read_symlink(e.path()).string();
    } else if (fs::is_directory(st)) {
      out[name] = "folder";
      Walk(root, e.path(), out);
    } else {
      std::ifstream in(e.path(), std::ios::binary);
      out[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
}
std::map<std::string, std::string> Tree(const std::string& root) {
  std::map<std::string, std::string> out;
  Walk(root, root, out);
  return out;
}

// The layout: "prog" is the program folder, "elsewhere" a folder of the
// system outside it, "disk" another disk where the learner may keep courses.
class FileLinks : public ::testing::Test {
 public:
  void SetUp() override {
    previous_ = AppPath();
    Fresh();
  }
  void TearDown() override { SetAppPath(previous_); }

  // A new layout in a new folder, for each case of a table.
  void Fresh() {
    folder_ = std::make_unique<TempFolder>();
    SetAppPath(FromUtf8(dir() / "prog"));
    dir().Write("prog/SETTING/SetFile.dat", "settings");
    dir().Write("prog/SETTING/Real.dat", "real settings");
    dir().Write("prog/Store/1.dat", "stored lesson");
    dir().Write("prog/Book/C/1.dat", "lesson one");
    dir().Write("elsewhere/passwd", "root:x:0:0");
    dir().Write("disk/Book/C/1.dat", "lesson on disk");
    dir().Write("disk/secret", "not a lesson");
  }
  const TempFolder& dir() const { return *folder_; }

  void Link(const std::string& at, const std::string& to) const {
    fs::remove(dir() / at);
    fs::create_symlink(to, dir() / at);
  }
  // The program folder's "Book" is a link to the one on the other disk.
  void BookOnAnotherDisk() const {
    fs::remove_all(dir() / "prog/Book");
    fs::create_directory_symlink(dir() / "disk/Book", dir() / "prog/Book");
  }

  static std::optional<int> RefusedWith(const std::function<void()>& write) {
    try {
      write();
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), ErrorCode::FileAccess);
      return e.systemError();
    }
    return std::nullopt;
  }

  std::unique_ptr<TempFolder> folder_;

 private:
  Str previous_;
};

struct LinkCase {
  const char* name;
  std::function<void(FileLinks&)> lay;  // the links of the case
  const char* written;                  // the program path written
  const char* changed;                  // the one file that takes the bytes; nullptr: refused
  int refused = 0;                      // why, when refused
};

TEST_F(FileLinks, ALinkIsWrittenThroughOnlyToAFileInsideTheProgramFolder) {
  const LinkCase cases[] = {
      {"a link to a file of the system",
       [](FileLinks& t) { t.Link("prog/SETTING/SetFile.dat", t.dir() / "elsewhere/passwd"); },
       "\\SETTING\\SetFile.dat", nullptr, kLinkLeadsOut},
      {"a relative link that climbs out",
       [](FileLinks& t) { t.Link("prog/SETTING/SetFile.dat", "../../elsewhere/passwd"); }, "\\SETTING\\SetFile.dat",
       nullptr, kLinkLeadsOut},
      {"a link to a link inside that leads out",
       [](FileLinks& t) {
         t.Link("prog/SETTING/Real.dat", t.dir() / "elsewhere/passwd");
         t.Link("prog/SETTING/SetFile.dat", "Real.dat");
       },
       "\\SETTING\\SetFile.dat", nullptr, kLinkLeadsOut},
      {"a link to nothing", [](FileLinks& t) { t.Link("prog/SETTING/SetFile.dat", "Gone.dat"); },
       "\\SETTING\\SetFile.dat", nullptr, kLinkLeadsNowhere},
      {"a link into a folder that is not there",
       [](FileLinks& t) { t.Link("prog/SETTING/SetFile.dat", "Gone/SetFile.dat"); }, "\\SETTING\\SetFile.dat",
       nullptr, kLinkLeadsNowhere},
      {"a loop of links",
       [](FileLinks& t) {
         t.Link("prog/SETTING/SetFile.dat", "Real.dat");
         t.Link("prog/SETTING/Real.dat", "SetFile.dat");
       },
       "\\SETTING\\SetFile.dat", nullptr, ELOOP},
      {"a loop of folder links on the way",
       [](FileLinks& t) {
         t.dir().MakeDir("prog/Book");
         fs::remove_all(t.dir() / "prog/Book/C");
         t.Link("prog/Book/C", "D");
         t.Link("prog/Book/D", "C");
       },
       "\\Book\\C\\1.dat", nullptr, ELOOP},
      {"a link to the file beside it", [](FileLinks& t) { t.Link("prog/SETTING/SetFile.dat", "Real.dat"); },
       "\\setting\\setfile.dat", "prog/SETTING/Real.dat"},
      {"a link up and across the program folder", [](FileLinks& t) { t.Link("prog/Book/C/1.dat", "../../Store/1.dat"); },
       "\\Book\\C\\1.dat", "prog/Store/1.dat"},
      {"a rooted link into the program folder",
       [](FileLinks& t) { t.Link("prog/Book/C/1.dat", t.dir() / "prog/Store/1.dat"); }, "\\Book\\C\\1.dat",
       "prog/Store/1.dat"},
      {"a plain file in a course folder on another disk", [](FileLinks& t) { t.BookOnAnotherDisk(); },
       "\\Book\\C\\1.dat", "disk/Book/C/1.dat"},
      {"a new file in a course folder on another disk", [](FileLinks& t) { t.BookOnAnotherDisk(); },
       "\\Book\\C\\2.dat", "disk/Book/C/2.dat"},
      {"a link to the lesson beside it on the other disk",
       [](FileLinks& t) {
         t.BookOnAnotherDisk();
         t.Link("disk/Book/C/2.dat", "1.dat");
       },
       "\\Book\\C\\2.dat", "disk/Book/C/1.dat"},
      {"a link that climbs out of the course folder on the other disk",
       [](FileLinks& t) {
         t.BookOnAnotherDisk();
         t.Link("disk/Book/C/2.dat", "../../secret");
       },
       "\\Book\\C\\2.dat", nullptr, kLinkLeadsOut},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.lay(*this);
    auto expected = Tree(dir().path());
    const auto refused = RefusedWith([&] { WriteFileAtomic(FromUtf8(c.written), "new bytes"); });
    if (c.changed == nullptr) {
      EXPECT_EQ(refused, c.refused);
    } else {
      EXPECT_EQ(refused, std::nullopt);
      expected[c.changed] = "new bytes";
    }
    // Nothing else changed: every link is the same link, nothing left behind.
    EXPECT_EQ(Tree(dir().path()), expected);
  }
}

// The copy of a damaged file goes to a name that is free: a file, a folder
// or a link of that name, even one to nothing, is never replaced.
TEST_F(FileLinks, ANewFileNeverReplacesWhatHasItsName) {
  dir().MakeDir("prog/Book/C/1.dat.damaged2");
  Link("prog/Book/C/1.dat.damaged3", dir() / "elsewhere/gone");
  Link("prog/Book/C/1.dat.damaged4", dir() / "elsewhere/passwd");
  const auto before = Tree(dir().path());
  for (const char* name : {"\\Book\\C\\1.dat", "\\Book\\C\\1.DAT.damaged2", "\\Book\\C\\1.dat.damaged3",
                           "\\Book\\C\\1.dat.damaged4"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RefusedWith([&] { WriteNewFile(FromUtf8(name), "copy"); }), EEXIST);
    EXPECT_TRUE(EntryExists(FromUtf8(name)));
  }
  EXPECT_EQ(Tree(dir().path()), before);
  EXPECT_FALSE(EntryExists(u"\\Book\\C\\1.dat.damaged5"));
  WriteNewFile(u"\\Book\\C\\1.dat.damaged5", "copy");
  EXPECT_EQ(dir().Read("prog/Book/C/1.dat.damaged5"), "copy");
}

// One damaged content is kept once, however often it is kept: a copy that
// holds exactly its bytes is found again, and nothing is written; a copy
// of other bytes, a folder or a link (even to the same bytes) is passed
// over and never replaced; a new damage gets a copy of its own.
TEST_F(FileLinks, ADamagedContentIsKeptOnceBesideItsFile) {
  dir().Write("prog/Book/C/1.dat", "first damage");
  dir().Write("prog/Book/C/1.dat.damaged", "an older damage");
  dir().Write("elsewhere/same", "first damage");
  Link("prog/Book/C/1.dat.damaged2", dir() / "elsewhere/same");
  dir().MakeDir("prog/Book/C/1.dat.damaged3");
  const Str lesson = u"\\Book\\C\\1.dat";
  const auto before = Tree(dir().path());

  EXPECT_EQ(DamagedCopyPath(lesson), u"\\Book\\C\\1.dat.damaged4");
  EXPECT_EQ(KeepDamagedCopy(lesson, "first damage"), u"\\Book\\C\\1.dat.damaged4");
  auto kept = before;
  kept["prog/Book/C/1.dat.damaged4"] = "first damage";
  EXPECT_EQ(Tree(dir().path()), kept);
  for (int again = 0; again < 3; ++again) {
    EXPECT_EQ(KeepDamagedCopy(lesson, "first damage"), u"\\Book\\C\\1.dat.damaged4");
    EXPECT_EQ(DamagedCopyPath(lesson), u"\\Book\\C\\1.dat.damaged4");
  }
  EXPECT_EQ(Tree(dir().path()), kept);

  // Another damage of the same file: a copy of its own, the first kept.
  dir().Write("prog/Book/C/1.dat", "second damage");
  kept["prog/Book/C/1.dat"] = "second damage";
  EXPECT_EQ(DamagedCopyPath(lesson), u"\\Book\\C\\1.dat.damaged5");
  EXPECT_EQ(KeepDamagedCopy(lesson, "second damage"), u"\\Book\\C\\1.dat.damaged5");
  EXPECT_EQ(KeepDamagedCopy(lesson, "first damage"), u"\\Book\\C\\1.dat.damaged4");
  kept["prog/Book/C/1.dat.damaged5"] = "second damage";
  EXPECT_EQ(Tree(dir().path()), kept);
}

// The program's own files in a folder of its own (the dictionary's kept
// copies): whatever has the file's name is replaced by the file, a link is
// never followed, and nothing outside the folder changes.
TEST_F(FileLinks, AnOwnFileReplacesALinkAtItsNameAndNeverWritesThroughIt) {
  const struct {
    const char* name;
    std::function<void(FileLinks&)> lay;
  } cases[] = {
      {"a file", [](FileLinks& t) { t.dir().Write("cache/copy", "old copy"); }},
      {"a link to a file of the system", [](FileLinks& t) { t.Link("cache/copy", t.dir() / "elsewhere/passwd"); }},
      {"a relative link out", [](FileLinks& t) { t.Link("cache/copy", "../elsewhere/passwd"); }},
      {"a link to nothing", [](FileLinks& t) { t.Link("cache/copy", t.dir() / "elsewhere/new"); }},
      {"a link to a folder", [](FileLinks& t) { t.Link("cache/copy", t.dir() / "elsewhere"); }},
      {"a link to itself", [](FileLinks& t) { t.Link("cache/copy", "copy"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    dir().MakeDir("cache");
    c.lay(*this);
    auto expected = Tree(dir().path());
    native::WriteOwnFile(dir() / "cache/copy", "the copy");
    expected["cache/copy"] = "the copy";
    EXPECT_EQ(Tree(dir().path()), expected);
  }
  // A folder of that name is kept.
  Fresh();
  dir().MakeDir("cache/copy");
  EXPECT_EQ(RefusedWith([&] { native::WriteOwnFile(dir() / "cache/copy", "the copy"); }), EISDIR);
  EXPECT_TRUE(fs::is_directory(dir() / "cache/copy"));
}

}  // namespace
}  // namespace platform::sys
