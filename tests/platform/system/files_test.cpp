#include "platform/system/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/system/program_folder.h"
#include "sys_temp_folder.h"

namespace platform::sys {
namespace {

using testing::TempFolder;

// The program folder is a temp folder holding a small copy of the data tree,
// spelt as the disk has it (the program spells the same names differently).
class SysFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = AppPath();
    SetAppPath(FromUtf8(dir_.path()));
    dir_.Write("setting/sound/wrong.wav", "RIFF");
    dir_.Write("setting/SetFile.dat", "1/2/3/");
    dir_.Write("Book/Lesson 1.dat", "lesson");
    dir_.Write("课程/Lesson.dat", "中文");
  }
  void TearDown() override { SetAppPath(previous_); }

  // "{app}" stands for the program folder, "{APP}" for it in upper case.
  std::string Expand(std::string text) const {
    std::string upper = dir_.path();
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{app}", dir_.path()}, {"{APP}", upper}}) {
      for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
    }
    return text;
  }

  static std::optional<ErrorCode> ErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const RuntimeError& e) {
      return e.code();
    }
    return std::nullopt;
  }

  mode_t ModeOf(std::string_view relative) const {
    struct stat st {};
    ::stat((dir_ / relative).c_str(), &st);
    return st.st_mode & 07777;
  }

  TempFolder dir_;

 private:
  Str previous_;
};

// --- ResolvePath -----------------------------------------------------------

struct ResolveCase {
  const char* name;
  const char* given;     // program path (UTF-8 here, UTF-16 when passed)
  const char* expected;  // file-system path
};

void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

class SysFilesResolve : public SysFiles, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(SysFilesResolve, MapsProgramPathToDisk) {
  const ResolveCase& c = GetParam();
  EXPECT_EQ(ResolvePath(FromUtf8(Expand(c.given))), Expand(c.expected)) << c.given;
}

