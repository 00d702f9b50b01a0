// The waveaudio command-string interpreter (platform/media/mci_strings.h) on
// the simulated capture device.
#include "platform/media/mci_strings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/system/program_folder.h"
#include "sim/sim_host.h"
#include "scratch_folder.h"

namespace {

namespace media = platform::media;
namespace err = platform::media::mcierr;
using platform::Str;

// Sends a command; returns "<error>" or "<error>:<reply>" when there is one.
std::string Send(const char* command) {
  // The reply starts as junk so that a command which leaves it untouched shows up as "0:junk". An
  // expected plain "0" therefore also checks that the interpreter cleared the string, and the bare
  // error numbers below check the same for commands that fail.
  Str reply = u"junk";
  const int e = media::MciSendString(platform::FromUtf8(command), &reply);
  std::string out = std::to_string(e);
  // A reply of "0" is not empty, so position zero comes out as "0:0" and stays distinct from a
  // command that answers nothing.
  if (!reply.empty()) out += ":" + platform::ToUtf8(reply);
  return out;
}

TEST(MciStrings, RecordsTwoSecondsOfVirtualTime) {
  sim::SimHost host;
  EXPECT_EQ(Send("open new type waveaudio alias capture"), "0");
  // The values have to agree with each other: 1 channel x 16 bits / 8 gives an alignment of 2, and
  // 16000 x 2 gives 32000 bytes per second. A mismatch would only be reported by the later record
  // command.
  EXPECT_EQ(Send("set capture alignment 2 bitspersample 16 samplespersec 16000 channels 1 bytespersec 32000"), "0");
  EXPECT_EQ(Send("set capture time format ms"), "0");
  EXPECT_EQ(Send("status capture position"), "0:0");
  EXPECT_EQ(Send("status capture length"), "0:0");
  EXPECT_EQ(Send("status capture mode"), "0:stopped");
  EXPECT_EQ(Send("seek capture to start"), "0");
  EXPECT_EQ(Send("record capture"), "0");
  // Recording grows with the host's virtual clock, so positions can be compared exactly, without a
  // tolerance.
  host.advance(1000);
  EXPECT_EQ(Send("status capture mode"), "0:recording");
  EXPECT_EQ(Send("status capture position"), "0:1000");
  host.advance(1000);
  EXPECT_EQ(Send("stop capture"), "0");
  EXPECT_EQ(Send("status capture length"), "0:2000");
  EXPECT_EQ(Send("status capture position"), "0:2000");
  // The time format changes the unit of the answers, not the recording: what was made under ms is
  // now counted in bytes.
  EXPECT_EQ(Send("set capture time format bytes"), "0");
  EXPECT_EQ(Send("status capture length"), "0:64000");  // 16000 x 2 x 2 s
  EXPECT_EQ(Send("status capture position"), "0:64000");
  EXPECT_EQ(Send("status capture channels"), "0:1");
  EXPECT_EQ(Send("status capture bitspersample"), "0:16");
  EXPECT_EQ(Send("status capture samplespersec"), "0:16000");
  EXPECT_EQ(Send("status capture alignment"), "0:2");
  EXPECT_EQ(Send("status capture bytespersec"), "0:32000");
  EXPECT_EQ(Send("close capture"), "0");
  // Closing frees the alias, so the name no longer resolves and the result is the bare error
  // number.
  EXPECT_EQ(Send("status capture mode"), std::to_string(err::InvalidDeviceName));
}

TEST(MciStrings, KeywordsIgnoreCaseAndPairsComeInAnyOrder) {
  sim::SimHost host;
  EXPECT_EQ(Send("OPEN New Type WaveAudio Alias Rec"), "0");
  // The device was opened as Rec and is addressed as rec and REC, so alias lookup ignores case
  // just as keywords do.
  EXPECT_EQ(Send("Set rec channels 2 samplespersec 8000"), "0");
  EXPECT_EQ(Send("set REC bitspersample 8 format tag pcm"), "0");
  EXPECT_EQ(Send("status rec channels"), "0:2");
  EXPECT_EQ(Send("status rec samplespersec"), "0:8000");
  EXPECT_EQ(Send("status rec alignment"), "0:2");  // follows the format when not set
  // The wait flag is accepted but does not hold up the call: the 500 ms pass in the advance below,
  // and recording runs until stop.
  EXPECT_EQ(Send("RECORD rec wait"), "0");
  host.advance(500);
  EXPECT_EQ(Send("stop rec"), "0");
  EXPECT_EQ(Send("set rec time format milliseconds"), "0");
  EXPECT_EQ(Send("status rec length"), "0:500");
  EXPECT_EQ(Send("close all"), "0");
}

TEST(MciStrings, OpeningAnAliasAgainReplacesItsDevice) {
  sim::SimHost host;
  EXPECT_EQ(Send("open new type waveaudio alias capture"), "0");
  ASSERT_EQ(host.captures().size(), 1u);
  // Recording first gives the old device 300 ms of data and a running state, so the zero length
  // and stopped mode below show that nothing was carried over.
  EXPECT_EQ(Send("record capture"), "0");
  host.advance(300);
  EXPECT_EQ(Send("open new type waveaudio alias capture"), "0");
  ASSERT_EQ(host.captures().size(), 1u);  // the first one is gone
  EXPECT_EQ(Send("status capture length"), "0:0");
  EXPECT_EQ(Send("status capture mode"), "0:stopped");
}

TEST(MciStrings, PlaysBackFromAPositionAndFromStart) {
  sim::SimHost host;
  Send("open new type waveaudio alias capture");
  Send("set capture bitspersample 16 samplespersec 11025 channels 1");
  Send("record capture");
  host.advance(1000);
  Send("stop capture");
  // No time format has been set, so 400 is read in the default unit, milliseconds. After 100 ms
  // the position is 400 + 100 = 500.
  EXPECT_EQ(Send("play capture from 400"), "0");
  host.advance(100);
  EXPECT_EQ(Send("status capture mode"), "0:playing");
  EXPECT_EQ(Send("status capture position"), "0:500");
  // From 500, another 600 ms would reach 1100, past the 1000 ms recorded, so playback ends by
  // itself without a stop command.
  host.advance(600);
  EXPECT_EQ(Send("status capture mode"), "0:stopped");
  EXPECT_EQ(Send("seek capture to start"), "0");
  EXPECT_EQ(Send("status capture position"), "0:0");
  // Without "from", playback starts at the current position, which the seek has just put at 0.
  EXPECT_EQ(Send("play capture"), "0");
  host.advance(250);
  EXPECT_EQ(Send("status capture position"), "0:250");
  EXPECT_EQ(Send("set capture time format bytes"), "0");
  // The time format governs arguments as well as answers. 16-bit mono at 11025 samples is 22050
  // bytes per second, so byte 11025 is 500 ms, and 100 ms later the position reads 600.
  EXPECT_EQ(Send("play capture from 11025"), "0");  // half a second in
  host.advance(100);
  EXPECT_EQ(Send("set capture time format ms"), "0");
  EXPECT_EQ(Send("status capture position"), "0:600");
  // The recording is 1000 ms long, so this start lies one past its end.
  EXPECT_EQ(Send("play capture from 1001"), std::to_string(err::OutOfRange));
  // Recording after "seek to start" begins a fresh capture.
  Send("seek capture to start");
  Send("record capture");
  host.advance(200);
  Send("stop capture");
  // The length is 200 and not 1200: the earlier second was dropped rather than added to.
  EXPECT_EQ(Send("status capture length"), "0:200");
  Send("close capture");
}

TEST(MciStrings, SavesAWavFileThroughTheProgramFolder) {
  sim::SimHost host;
  const std::string dir = sample::MakeScratchFolder("mci-test").string();
  // The program folder outlives this test, so the old one is kept here and put back at the end.
  const Str previous = platform::sys::AppPath();
  platform::sys::SetAppPath(platform::FromUtf8(dir));
  Send("open new type waveaudio alias capture");
  Send("set capture bitspersample 8 samplespersec 8000 channels 1");
  Send("record capture");
  host.advance(1000);
  Send("stop capture");
  // A path with a leading backslash is taken from the program folder. Saving does not create
  // folders, so this fails until My Records exists, and the same command then works. The quotes
  // keep the spaces inside one file name.
  EXPECT_EQ(Send("save capture \"\\My Records\\take 1.wav\""), std::to_string(err::FileNotSaved));
  std::filesystem::create_directory(dir + "/My Records");
  EXPECT_EQ(Send("save capture \"\\My Records\\take 1.wav\""), "0");
  EXPECT_EQ(Send("save capture \\plain.wav"), "0");
  // A 44-byte WAV header, then one second of 8000 mono samples at one byte each.
  EXPECT_EQ(std::filesystem::file_size(dir + "/My Records/take 1.wav"), 44u + 8000u);
  EXPECT_EQ(std::filesystem::file_size(dir + "/plain.wav"), 44u + 8000u);
  EXPECT_EQ(Send("save capture \"unclosed.wav"), std::to_string(err::NoClosingQuote));
  Send("close capture");
  platform::sys::SetAppPath(previous);
  std::filesystem::remove_all(dir);
}

TEST(MciStrings, CloseAllLeavesOtherDevicesAlone) {
  sim::SimHost host;
  host.setMediaLength(u"lesson.mp3", 10);
  host.setMediaLength(u"word.wav", 10);
  auto player = host.Media().CreatePlayer();
  // Setting the URL is enough to start the player: no play call follows, yet it is found playing
  // below.
  player->setURL(u"lesson.mp3");
  auto mci = host.Media().CreateMci();
  mci->setFileName(u"word.wav");
  mci->Command(u"open");
  mci->Command(u"play");
  // This capture comes straight from the host and has no alias, so "close all" must not reach it.
  // It is the one that remains when the count drops from 3 to 1.
  auto own = host.Media().CreateCapture();
  ASSERT_TRUE(own->Open());
  Send("open new type waveaudio alias capture");
  Send("open new type waveaudio alias second");
  EXPECT_EQ(host.captures().size(), 3u);
  host.advance(1000);
  EXPECT_EQ(Send("close all"), "0");
  EXPECT_EQ(host.captures().size(), 1u);
  EXPECT_TRUE(own->IsOpen());
  EXPECT_EQ(player->playState(), media::PlayState::Playing);
  EXPECT_EQ(mci->Mode(), media::MciMode::Playing);
  host.advance(1000);
  // Both have run through two advances of 1000 ms. The player counts in seconds, the other device
  // in milliseconds.
  EXPECT_DOUBLE_EQ(player->CurrentPosition(), 2.0);
  EXPECT_EQ(mci->Position(), 2000);
  EXPECT_EQ(Send("status capture mode"), std::to_string(err::InvalidDeviceName));
}

TEST(MciStrings, FailuresGiveMciErrorNumbers) {
  sim::SimHost host;
  // Each row must fail with its own number. For channels, -1 is not accepted as an integer at all,
  // while 0 and 9 are read as integers and then refused by range. 99999999999 does not fit a
  // 32-bit int and so counts as a bad integer.
  const struct {
    const char* command;
    int expected;
  } cases[] = {
      {"", err::MissingCommandString},
      {"   ", err::MissingCommandString},
      {"fly capture", err::UnrecognizedCommand},
      {"status nobody mode", err::InvalidDeviceName},
      {"close nobody", err::InvalidDeviceName},
      {"close", err::MissingDeviceName},
      {"open new type waveaudio", err::NewRequiresAlias},
      {"open new type cdaudio alias c", err::InvalidDeviceName},
      {"open new alias c", err::MissingParameter},
      {"open new type waveaudio alias", err::MissingParameter},
      {"open c:\\x.wav type waveaudio alias c", err::UnsupportedFunction},
      {"open new type waveaudio alias c shareable", err::MissingParameter},
      {"open new type waveaudio alias c buffer 6", err::UnrecognizedKeyword},
      {"set capture channels", err::MissingParameter},
      {"set capture channels two", err::BadInteger},
      {"set capture channels -1", err::BadInteger},
      {"set capture channels 0", err::OutOfRange},
      {"set capture channels 9", err::OutOfRange},
      {"set capture bitspersample 99999999999", err::BadInteger},
      {"set capture speed 2", err::UnrecognizedKeyword},
      {"set capture time format frames", err::BadTimeFormat},
      {"set capture", err::MissingParameter},
      {"seek capture to end", err::UnrecognizedKeyword},
      {"seek capture", err::MissingParameter},
      {"status capture", err::MissingParameter},
      {"status capture volume", err::UnrecognizedKeyword},
      {"play capture from", err::MissingParameter},
      {"play capture from x", err::BadInteger},
      {"play capture to 5", err::UnrecognizedKeyword},
      {"save capture", err::MissingParameter},
      {"save capture a.wav b.wav", err::ExtraCharacters},
      {"close capture now", err::ExtraCharacters},
      {"record capture twice", err::UnrecognizedKeyword},
  };
  // The device has to exist first, or the rows that address it would all stop at the device name
  // instead of reaching the argument under test.
  ASSERT_EQ(Send("open new type waveaudio alias capture"), "0");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(Send(c.command), std::to_string(c.expected));
  }
  // The device is still there and unchanged.
  EXPECT_EQ(Send("status capture channels"), "0:1");
  // With 1 channel and 11025 samples, these are the values a new device starts with, since no set
  // command in the table succeeded.
  EXPECT_EQ(Send("status capture bitspersample"), "0:8");
  EXPECT_EQ(Send("status capture samplespersec"), "0:11025");
  EXPECT_FALSE(media::MciErrorText(err::InvalidDeviceName).empty());
  EXPECT_EQ(media::MciSendString(u"status capture mode", nullptr), 0);  // no reply wanted
}

