// The recorder window on the simulated host: its settings in the per-user
// store, the capture commands of its load, reset, record, stop, play and
// unload, and the states its buttons show.
#include "playback/recorder_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/media/mci_strings.h"
#include "platform/runtime/numbers.h"
#include "platform/system/settings_store.h"
#include "scratch_folder.h"
#include "sim/sim_host.h"

namespace playback {
namespace {

using Commands = std::vector<Str>;
using State = AudioRecorder::State;

constexpr char16_t kApp[] = u"AudioRecorder";
constexpr char16_t kSection[] = u"StartUp";

Str Stored(const char16_t* key) { return platform::sys::GetSetting(kApp, kSection, key, u"<none>"); }
void Store(const char16_t* key, const Str& value) { platform::sys::SaveSetting(kApp, kSection, key, value); }

class RecorderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = sample::MakeScratchFolder("recorder-test");
    platform::sys::SetSettingsRoot(platform::FromUtf8(root_.string()));
    rec.Routines().setSender([this](const Str& c, Str* reply) {
      sent.push_back(c);
      return platform::media::MciSendString(c, reply);
    });
    rec.EndProgram = [this] { ++programEnds; };
  }
  void TearDown() override {
    platform::sys::SetSettingsRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  Commands Take() {
    Commands out;
    out.swap(sent);
    return out;
  }
  int Count(const Commands& commands, const Str& c) const {
    return static_cast<int>(std::count(commands.begin(), commands.end(), c));
  }
  // A setting as the window uses it, in the form the unload writes it.
  Str Used(const char16_t* key) const {
    const RecorderSettings& s = rec.Settings();
    const Str k = key;
    if (k == u"Rate") return platform::rt::CStr(s.Rate);
    if (k == u"Channels") return platform::rt::CStr(s.Channels);
    if (k == u"Resolution") return platform::rt::CStr(s.Resolution);
    if (k == u"WaveFileName") return s.WaveFileName;
    return platform::rt::CStr(s.WaveAutomaticSave);
  }
  // Record, stop and play buttons enabled?
  std::vector<bool> Buttons() const {
    return {rec.cmdRecord.Enabled(), rec.cmdStop.Enabled(), rec.cmdPlay.Enabled()};
  }

  sim::SimHost host;
  AudioRecorder rec;
  Commands sent;
  int programEnds = 0;

 private:
  std::filesystem::path root_;
};

const Str kOpen = u"open new type waveaudio alias capture";
const Str kDefaultFormat =
    u"set capture alignment 2 bitspersample 16 samplespersec 11025 channels 1 bytespersec 22050";

TEST_F(RecorderWindowTest, LoadOpensAFormattedCaptureAndPollsItsStatus) {
  ASSERT_TRUE(rec.Load());
  EXPECT_FALSE(rec.Visible());
  EXPECT_EQ(Take(), (Commands{u"close capture", kOpen, u"seek capture to start", kDefaultFormat}));
  EXPECT_EQ(rec.state(), State::Idle);
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false}));

  host.advance(200);
  EXPECT_EQ(Count(Take(), u"status capture mode"), 1);
  EXPECT_EQ(rec.Caption(), u"AudioRecorder: stopped");
  EXPECT_EQ(rec.lblStats.Caption(), u"0 sec - 0 bytes - Mono - 16 bit - 11025 Hz\r\n\r\n");
}

TEST_F(RecorderWindowTest, UnloadClosesTheCaptureWritesTheDefaultsAndThenEndsTheProgram) {
  rec.Load();
  Take();
  std::vector<Str> atEnd;
  rec.EndProgram = [&] {
    ++programEnds;
    for (const char16_t* key : {u"Rate", u"Channels", u"Resolution", u"WaveFileName", u"WaveAutomaticSave"})
      atEnd.push_back(Stored(key));
  };
  ASSERT_TRUE(rec.Unload());
  EXPECT_EQ(Take(), Commands{u"close capture"});
  EXPECT_EQ(programEnds, 1);
  EXPECT_EQ(atEnd, (std::vector<Str>{u"11025", u"1", u"16", u"C:\\Radio.wav", u"True"}));
  // The poll stops with the window.
  host.advance(1000);
  EXPECT_TRUE(sent.empty());
}

