// The session bus the program need not try for at its start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "in_child.h"
#include "qt/app.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;
using qthost::test::InChild;

namespace {

// A scratch folder that lives as long as the object. The destructor deletes the folder with all
// its contents, so a path taken from it is good only while the object is in scope.
struct TempDir {
  fs::path path;
  TempDir() : path(sample::MakeScratchFolder("tawei-bus")) {}
  ~TempDir() { fs::remove_all(path); }
  // Makes a file `name` here, executable or not.
  std::string Put(const std::string& name, bool executable) const {
    const fs::path file = path / name;
    // The unnamed stream closes at the end of this statement, so the file exists on disk before
    // its mode is set.
    std::ofstream(file) << "#!/bin/sh\n";
    ::chmod(file.c_str(), executable ? 0755 : 0644);
    // The folder is returned, not the file, since a search path is made of folders.
    return path.string();
  }
};

}  // namespace

TEST(SessionBusTest, UnreachableOnlyWhenNoAddressSocketOrLauncherIsThere) {
  TempDir runtimeWithBus, launcher, notExecutable, empty;
  runtimeWithBus.Put("bus", false);
  launcher.Put("dbus-launch", true);
  notExecutable.Put("dbus-launch", false);
  // Named strings, because the table below keeps bare pointers from c_str() that must stay valid
  // until its loop ends.
  const std::string e = empty.path.string(), l = launcher.path.string(), n = notExecutable.path.string();
  // The launcher comes second in onPath, so the search has to go on past an empty folder. The
  // other path offers a file without execute permission, an empty entry and an empty folder, and
  // none may count.
  const std::string onPath = e + ":" + l, notOnPath = n + "::" + e;
  // A null pointer stands for an unset variable. Each row expecting false has just one usable
  // source, so that source alone must decide the result.
  struct Case {
    const char* what;
    const char *address, *atspi, *runtime, *path, *launcherDir;
    bool unreachable;
  } cases[] = {
      {"nothing anywhere", nullptr, nullptr, nullptr, nullptr, nullptr, true},
      {"empty settings count as unset", "", "", "", "", "", true},
      {"a bus address", "unix:path=/run/user/0/bus", nullptr, nullptr, nullptr, nullptr, false},
      {"an accessibility bus", nullptr, "unix:path=/tmp/at-spi", nullptr, nullptr, nullptr, false},
      {"the user's bus socket", nullptr, nullptr, runtimeWithBus.path.c_str(), nullptr, nullptr, false},
      {"a runtime folder without one", nullptr, nullptr, e.c_str(), notOnPath.c_str(), e.c_str(), true},
      {"the launcher in its own folder", nullptr, nullptr, nullptr, nullptr, l.c_str(), false},
      {"the launcher on the path", nullptr, nullptr, e.c_str(), onPath.c_str(), e.c_str(), false},
      {"a launcher that cannot run", nullptr, nullptr, nullptr, notOnPath.c_str(), n.c_str(), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qthost::SessionBusUnreachable(c.address, c.atspi, c.runtime, c.path, c.launcherDir), c.unreachable)
        << c.what;
}

TEST(SessionBusTest, AnAddressAlreadyGivenIsLeftAsItIs) {
  const int status = InChild([] {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/somewhere", 1);
    qthost::SkipUnreachableSessionBus();
    return std::string(std::getenv("DBUS_SESSION_BUS_ADDRESS")) == "unix:path=/somewhere" ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

TEST(SessionBusTest, WithNoBusToBeHadTheAddressIsDisabled) {
  const int status = InChild([] {
    TempDir empty;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("AT_SPI_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", empty.path.c_str(), 1);
    // With both variables on an empty folder, neither a socket nor a launcher can be found through
    // them.
    setenv("PATH", empty.path.c_str(), 1);
    // The library's own folder may hold a launcher on some machines.
    const bool launcherHere = ::access("/usr/bin/dbus-launch", X_OK) == 0;
    qthost::SkipUnreachableSessionBus();
    const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // With a launcher installed a bus could still be started, so the address must stay unset. The
    // codes 1 and 2 tell which branch failed.
    if (launcherHere) return now == nullptr ? 0 : 1;
    return now != nullptr && std::string(now) == "disabled:" ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
}