INSTANTIATE_TEST_SUITE_P(
    SysFiles, SysFilesResolve,
    ::testing::Values(
        ResolveCase{"Exact", "setting/sound/wrong.wav", "{app}/setting/sound/wrong.wav"},
        ResolveCase{"CaseDiffers", "SETTING/Sound/Wrong.wav", "{app}/setting/sound/wrong.wav"},
        ResolveCase{"Backslashes", "\\SETTING\\Sound\\Wrong.wav", "{app}/setting/sound/wrong.wav"},
        ResolveCase{"RootedSlashIsInProgramFolder", "/SETTING/Sound/WRONG.WAV", "{app}/setting/sound/wrong.wav"},
        ResolveCase{"ProgramFolderNotDoubled", "{app}\\SETTING\\Sound\\Wrong.wav", "{app}/setting/sound/wrong.wav"},
        ResolveCase{"ProgramFolderInOtherCase", "{APP}/setting/sound/wrong.wav", "{app}/setting/sound/wrong.wav"},
        ResolveCase{"RepeatedAndTrailingSeparators", "\\\\SETTING\\\\Sound//wrong.wav\\",
                    "{app}/setting/sound/wrong.wav"},
        ResolveCase{"DriveLetterDropped", "C:\\SETTING\\SetFile.dat", "{app}/setting/SetFile.dat"},
        ResolveCase{"MissingFileKeepsSpelling", "\\SETTING\\Sound\\New.wav", "{app}/setting/sound/New.wav"},
        ResolveCase{"MissingFoldersKeepSpelling", "\\Results\\Sub\\X.dat", "{app}/Results/Sub/X.dat"},
        ResolveCase{"NothingLookedUpBelowMissing", "\\Nope\\SETTING", "{app}/Nope/SETTING"},
        ResolveCase{"Empty", "", "{app}"},
        ResolveCase{"RootOnly", "\\", "{app}"},
        ResolveCase{"ProgramFolderItself", "{app}", "{app}"},
        ResolveCase{"LookalikeFolderIsNotProgramFolder", "{app}2\\Book", "{app}{app}2/Book"},
        ResolveCase{"Spaces", "\\book\\lesson 1.DAT", "{app}/Book/Lesson 1.dat"},
        ResolveCase{"NonAsciiNames", "课程\\lesson.dat", "{app}/课程/Lesson.dat"},
        ResolveCase{"DotDotStepsBack", "\\SETTING\\..\\book", "{app}/Book"},
        ResolveCase{"DotDotOverAMissingFolder", "\\Nope\\..\\setting\\setfile.dat", "{app}/setting/SetFile.dat"},
        ResolveCase{"DotDotBackToTheProgramFolder", "setting\\sound\\..\\..", "{app}"},
        ResolveCase{"DotDotAfterTheProgramFolder", "{app}\\Book\\..\\setting\\SetFile.dat",
                    "{app}/setting/SetFile.dat"},
        ResolveCase{"DotsDropped", ".\\setting\\.\\SetFile.dat", "{app}/setting/SetFile.dat"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SysFiles, APathThatLeavesTheProgramFolderIsRefusedEverywhere) {
  // The program folder is a folder inside the temp folder, so what lies
  // beside it belongs to the test.
  dir_.Write("app/Book/x.dat", "lesson");
  dir_.Write("secret.txt", "secret");
  SetAppPath(FromUtf8(dir_ / "app"));
  const std::string app = dir_ / "app";
  const std::string beside = dir_.Listing();
  for (const std::string& given :
       {std::string("\\..\\secret.txt"), std::string("..\\secret.txt"), std::string(".."),
        std::string("\\Book\\..\\..\\secret.txt"), std::string("\\Nope\\..\\..\\secret.txt"),
        std::string("C:\\..\\secret.txt"), app + "\\..\\secret.txt", app + "/Book/../../secret.txt",
        std::string("\\..\\app\\Book\\x.dat")}) {  // out and back in: still refused
    SCOPED_TRACE(given);
    const Str path = FromUtf8(given);
    EXPECT_EQ(ErrorOf([&] { ResolvePath(path); }), ErrorCode::PathNotFound);
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(DirExists(path));
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(path); }), ErrorCode::PathNotFound);
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(path, "overwritten"); }), ErrorCode::PathNotFound);
    EXPECT_EQ(ErrorOf([&] { DeleteFile(path); }), ErrorCode::PathNotFound);
    EXPECT_EQ(ErrorOf([&] { MakeDirs(path + u"\\new"); }), ErrorCode::PathNotFound);
    EXPECT_EQ(ErrorOf([&] { ListDir(path); }), ErrorCode::PathNotFound);
  }
  EXPECT_EQ(dir_.Read("secret.txt"), "secret");
  EXPECT_EQ(dir_.Listing(), beside);  // nothing made beside the program folder
  EXPECT_EQ(dir_.Read("app/Book/x.dat"), "lesson");
  // One that stays inside is read as ever.
  EXPECT_EQ(ReadFileBytes(u"\\Book\\..\\book\\X.DAT"), "lesson");
}