TEST_F(RecorderWindowTest, StoredSettingsRoundTrip) {
  Store(u"Rate", u"22050");
  Store(u"Channels", u"2");
  Store(u"Resolution", u"8");
  Store(u"WaveFileName", u"D:\\录音\\我的.wav");
  Store(u"WaveAutomaticSave", u"False");
  rec.Load();
  EXPECT_EQ(Take().back(),
            u"set capture alignment 2 bitspersample 8 samplespersec 22050 channels 2 bytespersec 44100");
  EXPECT_EQ(rec.Settings().WaveFileName, u"D:\\录音\\我的.wav");
  EXPECT_FALSE(rec.Settings().WaveAutomaticSave);

  Store(u"Rate", u"8000");  // a change while the program runs counts at the next reset
  rec.cmdReset_Click();
  EXPECT_EQ(Take().back(),
            u"set capture alignment 2 bitspersample 8 samplespersec 8000 channels 2 bytespersec 16000");

  rec.Unload();
  EXPECT_EQ(Stored(u"Rate"), u"8000");
  EXPECT_EQ(Stored(u"Channels"), u"2");
  EXPECT_EQ(Stored(u"Resolution"), u"8");
  EXPECT_EQ(Stored(u"WaveFileName"), u"D:\\录音\\我的.wav");
  EXPECT_EQ(Stored(u"WaveAutomaticSave"), u"False");
}

TEST_F(RecorderWindowTest, ABadStoredValueTakesItsKeysDefault) {
  struct Case {
    const char16_t* key;
    Str stored;
    Str used;  // as written back at the unload
  };
  const std::vector<Case> cases = {
      {u"Rate", u"abc", u"11025"},        {u"Rate", u"", u"11025"},
      {u"Rate", u"7999", u"11025"},       {u"Rate", u"48001", u"11025"},
      {u"Rate", u"-22050", u"11025"},     {u"Rate", u"1E+300", u"11025"},
      {u"Rate", u"8000", u"8000"},        {u"Rate", u"48000", u"48000"},
      {u"Rate", u"16000.5", u"16000"},    {u"Rate", u" 44100 ", u"44100"},
      {u"Channels", u"0", u"1"},          {u"Channels", u"3", u"1"},
      {u"Channels", u"two", u"1"},        {u"Channels", u"2", u"2"},
      {u"Channels", u"1.5", u"2"},        {u"Channels", u"2.5", u"2"},
      {u"Resolution", u"12", u"16"},      {u"Resolution", u"24", u"16"},
      {u"Resolution", u"0", u"16"},       {u"Resolution", u"x", u"16"},
      {u"Resolution", u"8", u"8"},        {u"Resolution", u"65536", u"16"},
      {u"WaveAutomaticSave", u"maybe", u"True"},
      {u"WaveAutomaticSave", u"false", u"False"},
      {u"WaveAutomaticSave", u"0", u"False"},
  };
  rec.Load();
  for (const Case& c : cases) {
    Store(c.key, c.stored);
    rec.cmdReset_Click();  // reads the store again
    const std::string what = platform::ToUtf8(c.key) + " " + platform::ToUtf8(c.stored);
    EXPECT_EQ(Used(c.key), c.used) << what;
    // The device accepted the format: a recording can start.
    EXPECT_TRUE(rec.cmdRecord_Click()) << what;
    platform::sys::DeleteSetting(kApp, kSection);
  }
  EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_F(RecorderWindowTest, TheUnloadWritesTheDefaultInPlaceOfABadValue) {
  Store(u"Rate", u"999999999999");
  Store(u"Channels", u"stereo");
  rec.Load();
  rec.Unload();
  EXPECT_EQ(Stored(u"Rate"), u"11025");
  EXPECT_EQ(Stored(u"Channels"), u"1");
}

// A store that holds no settings (random bytes): the recorder records in
// its default format and says why once; the unload keeps the bytes beside
// the store, then writes the settings, which the next load reads silently.
TEST_F(RecorderWindowTest, AStoreOfRandomBytesIsToldOnceAndKeptBeforeTheUnloadWrites) {
  const std::filesystem::path store = platform::sys::SettingsFilePath(kApp);
  std::string bytes(2000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
  std::filesystem::create_directories(store.parent_path());
  std::ofstream(store, std::ios::binary) << bytes;
  rec.Load();
  rec.cmdReset_Click();
  EXPECT_EQ(Take().back(), kDefaultFormat);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"录音设置文件已损坏，其中的内容无法识别，本次使用默认的录音格式：" +
                                           platform::FromUtf8(store.string()) + u"\n第一次保存前，原文件将另存为：" +
                                           platform::FromUtf8(store.string()) + u".damaged");
  EXPECT_FALSE(std::filesystem::exists(store.string() + ".damaged"));
  rec.Unload();
  std::ifstream kept(store.string() + ".damaged", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes);
  EXPECT_EQ(Stored(u"Rate"), u"11025");
  EXPECT_EQ(Stored(u"WaveAutomaticSave"), u"True");
  rec.Load();
  rec.Unload();
  EXPECT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(store.string() + ".damaged2"));
}

