// The real program started on the sample library: up to its first paint it
// has loaded nothing of Qt Multimedia, and its folder holds the module it
// opens on first need; on a machine whose Qt Multimedia lacks the FFmpeg
// backend, or has none, it starts and runs all the same.
#include <sys/prctl.h>
#include <sys/types.h>

#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <QByteArray>
#include <QElapsedTimer>
#include <QLibraryInfo>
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

  // Starts the program (through `wrapper`, a command that ends by running
  // the program named after it, in its own process).
  bool Start(QProcess& program, const QStringList& wrapper = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAWEI_REPORT_FIRST_PAINT", "1");
    env.insert("TAWEI_MPV_AO", "null");
    env.insert("TAWEI_MPV_VO", "null");
    // As a learner starts it: the backend is the program's own choice.
    env.remove("QT_MEDIA_BACKEND");
    program.setProcessEnvironment(env);
    EndsWithTheTest(program);
    const QString exe = QString::fromStdString((folder_ / "tawei").string());
    if (wrapper.isEmpty())
      program.start(exe, {});
    else
      program.start(wrapper.first(), wrapper.mid(1) << exe);
    return program.waitForStarted(10'000);
  }
  // Starts the program and waits for its first paint.
  bool StartUntilFirstPaint(QProcess& program) {
    if (!Start(program)) return false;
    while (program.waitForReadyRead(30'000))
      while (program.canReadLine())
        if (program.readLine().startsWith("first-paint ")) return true;
    return false;
  }
  static std::string Ended(QProcess& program) {
    program.kill();
    program.waitForFinished(10'000);
    return program.readAllStandardError().toStdString();
  }

  // Starts the program, waits for its first paint and answers the libraries
  // it has mapped then: read after the paint was reported, they hold at
  // least everything loaded before it. What it said on stderr goes to `err`.
  std::set<std::string> LoadedAtFirstPaint(std::string* err) {
    QProcess program;
    std::set<std::string> loaded;
    if (StartUntilFirstPaint(program)) loaded = MappedLibraries(program.processId());
    *err = Ended(program);
    return loaded;
  }

  // Field `n` (1-based) of the library's settings file set to `value`; the
  // separator "/" is ASCII and never part of a character of the file.
  void SetSetting(int n, const std::string& value) {
    const fs::path file = folder_ / "SETTING" / "SetFile.dat";
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) start = text.find('/', start) + 1;
    text.replace(start, text.find('/', start) - start, value);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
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

// The machine's Qt Multimedia with some of its backends only: the program
// sees its plugin folder through a mount of its own (a private mount
// namespace; the machine's folder is left as it is), a copy that holds the
// plugins kept. The backup engine is the saved choice, so the start opens
// the lesson's media on engine 2 and its end reads the first sentence. Qt
// Multimedia ends a program whose backend will not load: this one takes the
// backend there is and says so, or, with none, goes on without engine 2 and
// says so; it runs on either way.
TEST_F(ProgramStartTest, WithoutTheFFmpegBackendOrAnyTheProgramTakesWhatIsThereAndRunsOn) {
  struct Case {
    const char* name;
    std::vector<std::string> kept;  // plugin files of the multimedia folder
    bool gstreamer;                 // whether GStreamer's backend is taken
    std::string said;               // what the log tells
  };
  const Case cases[] = {
      {"no FFmpeg backend", {"libgstreamermediaplugin.so"}, true,
       "the FFmpeg backend of Qt Multimedia is not here; engine 2, the recorder and the interface sounds use "
       "\"gstreamer\""},
      {"no backend", {}, false,
       "Qt Multimedia has no backend here: engine 2, the recorder and the interface sounds cannot be used"},
  };
  // In a user namespace of its own where the test is no superuser.
  const QStringList unshare = ::geteuid() == 0 ? QStringList{"unshare", "--mount"}
                                               : QStringList{"unshare", "--mount", "--map-root-user"};
  if (QProcess::execute(unshare.first(), unshare.mid(1) << "true") != 0)
    GTEST_SKIP() << "no mount namespace can be made here";
  MakeSampleLibrary();
  SetSetting(34, "1");  // the backup engine
  const fs::path system = (QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/multimedia").toStdString();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path copy = folder_ / "multimedia-plugins";
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const std::string& kept : c.kept) fs::copy_file(system / kept, copy / kept);
    QProcess program;
    const QString hide = QStringLiteral("mount --bind '%1' '%2' && exec \"$0\"")
                             .arg(QString::fromStdString(copy.string()), QString::fromStdString(system.string()));
    ASSERT_TRUE(Start(program, unshare + QStringList{"sh", "-c", hide}));
    // Engine 2 is asked for: the module is opened (the wrapper's last step
    // is the program itself, so its process is the program's), and Qt
    // Multimedia takes its backend, or is not asked.
    QElapsedTimer clock;
    clock.start();
    while (program.state() == QProcess::Running &&
           !Holds(MappedLibraries(program.processId()), qtmedia::kModuleFile) && clock.elapsed() < 30'000)
      program.waitForFinished(100);
    // Time for the first reading, at the end of the start.
    program.waitForFinished(2000);
    const bool running = program.state() == QProcess::Running;
    const std::set<std::string> loaded = running ? MappedLibraries(program.processId()) : std::set<std::string>();
    const int code = program.exitCode();
    const std::string err = Ended(program);
    ASSERT_TRUE(running) << "ended with " << code << ": " << err;
    EXPECT_TRUE(Holds(loaded, qtmedia::kModuleFile)) << "engine 2 was never asked for";
    EXPECT_EQ(Holds(loaded, "libgstreamermediaplugin"), c.gstreamer);
    EXPECT_FALSE(Holds(loaded, "libffmpegmediaplugin"));
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace qtmediatest