// A program started by a relative path ("./prog/tawei") has a relative
// folder; the program's AppPath() + u"\\SETTING\\..." is then relative too and
// must land in that folder once, not in prog/prog.
TEST_F(SysFiles, ARelativeProgramFolderIsNotDoubled) {
  dir_.Write("prog/SETTING/SetFile.dat", "settings");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  struct Case {
    const char* folder;  // the program folder as set
    const char* given;
    const char* expected;
  };
  const Case cases[] = {
      {"./prog", "./prog\\SETTING\\SetFile.dat", "./prog/SETTING/SetFile.dat"},
      {"prog", "prog\\SETTING\\SetFile.dat", "prog/SETTING/SetFile.dat"},
      {"./prog", "PROG/setting/setfile.dat", "./prog/SETTING/SetFile.dat"},
      {"prog", "\\SETTING\\SetFile.dat", "prog/SETTING/SetFile.dat"},
      {"./prog", "SETTING/SetFile.dat", "./prog/SETTING/SetFile.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.given);
    SetAppPath(FromUtf8(c.folder));
    EXPECT_EQ(ResolvePath(FromUtf8(c.given)), c.expected);
    EXPECT_EQ(ReadFileBytes(AppPath() + u"\\SETTING\\SetFile.dat"), "settings");
  }
  std::filesystem::current_path(before);
}

TEST_F(SysFiles, ExactNameWinsWhenBothSpellingsExist) {
  dir_.Write("setting/sound/Wrong.wav", "upper");
  EXPECT_EQ(ResolvePath(u"\\SETTING\\Sound\\Wrong.wav"), dir_ / "setting/sound/Wrong.wav");
  EXPECT_EQ(ResolvePath(u"\\SETTING\\Sound\\wrong.wav"), dir_ / "setting/sound/wrong.wav");
  // Neither spelling exact: the first in byte order ("W" < "w").
  EXPECT_EQ(ResolvePath(u"\\SETTING\\Sound\\WRONG.WAV"), dir_ / "setting/sound/Wrong.wav");
}

TEST_F(SysFiles, OnlyAsciiLettersAreFolded) {
  dir_.Write("Élan.txt", "x");
  EXPECT_EQ(ResolvePath(u"élan.TXT"), dir_ / "élan.TXT");  // É and é differ: not found, kept as given
  EXPECT_EQ(ResolvePath(u"Élan.TXT"), dir_ / "Élan.txt");
}

// --- FileExists / DirExists --------------------------------------------------

TEST_F(SysFiles, ExistenceTellsFilesFromFolders) {
  const struct {
    Str path;
    bool file;
    bool folder;
  } cases[] = {
      {u"\\SETTING\\SETFILE.DAT", true, false},
      {u"\\Setting", false, true},
      {u"\\SETTING\\SOUND", false, true},
      {u"\\SETTING\\Missing.dat", false, false},
      {u"\\Missing\\X.dat", false, false},
      {u"", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.path));
    EXPECT_EQ(FileExists(c.path), c.file);
    EXPECT_EQ(DirExists(c.path), c.folder);
  }
}

// --- ReadFileBytes -----------------------------------------------------------

TEST_F(SysFiles, ReadsWholeFileWhateverTheCase) {
  const std::string bytes("a\0b\r\n\xff\xfe", 7);
  dir_.Write("setting/Bin.dat", bytes);
  EXPECT_EQ(ReadFileBytes(u"\\SETTING\\BIN.DAT"), bytes);
  EXPECT_EQ(ReadFileBytes(u"课程\\LESSON.dat"), "中文");
}

TEST_F(SysFiles, ReadFailuresAreTyped) {
  const struct {
    Str path;
    ErrorCode code;
  } cases[] = {
      {u"\\SETTING\\Missing.dat", ErrorCode::FileNotFound},
      {u"\\Missing\\X.dat", ErrorCode::FileNotFound},
      {u"\\SETTING\\SetFile.dat\\X", ErrorCode::FileNotFound},  // a file used as a folder
      {u"\\SETTING", ErrorCode::FileAccess},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.path));
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(c.path); }), c.code);
  }
}

// The limit holds for what is opened, whatever its size said: a file
// larger than it is not read, and a device that never ends, reached
// through a link in the program folder, is no file and not read at all.
TEST_F(SysFiles, AReadWithALimitStopsThereWhateverItOpened) {
  dir_.Write("Book/Big.dat", std::string(2000, 'x'));
  std::filesystem::create_symlink("/dev/zero", dir_ / "Book/Endless.dat");
  const struct {
    Str path;
    std::int64_t limit;
    int refused;  // the reason, 0: read
  } cases[] = {
      {u"\\Book\\Big.dat", 2000, 0},
      {u"\\Book\\Big.dat", 1999, EFBIG},
      {u"\\Book\\Endless.dat", 1 << 20, kIsADevice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.path) + " within " + std::to_string(c.limit));
    try {
      EXPECT_EQ(ReadFileBytes(c.path, c.limit).size(), 2000u);
      EXPECT_EQ(c.refused, 0);
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), ErrorCode::FileAccess);
      EXPECT_EQ(e.systemError(), c.refused);
    }
  }
}

// A socket at `at`, bound from its own folder (a socket's path is short)
// and let go: the entry stays.
void MakeSocket(const std::string& at) {
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::path(at).parent_path());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = std::filesystem::path(at).filename().string();
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  std::filesystem::current_path(here);
}