// A store with a value that is not UTF-8 (saved by hand in another
// encoding): that key takes its default, the others are read; the learner
// is told once, and the unload keeps the bytes beside the store before it
// writes the settings, which the next load reads silently.
TEST_F(RecorderWindowTest, AValueThatIsNotUtf8TakesItsKeysDefaultAndTheOthersAreRead) {
  const std::filesystem::path store = platform::sys::SettingsFilePath(kApp);
  const std::string bytes = "[StartUp]\nRate=22050\nChannels=2\nWaveFileName=C:\\\xC2\xBC\xD2\xF4.wav\n";
  std::filesystem::create_directories(store.parent_path());
  std::ofstream(store, std::ios::binary) << bytes;
  rec.Load();
  EXPECT_EQ(Used(u"Rate"), u"22050");
  EXPECT_EQ(Used(u"Channels"), u"2");
  EXPECT_EQ(Used(u"WaveFileName"), RecorderSettings().WaveFileName);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"录音设置文件已损坏，其中有设置无法识别，这几项使用默认值，其余照常读出：" +
                                           platform::FromUtf8(store.string()) + u"\n第一次保存前，原文件将另存为：" +
                                           platform::FromUtf8(store.string()) + u".damaged");
  rec.Unload();
  std::ifstream kept(store.string() + ".damaged", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes);
  EXPECT_EQ(Stored(u"Rate"), u"22050");
  EXPECT_EQ(Stored(u"WaveFileName"), RecorderSettings().WaveFileName);
  rec.Load();
  rec.Unload();
  EXPECT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(store.string() + ".damaged2"));
}

