// The program's media factory on the Qt host as the program is built: engine
// 2, the recorder and the interface sounds come from the module beside the
// program, opened the first time one of them is needed. This binary links
// none of Qt Multimedia, as the program does not; each test runs as a fresh
// process, so what it finds loaded is what the factory loaded.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fixture.h"
#include "qt/media.h"
#include "qt/media_module.h"
#include "qtmedia/module_api.h"

namespace qtmediatest {
namespace {

using platform::media::MciMode;
using platform::media::MciNotify;

// Whether a library whose file name holds `name` is mapped into this process.
bool Loaded(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(name) != std::string::npos) return true;
  return false;
}

// The sound streams this process has open on the sound server.
int OwnSoundStreams() {
  std::unique_ptr<FILE, int (*)(FILE*)> out(popen("pactl list sink-inputs 2>/dev/null", "r"), pclose);
  if (!out) return -1;
  const std::string mine = "application.process.id = \"" + std::to_string(getpid()) + "\"";
  int n = 0;
  char buf[512];
  while (std::fgets(buf, sizeof buf, out.get()))
    if (std::string(buf).find(mine) != std::string::npos) ++n;
  return n;
}

using ModuleTest = ProgramFolderTest;

TEST_F(ModuleTest, QtMultimediaLoadsAtTheFirstEngineTwoDeviceAndPlaysThroughTheModule) {
  ASSERT_FALSE(Loaded("libQt6Multimedia")) << "a fresh process of a binary that does not link it";
  auto factory = qthost::CreateProgramMedia(nullptr);
  EXPECT_FALSE(Loaded("libQt6Multimedia")) << "making the factory loads nothing";
  EXPECT_FALSE(Loaded(qtmedia::kModuleFile));

  std::unique_ptr<platform::media::MciDevice> mci = factory->CreateMci();
  EXPECT_TRUE(Loaded(qtmedia::kModuleFile));
  EXPECT_TRUE(Loaded("libQt6Multimedia.so"));
  const qtmedia::ModuleApi* api = qthost::QtMediaApi();
  ASSERT_NE(api, nullptr);
  ASSERT_TRUE(api->hasAudioOutput()) << "no audio output: start the PulseAudio daemon with `source "
                                        "scripts/start-pulse.sh`";

  std::vector<MciNotify> done;
  mci->Done = [&done](MciNotify n) { done.push_back(n); };
  WriteTone(File("media/tone.wav"), 0.6);
  mci->setNotify(true);
  mci->setTimeFormat(0);
  mci->setFileName(u"\\media\\tone.wav");  // a program path: the module shares the program's folder
  mci->Command(u"open");
  ASSERT_EQ(mci->Error(), 0) << platform::ToUtf8(mci->ErrorMessage());
  EXPECT_EQ(mci->Length(), 600);
  mci->Command(u"play");
  EXPECT_EQ(mci->Mode(), MciMode::Playing);
  ASSERT_TRUE(WaitFor([&] { return !done.empty(); }, 5000)) << "the play never ended";
  EXPECT_EQ(done, std::vector<MciNotify>{MciNotify::Successful});
  mci->Command(u"close");
}

TEST_F(ModuleTest, TheRecorderAndTheInterfaceSoundsComeFromTheModuleToo) {
  auto factory = qthost::CreateProgramMedia(nullptr);
  ASSERT_FALSE(Loaded("libQt6Multimedia"));
  factory->Sounds();  // the first interface sound
  EXPECT_TRUE(Loaded(qtmedia::kModuleFile));
  ASSERT_TRUE(qthost::QtMediaApi()->hasAudioInput()) << "no audio input: start the PulseAudio daemon with "
                                                        "`source scripts/start-pulse.sh`";

  WriteTone(File("SETTING/Sound/Long.wav"), 1.5);
  ASSERT_EQ(OwnSoundStreams(), 0);
  factory->Sounds().Play(u"\\SETTING\\Sound\\Long.wav");
  EXPECT_TRUE(WaitFor([] { return OwnSoundStreams() == 1; }, 3000)) << "the sound never reached the server";
  factory->Sounds().Stop();

  std::unique_ptr<platform::media::CaptureDevice> capture = factory->CreateCapture();
  EXPECT_TRUE(capture->Open()) << "the stand-in never opens; the module's capture does";
  capture->Close();
}

// A module that is missing, or is no module, leaves the program its
// stand-ins: engine 2 reports its driver missing, the recorder does not
// open, the sounds stay silent; nothing of Qt Multimedia is loaded.
TEST_F(ModuleTest, AMissingOrBrokenModuleGivesTheUnusableEngine) {
  std::ofstream(File("tawei-qtmedia.so")) << "not a shared library\n";
  const std::vector<std::string> paths = {(dir_ / "nowhere" / qtmedia::kModuleFile).string(),
                                          File("tawei-qtmedia.so").string()};
  std::string why;
  EXPECT_EQ(qthost::OpenQtMediaModule(paths, &why), nullptr);
  EXPECT_NE(why.find(paths[0] + " is not there"), std::string::npos) << why;
  EXPECT_NE(why.find(paths[1]), std::string::npos) << "the loader's own complaint about the file: " << why;

  qthost::ProgramMedia::Engines engines;
  int asked = 0;
  qthost::UseQtMedia(
      engines,
      [&] {
        ++asked;
        return qthost::OpenQtMediaModule(paths, nullptr);
      },
      nullptr);
  qthost::ProgramMedia media(std::move(engines));
  EXPECT_EQ(asked, 0) << "nothing is looked for before it is needed";

  std::unique_ptr<platform::media::MciDevice> mci = media.CreateMci();
  mci->setFileName(u"\\media\\tone.wav");
  mci->Command(u"open");
  EXPECT_EQ(mci->Error(), 266);
  EXPECT_EQ(mci->Mode(), MciMode::NotOpen);
  EXPECT_FALSE(media.CreateCapture()->Open());
  media.Sounds().Play(u"\\SETTING\\Sound\\Long.wav");
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(Loaded("libQt6Multimedia"));
}

// Qt Multimedia ends the whole program when the backend it is to use will
// not load. Here the backend named is not there: the module makes nothing
// and asks no device, so the program has its stand-ins as for a missing
// module, and runs on.
TEST_F(ModuleTest, ABackendThatWillNotLoadLeavesTheUnusableEngineAndEndsNothing) {
  // As one who runs the program might name it; the process's own choice
  // was made at its start, before any thread, and is undone here.
  setenv("QT_MEDIA_BACKEND", "nosuchbackend", 1);
  auto factory = qthost::CreateProgramMedia(nullptr);
  std::unique_ptr<platform::media::MciDevice> mci = factory->CreateMci();
  EXPECT_TRUE(Loaded(qtmedia::kModuleFile));
  WriteTone(File("media/tone.wav"), 0.5);
  mci->setFileName(u"\\media\\tone.wav");
  mci->Command(u"open");
  EXPECT_EQ(mci->Error(), 266);
  EXPECT_EQ(mci->Mode(), MciMode::NotOpen);
  EXPECT_FALSE(factory->CreateCapture()->Open());
  factory->Sounds().Play(u"\\media\\tone.wav");
  const qtmedia::ModuleApi* api = qthost::QtMediaApi();
  ASSERT_NE(api, nullptr);
  EXPECT_FALSE(api->hasAudioOutput());
  EXPECT_FALSE(api->hasAudioInput());
}

}  // namespace
}  // namespace qtmediatest