// What is no file stands at a file's name: a pipe that nothing writes (a
// plain open of it would wait for good), a link to a device that never
// ends, a socket, a folder. Every read refuses it at once, with a reason
// of its own, limit or none, in the program folder or outside it; and no
// write replaces it.
TEST_F(SysFiles, WhatIsNoFileIsNeitherReadNorReplaced) {
  ASSERT_EQ(::mkfifo((dir_ / "Book/Pipe.dat").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir_ / "Book/Device.dat");
  MakeSocket(dir_ / "Book/Socket.dat");
  dir_.MakeDir("Book/Folder.dat");
  ASSERT_EQ(::mkfifo((dir_ / "Book/Fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir_ / "Book/Fifo", dir_ / "Book/ToPipe.dat");
  const struct {
    const char* name;
    int reason;
  } cases[] = {{"Pipe.dat", kIsAPipe}, {"Device.dat", kIsADevice}, {"Socket.dat", kIsASocket},
               {"Folder.dat", EISDIR}, {"ToPipe.dat", kIsAPipe}};
  const std::string before = dir_.Listing("Book");
  ::alarm(60);  // a read held by the pipe ends the run here
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Str path = u"\\Book\\" + FromUtf8(c.name);
    const std::string real = dir_ / ("Book/" + std::string(c.name));
    EXPECT_EQ(NotAFileAt(path), c.reason) << "not told as what it is";
    const std::vector<std::pair<const char*, std::function<void()>>> reads = {
        {"whole", [&] { ReadFileBytes(path); }},
        {"within a limit", [&] { ReadFileBytes(path, 1 << 20); }},
        {"outside the folder", [&] { native::ReadFileBytes(real); }},
        {"outside, within a limit", [&] { native::ReadFileBytes(real, 1 << 20); }},
        {"opened", [&] { ::close(native::OpenToRead(real)); }},
    };
    for (const auto& [how, read] : reads) {
      SCOPED_TRACE(how);
      try {
        read();
        ADD_FAILURE() << "read";
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), ErrorCode::FileAccess);
        EXPECT_EQ(e.systemError(), c.reason);
      }
    }
    // The pipe behind the link stays a pipe: a native write follows links
    // anywhere, and still replaces no pipe there.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"replaced", [&] { WriteFileAtomic(path, "new"); }},
        {"replaced outside the folder", [&] { native::WriteFileAtomic(real, "new"); }},
    };
    for (const auto& [how, write] : writes) {
      if (std::string(c.name) == "Device.dat") continue;  // a link out of the folder: refused as such
      SCOPED_TRACE(how);
      EXPECT_EQ(ErrorOf(write), ErrorCode::FileAccess);
    }
  }
  ::alarm(0);
  dir_.Write("Other/File.dat", "x");
  for (const Str path : {u"\\Other\\File.dat", u"\\Book\\Missing.dat", u"\\..\\Outside.dat"})
    EXPECT_EQ(NotAFileAt(path), 0) << ToUtf8(path);
  EXPECT_EQ(dir_.Listing("Book"), before);
  EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "Book/Pipe.dat"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "Book/Fifo"));
  EXPECT_TRUE(std::filesystem::is_socket(dir_ / "Book/Socket.dat"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "Book/Folder.dat"));
}

// --- WriteFileAtomic ---------------------------------------------------------

TEST_F(SysFiles, WriteCreatesANewFileWithTheGivenSpelling) {
  WriteFileAtomic(u"\\SETTING\\Notes.dat", "notes");
  EXPECT_EQ(dir_.Read("setting/Notes.dat"), "notes");
  EXPECT_EQ(dir_.Listing("setting"), "Notes.dat SetFile.dat sound");
}

TEST_F(SysFiles, WriteReplacesTheFileWhateverTheCase) {
  WriteFileAtomic(u"\\SETTING\\SETFILE.DAT", "new settings");
  EXPECT_EQ(dir_.Read("setting/SetFile.dat"), "new settings");
  EXPECT_EQ(dir_.Listing("setting"), "SetFile.dat sound");  // no second spelling, no temp file
}

