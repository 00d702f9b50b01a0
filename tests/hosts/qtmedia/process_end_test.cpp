// The process's end while the sound server still plays what an output was
// given: the sound library's teardown of its connection, run by the C
// runtime at exit, races the server's thread reading that connection and
// now and then aborts the process on its way out. The process ends without
// it, as the program does.
#include <fcntl.h>
#include <unistd.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "fixture.h"
#include "qtmedia/qt_sounds.h"

// Every call the sound library makes to take its server connection down
// passes here first (the test program exports its symbols, so the library's
// call binds to this one): with TAWEI_TEST_TEARDOWN_MARK set, it leaves that
// file behind, then does what it was asked.
extern "C" void pa_context_disconnect(struct pa_context* context) {
  if (const char* mark = std::getenv("TAWEI_TEST_TEARDOWN_MARK"); mark != nullptr) {
    const int fd = ::open(mark, O_WRONLY | O_CREAT, 0600);
    if (fd >= 0) ::close(fd);
  }
  using Disconnect = void (*)(struct pa_context*);
  static const auto next = reinterpret_cast<Disconnect>(::dlsym(RTLD_NEXT, "pa_context_disconnect"));
  if (next != nullptr) next(context);
}

namespace qtmediatest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChild = "TAWEI_TEST_END_WHILE_PLAYING";

class ProcessEndTest : public ProgramFolderTest {};

// Run by the test again, in a process of its own (kChild set): a click heard
// to its end and left to play out on its output, and a long sound still
// playing; then the test returns and its process ends as the program's does.
// The test itself asks how that process ended.
TEST_F(ProcessEndTest, AnEndWhileOutputsStillPlayLeavesTheSoundServersConnectionToTheSystem) {
  REQUIRE_AUDIO_OUTPUT();
  if (std::getenv(kChild) != nullptr) {
    qtmedia::QtSounds sounds;
    WriteTone(File("SETTING/Sound/type.wav"), 0.01, 2000.0, 22050, 1, true);
    WriteTone(File("SETTING/Sound/Long.wav"), 2.0, 440.0);
    sounds.Play(u"\\SETTING\\Sound\\type.wav");
    ASSERT_TRUE(WaitFor([&] { return !sounds.IsPlaying(); }, 5000));
    sounds.Play(u"\\SETTING\\Sound\\Long.wav");
    Pump(100);
    ASSERT_TRUE(sounds.IsPlaying());
    return;
  }
  const fs::path mark = File("teardown-mark");
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kChild, "1");
  env.insert("TAWEI_TEST_TEARDOWN_MARK", QString::fromStdString(mark.string()));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=ProcessEndTest.AnEndWhileOutputsStillPlayLeavesTheSoundServersConnectionToTheSystem"});
  ASSERT_TRUE(child.waitForFinished(60'000)) << "the process did not end";
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
  EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
  EXPECT_FALSE(fs::exists(mark)) << "the process's end took the sound server's connection down under its thread";
}

}  // namespace
}  // namespace qtmediatest
