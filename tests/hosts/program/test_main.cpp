// The suites run headless: Qt's offscreen platform unless the test run names
// another (the window suite runs on xcb under xvfb-run), libmpv with null
// outputs and the PulseAudio daemon of scripts/start-pulse.sh for engine 2.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <grp.h>
#include <unistd.h>

#include <cstdio>

#include <QApplication>
#include <gtest/gtest.h>

#include "app/settings_file.h"
#include "qt/app.h"
#include "qt/media.h"
#include "qt/process_end.h"
#include "platform/str.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "platform/system/settings_store.h"
#include "program_env.h"
#include "sample_library.h"
#include "scratch_folder.h"

namespace programtest {
namespace {

namespace fs = std::filesystem;

std::string folder;
std::string settings;

// What make_test_library.sh writes into a library once it is whole.
constexpr const char* kFinishedMark = ".finished";

std::string MakeTempFolder(const char* stem) { return sample::MakeScratchFolder(stem).string(); }

// The library the test run made once for all its suites
// (make_test_library.sh): named by TAWEI_TEST_LIBRARY, finished when it
// holds the mark the script writes last. Copied, never used in place: the
// suites write into their folders.
bool CopyRunLibrary(const std::string& into) {
  const char* made = std::getenv("TAWEI_TEST_LIBRARY");
  if (made == nullptr || *made == '\0') return false;
  std::error_code failed;
  if (!fs::is_regular_file(fs::path(made) / kFinishedMark, failed)) {
    std::fprintf(stderr, "the run's sample library at %s is not finished; this suite makes its own\n", made);
    return false;
  }
  fs::copy(made, into, fs::copy_options::recursive | fs::copy_options::overwrite_existing, failed);
  if (!failed) fs::remove(fs::path(into) / kFinishedMark, failed);
  if (failed) std::fprintf(stderr, "the run's sample library could not be copied (%s)\n", failed.message().c_str());
  return !failed;
}

class LibraryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    folder = MakeTempFolder("program-host-library");
    scratch_ = MakeTempFolder("program-host-speech");
    // The per-user store (the recorder's settings) of this suite alone:
    // suites that run side by side, some of them damaging the store on
    // purpose, never read each other's.
    store_ = MakeTempFolder("program-host-store");
    platform::sys::SetSettingsRoot(platform::FromUtf8(store_));
    platform::sys::SetAppPath(platform::FromUtf8(folder));
    const auto maker = sample::ToolMediaMaker(scratch_);
    ASSERT_NE(maker, nullptr) << "espeak-ng, ffmpeg and ffprobe are needed to make the sample library";
    bool copied = CopyRunLibrary(folder);
    if (copied) {
      // A copy is used only when it reads back as the sample library,
      // media lengths included.
      try {
        sample::VerifySampleLibrary(maker.get());
      } catch (const std::exception& e) {
        std::fprintf(stderr, "the run's sample library is not whole (%s); this suite makes its own\n", e.what());
        copied = false;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder, ignored)) fs::remove_all(entry.path(), ignored);
      }
    }
    if (!copied) {
      sample::WriteSampleLibrary(maker.get());
      sample::VerifySampleLibrary(maker.get());
    }
    settings = platform::sys::ReadFileBytes(app::SettingsFilePath());
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder.empty()) fs::remove_all(folder, ignored);
    if (!scratch_.empty()) fs::remove_all(scratch_, ignored);
    if (!store_.empty()) {
      // A suite may leave the store without its write bit.
      fs::permissions(store_, fs::perms::owner_all, fs::perm_options::add, ignored);
      fs::remove_all(store_, ignored);
    }
  }

 private:
  std::string scratch_;
  std::string store_;
};

}  // namespace

const std::string& LibraryFolder() { return folder; }
const std::string& FreshSettings() { return settings; }

std::string WithField(const std::string& text, int n, const std::string& value) {
  std::string out;
  std::size_t start = 0;
  for (int field = 1;; ++field) {
    const std::size_t end = text.find('/', start);
    if (end == std::string::npos) return out + text.substr(start);
    out += (field == n ? value : text.substr(start, end - start)) + "/";
    start = end + 1;
  }
}

// Becomes the user "nobody" when the suite is asked to run as an ordinary
// user and runs as the superuser, who reads a file of mode 000 all the
// same. The X server's cookie is copied where that user may read it. False
// when that cannot be done.
bool BecomeOrdinaryUser() {
  if (::geteuid() != 0) return true;
  if (const char* cookie = std::getenv("XAUTHORITY")) {
    const fs::path copy = fs::temp_directory_path() / ("xauth-" + std::to_string(::getpid()));
    std::error_code failed;
    fs::copy_file(cookie, copy, fs::copy_options::overwrite_existing, failed);
    if (failed) return false;
    fs::permissions(copy, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    setenv("XAUTHORITY", copy.c_str(), 1);
  }
#ifdef TAWEI_ARTIFACT_DIR
  // The screenshots kept for people go where the other suites keep theirs.
  fs::create_directories(TAWEI_ARTIFACT_DIR);
  fs::permissions(TAWEI_ARTIFACT_DIR, fs::perms::all, fs::perm_options::add);
#endif
  const std::string home = MakeTempFolder("program-host-home");
  fs::permissions(home, fs::perms::all);
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_RUNTIME_DIR");
  return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

}  // namespace programtest

int main(int argc, char** argv) {
  if (getenv("TAWEI_TEST_AS_ORDINARY_USER") && !programtest::BecomeOrdinaryUser()) {
    std::fprintf(stderr, "cannot run as an ordinary user\n");
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TAWEI_MPV_AO", "null", 0);
  setenv("TAWEI_MPV_VO", "null", 0);
  // Without PULSE_SERVER, look where scripts/start-pulse.sh puts the socket,
  // so `ctest` works in a shell that only ran the script.
  if (!getenv("PULSE_SERVER")) {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    const std::string dir = runtime ? runtime : "/tmp/tawei-pulse-" + std::to_string(getuid());
    const std::string socket = dir + "/pulse/native";
    if (access(socket.c_str(), F_OK) == 0) setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
  }
  qthost::PrepareDisplay();  // as the program does
  qthost::ChooseMediaBackend();  // as the program does, before any thread
  int result = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new programtest::LibraryEnvironment);
    result = RUN_ALL_TESTS();
  }
  qthost::EndProcess(result);  // as the program ends
}
