// Files marked read-only: no write of the program replaces one and no
// delete removes one, though the folder would let the rename or the unlink
// through. No write bit for anyone counts for every user, the superuser
// too; an ordinary user is also kept off a file of another user's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "../../reading/ordinary_user.h"
#include "platform/error.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "sys_temp_folder.h"

namespace platform::sys {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

class ReadOnlyFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = AppPath();
    SetAppPath(FromUtf8(dir_ / "prog"));
    dir_.Write("prog/SETTING/SetFile.dat", "settings");
    dir_.Write("prog/Book/C/1.dat", "lesson one");
  }
  void TearDown() override { SetAppPath(previous_); }

  // The reason a refused call gives (its code must be FileAccess); nullopt
  // when it went through.
  static std::optional<int> RefusedWith(const std::function<void()>& call) {
    try {
      call();
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), ErrorCode::FileAccess) << e.what();
      return e.systemError();
    }
    return std::nullopt;
  }
  mode_t ModeOf(std::string_view relative) const {
    struct stat st {};
    ::lstat((dir_ / relative).c_str(), &st);
    return st.st_mode & 07777;
  }

  TempFolder dir_;

 private:
  Str previous_;
};

TEST_F(ReadOnlyFiles, AFileNoOneMayWriteIsNeitherReplacedNorRemoved) {
  const std::string file = dir_ / "prog/SETTING/SetFile.dat";
  for (const mode_t mode : {0444, 0400, 0440, 0555, 0000}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    EXPECT_EQ(RefusedWith([] { WriteFileAtomic(u"\\SETTING\\SetFile.dat", "new"); }), kFileReadOnly);
    EXPECT_EQ(RefusedWith([&] { native::WriteFileAtomic(file, "new"); }), kFileReadOnly);
    EXPECT_EQ(RefusedWith([&] { native::WriteOwnFile(file, "new"); }), kFileReadOnly);
    EXPECT_EQ(RefusedWith([] { DeleteFile(u"\\SETTING\\SetFile.dat"); }), kFileReadOnly);
    EXPECT_EQ(dir_.Read("prog/SETTING/SetFile.dat"), "settings");
    EXPECT_EQ(ModeOf("prog/SETTING/SetFile.dat"), mode);
    EXPECT_EQ(dir_.Listing("prog/SETTING"), "SetFile.dat");  // no temporary file left
  }
  // A link beside it, leading to it, is refused the same way and stays.
  fs::create_symlink("SetFile.dat", dir_ / "prog/SETTING/Link.dat");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_EQ(RefusedWith([] { WriteFileAtomic(u"\\SETTING\\Link.dat", "new"); }), kFileReadOnly);
  EXPECT_TRUE(fs::is_symlink(dir_ / "prog/SETTING/Link.dat"));
  EXPECT_EQ(dir_.Read("prog/SETTING/SetFile.dat"), "settings");
  // Given a write bit again, it is written as ever.
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  WriteFileAtomic(u"\\SETTING\\SetFile.dat", "new");
  EXPECT_EQ(dir_.Read("prog/SETTING/SetFile.dat"), "new");
}

// The learner's own files (given to the ordinary user) are written; a file
// of another user's, in the learner's folder, is not, nor is one the
// learner marked read-only. Each says why.
TEST_F(ReadOnlyFiles, AnOrdinaryUserWritesTheirOwnFilesOnly) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, to give a file to another user";
  constexpr uid_t kAnotherUser = 1;
  dir_.Write("prog/Book/C/2.dat", "theirs");
  dir_.Write("prog/Book/C/3.dat", "kept");
  ASSERT_EQ(::chown((dir_ / "prog/Book/C/2.dat").c_str(), kAnotherUser, kAnotherUser), 0);
  ASSERT_EQ(::chmod((dir_ / "prog/Book/C/2.dat").c_str(), 0644), 0);
  ASSERT_EQ(::chmod((dir_ / "prog/Book/C/3.dat").c_str(), 0444), 0);
  const auto failure = reading::testing::AsOrdinaryUser(dir_.path(), [&]() -> std::string {
    if (RefusedWith([] { WriteFileAtomic(u"\\Book\\C\\2.dat", "mine"); }) != EACCES)
      return "another user's file was not refused for want of permission";
    if (RefusedWith([] { DeleteFile(u"\\Book\\C\\2.dat"); }) != EACCES) return "another user's file was removed";
    if (RefusedWith([] { WriteFileAtomic(u"\\Book\\C\\3.dat", "mine"); }) != kFileReadOnly)
      return "the read-only file was not refused as read-only";
    if (RefusedWith([] { WriteFileAtomic(u"\\Book\\C\\1.dat", "mine"); })) return "the learner's own file was refused";
    return {};
  });
  ASSERT_TRUE(failure) << "no ordinary user to run as";
  EXPECT_EQ(*failure, "");
  EXPECT_EQ(dir_.Read("prog/Book/C/2.dat"), "theirs");
  EXPECT_EQ(dir_.Read("prog/Book/C/3.dat"), "kept");
  EXPECT_EQ(dir_.Read("prog/Book/C/1.dat"), "mine");
  EXPECT_EQ(dir_.Listing("prog/Book/C"), "1.dat 2.dat 3.dat");
  struct stat st {};
  ::stat((dir_ / "prog/Book/C/2.dat").c_str(), &st);
  EXPECT_EQ(st.st_uid, kAnotherUser);
}

}  // namespace
}  // namespace platform::sys
