// The real program started on the sample library: up to its first paint it
// has loaded nothing of Qt Multimedia, and its folder holds the module it
// opens on first need.
#include <sys/prctl.h>
#include <sys/types.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "qtmedia/module_api.h"

namespace qtmediatest {
namespace {

namespace fs = std::filesystem;

// The shared libraries a process has mapped, by path.
std::set<std::string> MappedLibraries(qint64 pid) {
  std::set<std::string> libraries;
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);) {
    const size_t path = line.find('/');
    if (path != std::string::npos && line.find(".so", line.rfind('/')) != std::string::npos)
      libraries.insert(line.substr(path));
  }
  return libraries;
}

// A process started by a test ends with the test, however the test ends (a
// test runner that gives up on it kills the test alone).
void EndsWithTheTest(QProcess& process) {
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

bool Holds(const std::set<std::string>& libraries, const std::string& part) {
  for (const std::string& l : libraries)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// A program folder of its own: the executable and the module beside it.
class ProgramStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("qtmedia-start-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const fs::path exe = TAWEI_EXECUTABLE;
    fs::copy_file(exe, folder_ / "tawei");
    fs::copy_file(exe.parent_path() / qtmedia::kModuleFile, folder_ / qtmedia::kModuleFile);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  void MakeSampleLibrary() {
    QProcess make;
    EndsWithTheTest(make);
    make.start(QStringLiteral(MAKE_SAMPLE_LIBRARY), {QString::fromStdString(folder_.string())});
    ASSERT_TRUE(make.waitForFinished(120'000) && make.exitCode() == 0) << make.readAllStandardError().toStdString();
  }

  // Starts the program, waits for its first paint and answers the libraries
  // it has mapped then: read after the paint was reported, they hold at
  // least everything loaded before it. What it said on stderr goes to `err`.
  std::set<std::string> LoadedAtFirstPaint(std::string* err) {
    QProcess program;
    EndsWithTheTest(program);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAWEI_REPORT_FIRST_PAINT", "1");
    env.insert("TAWEI_MPV_AO", "null");
    env.insert("TAWEI_MPV_VO", "null");
    program.setProcessEnvironment(env);
    program.start(QString::fromStdString((folder_ / "tawei").string()), {});
    if (!program.waitForStarted(10'000)) return {};
    bool painted = false;
    while (!painted && program.waitForReadyRead(30'000))
      while (program.canReadLine())
        if (program.readLine().startsWith("first-paint ")) painted = true;
    std::set<std::string> loaded;
    if (painted) loaded = MappedLibraries(program.processId());
    program.kill();
    program.waitForFinished(10'000);
    *err = program.readAllStandardError().toStdString();
    return loaded;
  }

  fs::path folder_;
};

TEST_F(ProgramStartTest, NothingOfQtMultimediaIsLoadedBeforeTheFirstPaint) {
  MakeSampleLibrary();
  std::string err;
  const std::set<std::string> loaded = LoadedAtFirstPaint(&err);
  ASSERT_TRUE(Holds(loaded, "libQt6Widgets")) << "no first paint: " << err;
  EXPECT_FALSE(Holds(loaded, "libQt6Multimedia"));
  EXPECT_FALSE(Holds(loaded, qtmedia::kModuleFile));
}

// With no settings yet the learner's record mode is the default one, whose
// recorder window loads at start and opens the capture device: the program
// then opens the module from beside itself, before its first paint.
TEST_F(ProgramStartTest, TheRecorderAtStartOpensTheModuleBesideTheProgram) {
  std::string err;
  const std::set<std::string> loaded = LoadedAtFirstPaint(&err);
  ASSERT_TRUE(Holds(loaded, "libQt6Widgets")) << "no first paint: " << err;
  EXPECT_TRUE(Holds(loaded, "libQt6Multimedia"));
  EXPECT_TRUE(Holds(loaded, (folder_ / qtmedia::kModuleFile).string())) << "the copy beside the program";
  EXPECT_EQ(err.find("cannot be used"), std::string::npos) << err;
}

}  // namespace
}  // namespace qtmediatest
