#include "platform/system/program_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace platform::sys {
namespace {

// Each test starts from the executable's folder and leaves whatever folder
// was set before it (a host or another suite may have pointed it elsewhere).
class SysProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = AppPath();
    SetAppPath(u"");
  }
  void TearDown() override { SetAppPath(previous_); }

 private:
  Str previous_;
};

TEST_F(SysProgramFolder, IsTheFolderOfTheExecutable) {
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ToUtf8(AppPath()), exe.parent_path().string());
  EXPECT_NE(AppPath().back(), u'/');
}

TEST_F(SysProgramFolder, SetAppPathDropsTrailingSeparators) {
  const struct {
    Str given;
    Str expected;
  } cases[] = {
      {u"/opt/tawei", u"/opt/tawei"},
      {u"/opt/tawei/", u"/opt/tawei"},
      {u"/opt/tawei\\\\", u"/opt/tawei"},
      {u"/", u"/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.given));
    SetAppPath(c.given);
    EXPECT_EQ(AppPath(), c.expected);
  }
}

TEST_F(SysProgramFolder, EmptyGoesBackToTheExecutableFolder) {
  const Str original = AppPath();
  SetAppPath(u"/somewhere/else");
  ASSERT_EQ(AppPath(), u"/somewhere/else");
  SetAppPath(u"");
  EXPECT_EQ(AppPath(), original);
}

}  // namespace
}  // namespace platform::sys