TEST(MciStrings, AFormatTheDeviceRefusesFailsAtRecord) {
  sim::SimHost host;
  Send("open new type waveaudio alias capture");
  // Setting accepts values that contradict each other, because related values may arrive in
  // separate commands. 2 channels x 16 bits needs an alignment of 4, so record refuses the 2.
  EXPECT_EQ(Send("set capture bitspersample 16 channels 2 alignment 2"), "0");
  EXPECT_EQ(Send("record capture"), std::to_string(err::WaveInputsUnsuitable));
  // The alignment is now right, but 11025 x 4 is 44100 bytes per second, not 22050, so record
  // still fails.
  EXPECT_EQ(Send("set capture alignment 4 bytespersec 22050"), "0");
  EXPECT_EQ(Send("record capture"), std::to_string(err::WaveInputsUnsuitable));
  EXPECT_EQ(Send("set capture bytespersec 44100 samplespersec 11025"), "0");
  EXPECT_EQ(Send("record capture"), "0");
  EXPECT_EQ(Send("set capture bitspersample 12"), std::to_string(err::OutOfRange));  // the device refuses
}

TEST(MciStrings, WithoutACaptureDeviceOrAHostOpenFails) {
  {
    sim::SimHost host;
    host.captureAvailable = false;
    EXPECT_EQ(Send("open new type waveaudio alias capture"), std::to_string(err::WaveInputsUnsuitable));
    // A failed open leaves no alias behind.
    EXPECT_EQ(Send("record capture"), std::to_string(err::InvalidDeviceName));
  }
  // The simulated host has gone out of scope by now. The pointer returned here is put back at the
  // end so that later tests find the host setting they expect.
  platform::Host* const before = platform::SetHost(nullptr);
  EXPECT_EQ(Send("open new type waveaudio alias capture"), std::to_string(err::CannotLoadDriver));
  // Having nothing to close counts as success, even with no host installed.
  EXPECT_EQ(Send("close all"), "0");
  platform::SetHost(before);
}

TEST(MciStrings, TheHostClosesWhatWasLeftOpen) {
  {
    sim::SimHost host;
    // The alias is deliberately left open when its host is destroyed. The next host must not
    // inherit it, although commands name no host.
    Send("open new type waveaudio alias forgotten");
  }
  sim::SimHost host;
  EXPECT_EQ(Send("status forgotten mode"), std::to_string(err::InvalidDeviceName));
}

}  // namespace