TEST_F(SysFiles, WriteHandlesEmptyAndLargeContent) {
  WriteFileAtomic(u"\\SETTING\\SetFile.dat", "");
  EXPECT_EQ(dir_.Read("setting/SetFile.dat"), "");
  std::string big(3 * 1024 * 1024 + 7, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
  WriteFileAtomic(u"\\SETTING\\SetFile.dat", big);
  EXPECT_EQ(dir_.Read("setting/SetFile.dat"), big);
}

TEST_F(SysFiles, WriteKeepsPermissionBits) {
  for (mode_t mode : {0600, 0640, 0755, 0200}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod((dir_ / "setting/SetFile.dat").c_str(), mode), 0);
    WriteFileAtomic(u"\\SETTING\\SetFile.dat", "x");
    EXPECT_EQ(ModeOf("setting/SetFile.dat"), mode);
  }
}

TEST_F(SysFiles, NewFileFollowsTheUmask) {
  const mode_t old = ::umask(027);
  WriteFileAtomic(u"\\SETTING\\Fresh.dat", "x");
  ::umask(old);
  EXPECT_EQ(ModeOf("setting/Fresh.dat"), 0640u);
}

TEST_F(SysFiles, WriteThroughALinkKeepsTheLink) {
  std::filesystem::create_symlink("SetFile.dat", dir_ / "setting/Link.dat");
  WriteFileAtomic(u"\\SETTING\\LINK.DAT", "through the link");
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "setting/Link.dat"));
  EXPECT_EQ(dir_.Read("setting/SetFile.dat"), "through the link");
}

TEST_F(SysFiles, FailedWriteLeavesOldFileAndNoTemp) {
  dir_.MakeDir("setting/Taken.dat");  // a folder where the file should go
  const struct {
    const char* name;
    Str path;
    ErrorCode code;
  } cases[] = {
      {"folder missing", u"\\SETTING\\Results\\English.dat", ErrorCode::PathNotFound},
      {"folder chain missing", u"\\Nope\\Deeper\\X.dat", ErrorCode::PathNotFound},
      {"parent is a file", u"\\SETTING\\SetFile.dat\\X.dat", ErrorCode::PathNotFound},
      {"target is a folder", u"\\SETTING\\Taken.dat", ErrorCode::FileAccess},
      {"target is the program folder", u"", ErrorCode::FileAccess},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(c.path, "new"); }), c.code);
    EXPECT_EQ(dir_.Read("setting/SetFile.dat"), "1/2/3/");
    EXPECT_EQ(dir_.Listing("setting"), "SetFile.dat Taken.dat sound");
    EXPECT_EQ(dir_.Listing("setting/Taken.dat"), "");
    EXPECT_EQ(dir_.Listing(), "Book setting 课程");
  }
}