// A store marked read-only keeps what it holds, and the learner is told
// once that the unload could not write it, with the reason, as any save
// the program makes on its own; once a write succeeds, a later failure is
// told again.
TEST_F(RecorderWindowTest, AStoreThatCannotBeWrittenIsToldOnceAtTheUnload) {
  Store(u"Rate", u"22050");
  const std::filesystem::path store = platform::sys::SettingsFilePath(kApp);
  const auto readOnly = [&] {
    std::filesystem::permissions(store, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
  };
  readOnly();
  const Str told = u"无法保存文件（文件为只读）：" + platform::FromUtf8(store.string());
  rec.Load();
  rec.Unload();
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, told);
  EXPECT_EQ(Stored(u"Rate"), u"22050");
  EXPECT_EQ(Stored(u"Resolution"), u"<none>");
  rec.Load();
  rec.Unload();
  EXPECT_EQ(host.messageBoxes.size(), 1u);
  std::filesystem::permissions(store, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  rec.Load();
  rec.Unload();
  EXPECT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(Stored(u"Resolution"), u"16");
  // Changed by hand while the recorder is loaded, and marked read-only: the
  // unload's write fails again, and is told again.
  rec.Load();
  Store(u"Rate", u"8000");
  readOnly();
  rec.Unload();
  ASSERT_EQ(host.messageBoxes.size(), 2u);
  EXPECT_EQ(host.messageBoxes[1].text, told);
  EXPECT_EQ(Stored(u"Rate"), u"8000");
}

TEST_F(RecorderWindowTest, FirstRecordingLoadsTheWindowThenResetsThenRecords) {
  ASSERT_FALSE(rec.Loaded());
  rec.cmdReset_Click();
  EXPECT_TRUE(rec.cmdRecord_Click());
  EXPECT_TRUE(rec.Loaded());
  const Commands c = Take();
  EXPECT_EQ(Count(c, kOpen), 3);
  EXPECT_EQ(c.back(), u"record capture");
}

TEST_F(RecorderWindowTest, RecordStopAndPlayCycle) {
  rec.cmdReset_Click();
  ASSERT_TRUE(rec.cmdRecord_Click());
  EXPECT_EQ(rec.state(), State::Recording);
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false}));
  host.advance(200);
  EXPECT_EQ(rec.Caption(), u"AudioRecorder: recording");

  host.advance(2300);
  Take();
  rec.cmdStop_Click();
  EXPECT_EQ(Take(), (Commands{u"stop capture", u"set capture time format ms", u"status capture position"}));
  EXPECT_EQ(rec.Slider1.Max(), 2500);  // the recorded length
  EXPECT_EQ(rec.Slider1.Value(), 0);
  EXPECT_EQ(rec.state(), State::Stopped);
  EXPECT_TRUE(rec.HasRecording());
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, true}));

  rec.cmdPlay_Click();
  EXPECT_EQ(Take(), (Commands{u"set capture time format ms", u"play capture from 0"}));
  EXPECT_EQ(rec.state(), State::Playing);
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true}));
  host.advance(1000);
  EXPECT_EQ(rec.Caption(), u"AudioRecorder: playing");
  // Again before it ends: from the start once more.
  rec.cmdPlay_Click();
  EXPECT_EQ(host.captures()[0]->PositionMs(), 0);
  host.advance(2600);  // the play has run out; the poll has seen it
  EXPECT_EQ(rec.Caption(), u"AudioRecorder: stopped");
  EXPECT_EQ(rec.state(), State::Stopped);
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, true}));

  // The next recording discards this one.
  rec.cmdReset_Click();
  EXPECT_EQ(rec.state(), State::Idle);
  EXPECT_EQ(rec.Slider1.Max(), 10);
  EXPECT_EQ(host.captures()[0]->LengthMs(), 0);
  EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_F(RecorderWindowTest, StopWithNothingRecordedKeepsTheSliderAtTen) {
  rec.Load();
  rec.cmdStop_Click();
  EXPECT_EQ(rec.Slider1.Max(), 10);
  EXPECT_EQ(rec.state(), State::Idle);
  EXPECT_FALSE(rec.HasRecording());
}

TEST_F(RecorderWindowTest, WithoutARecordingDeviceTheWindowStaysIdleAndSaysSo) {
  host.captureAvailable = false;
  rec.Load();  // at start-up nobody is told yet
  rec.cmdReset_Click();
  EXPECT_TRUE(host.messageBoxes.empty());
  Take();

  EXPECT_FALSE(rec.cmdRecord_Click());
  EXPECT_EQ(Count(Take(), u"record capture"), 0);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_FALSE(host.messageBoxes[0].text.empty());
  EXPECT_EQ(rec.state(), State::Idle);
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false}));

  rec.cmdStop_Click();  // the position reply is no number: 0, nothing reported
  EXPECT_EQ(rec.Slider1.Max(), 10);
  rec.cmdPlay_Click();
  EXPECT_FALSE(rec.HasRecording());
  EXPECT_EQ(rec.state(), State::Idle);
  EXPECT_EQ(host.messageBoxes.size(), 1u);
}

TEST(RecorderOnMainWindowTest, TheMainWindowHoldsItUnloaded) {
  sim::SimHost host;
  app::MainWindow w;
  EXPECT_FALSE(w.AudioRecorder.Loaded());
  EXPECT_FALSE(w.AudioRecorder.Visible());
  EXPECT_EQ(w.AudioRecorder.Name(), u"AudioRecorder");
}

}  // namespace
}  // namespace playback