// Root ignores permissions, so a real failure in the middle of writing is made
// with a file-size limit: the new bytes do not fit, the write fails half way.
TEST_F(SysFiles, WriteFailingHalfWayKeepsTheOldFile) {
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto error = ErrorOf([] { WriteFileAtomic(u"\\SETTING\\SetFile.dat", std::string(1000, 'n')); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(error, ErrorCode::FileAccess);
  EXPECT_EQ(dir_.Read("setting/SetFile.dat"), "1/2/3/");
  EXPECT_EQ(dir_.Listing("setting"), "SetFile.dat sound");
}

// --- DeleteFile, MakeDirs, ListDir -------------------------------------------

// A pid that belonged to a process and no longer does.
pid_t DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST_F(SysFiles, LeftoverTempsOfDeadWritersAreRemovedAndNothingElse) {
  const std::string dead = std::to_string(DeadPid());
  const std::string own = std::to_string(::getpid());
  const struct {
    std::string name;
    bool removed;
  } cases[] = {
      {".SetFile.dat.tmp." + dead + ".0", true},
      {".3.dat.tmp." + dead + ".17", true},
      {".SetFile.dat.tmp." + own + ".0", false},   // this process is writing it
      {".SetFile.dat.tmp.1.0", false},             // a process that runs
      {"SetFile.dat.tmp." + dead + ".0", false},   // not hidden: not ours
      {".tmp." + dead + ".0", false},              // no file's name in it
      {".SetFile.dat.tmp." + dead, false},         // no counter
      {".SetFile.dat.tmp.x" + dead + ".0", false},
      {".SetFile.dat.bak." + dead + ".0", false},
      {".SetFile.dat.tmp." + dead + ".0.old", false},
  };
  for (const auto& c : cases) dir_.Write("setting/" + c.name, "half");
  std::filesystem::create_directory(dir_ / ("setting/.Folder.tmp." + dead + ".0"));  // a folder is no temp file
  dir_.Write("Book/.1.dat.tmp." + dead + ".0", "half");  // another folder: not asked

  EXPECT_EQ(RemoveLeftoverTemps(u"\\SETTING"), 2);
  for (const auto& c : cases)
    EXPECT_EQ(std::filesystem::exists(dir_ / ("setting/" + c.name)), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / ("setting/.Folder.tmp." + dead + ".0")));
  EXPECT_TRUE(std::filesystem::exists(dir_ / ("Book/.1.dat.tmp." + dead + ".0")));
  EXPECT_EQ(dir_.Read("setting/SetFile.dat"), "1/2/3/");
  EXPECT_EQ(RemoveLeftoverTemps(u"\\Nope"), 0);
}

TEST_F(SysFiles, DeleteFindsTheFileWhateverTheCase) {
  DeleteFile(u"\\SETTING\\SOUND\\Wrong.wav");
  EXPECT_FALSE(dir_.Exists("setting/sound/wrong.wav"));
  EXPECT_TRUE(dir_.Exists("setting/sound"));
}

TEST_F(SysFiles, DeleteFailuresAreTyped) {
  const struct {
    Str path;
    ErrorCode code;
  } cases[] = {
      {u"\\SETTING\\Missing.dat", ErrorCode::FileNotFound},
      {u"\\Missing\\X.dat", ErrorCode::FileNotFound},
      {u"\\SETTING\\Sound", ErrorCode::FileAccess},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.path));
    EXPECT_EQ(ErrorOf([&] { DeleteFile(c.path); }), c.code);
  }
  EXPECT_TRUE(dir_.Exists("setting/sound/wrong.wav"));
}

TEST_F(SysFiles, MakeDirsReusesExistingFoldersAndCreatesTheRest) {
  MakeDirs(u"\\SETTING\\Results\\Week 1");
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "setting/Results/Week 1"));
  MakeDirs(u"\\setting\\results\\week 1");  // exists already, in another spelling
  EXPECT_EQ(dir_.Listing("setting"), "Results SetFile.dat sound");
  MakeDirs(u"");
  EXPECT_EQ(ErrorOf([] { MakeDirs(u"\\SETTING\\SetFile.dat\\Sub"); }), ErrorCode::FileAccess);
}

TEST_F(SysFiles, ListDirGivesSortedNamesOfFilesAndFolders) {
  dir_.Write("list/b.txt", "");
  dir_.Write("list/A.txt", "");
  dir_.Write("list/a.txt", "");
  dir_.Write("list/词.txt", "");
  dir_.MakeDir("list/Sub");
  EXPECT_EQ(ListDir(u"\\LIST"), (std::vector<Str>{u"A.txt", u"Sub", u"a.txt", u"b.txt", u"词.txt"}));
  EXPECT_TRUE(ListDir(u"\\List\\Sub").empty());
  EXPECT_EQ(ErrorOf([] { ListDir(u"\\Missing"); }), ErrorCode::PathNotFound);
  EXPECT_EQ(ErrorOf([] { ListDir(u"\\SETTING\\SetFile.dat"); }), ErrorCode::PathNotFound);
}

// --- native paths --------------------------------------------------------------

TEST_F(SysFiles, NativeFunctionsTakeRealPathsAsTheyAre) {
  TempFolder elsewhere;
  native::WriteFileAtomic(elsewhere / "x.ini", "outside");
  EXPECT_EQ(native::ReadFileBytes(elsewhere / "x.ini"), "outside");
  EXPECT_EQ(native::ResolveUnder(elsewhere.path(), u"X.INI"), elsewhere / "x.ini");
  native::MakeDirs(elsewhere / "a/b");
  EXPECT_TRUE(std::filesystem::is_directory(elsewhere / "a/b"));
  EXPECT_EQ(dir_.Listing(), "Book setting 课程");  // nothing went into the program folder
}

}  // namespace
}  // namespace platform::sys
