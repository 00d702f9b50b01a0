// Reading a sentence through the program's own operations on the real
// engines: the main window started as the program starts it, on the sample
// library, with the Qt event loop running the ReadTimer poller.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/settings_file.h"
#include "lesson/book_table.h"
#include "platform/system/files.h"
#include "program_env.h"
#include "qt/app.h"
#include "qt/qt_host.h"
#include "qtmedia/qt_mci.h"
#include "sample_texts.h"

namespace programtest {
namespace {

using platform::media::PlayState;

// Runs the event loop for `ms` milliseconds.
void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until `done()` holds; false after `timeoutMs`.
bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    Pump(5);
  }
  return true;
}

// The first sample lesson of a course whose media follow `rule`.
std::optional<std::int64_t> SampleLessonNode(lesson::MediaRule rule) {
  for (const sample::Course& c : sample::SampleCourses()) {
    const lesson::Book& book = lesson::BuiltInBooks()[static_cast<std::size_t>(c.row - 1)];
    if (book.media == rule && !c.lessons.empty()) return book.node + c.lessons.front().number;
  }
  return std::nullopt;
}

// One look at the lesson media while a reading runs.
struct Sample {
  std::int64_t ms;   // since the reading was asked for
  double position;   // in the active engine's unit
  bool playing;
};

class ProgramPlayback : public ::testing::Test {
 protected:
  // Longer than any reading of the sample's sentences with every restart
  // the stall watch may make: a reading still going then never ends.
  static constexpr int kNeverEndsMs = 60000;
  // The sentence-study screen's settings (fields 10 and 11 of the settings
  // file): no reading on arrival, so that each test starts its own.
  static constexpr int kSenReadCountField = 10;

  void SetUp() override {
    platform::sys::WriteFileAtomic(app::SettingsFilePath(), WithField(FreshSettings(), kSenReadCountField, "0"));
    host = std::make_unique<qthost::QtHost>();
    w = std::make_unique<app::MainWindow>();
    qthost::SetUpMainWindow(w->Form1);
    // A message box would wait for a learner: it is closed and remembered.
    watchdog.setInterval(50);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messages.push_back(box->text().toStdString());
        box->done(QMessageBox::Ok);
      }
    });
    watchdog.start();
    w->startup.Form_Load();
    Pump(100);
    ASSERT_EQ(w->ModeIndex, 2) << "the sample library's settings open the sentence-study screen";
    ASSERT_EQ(w->SenReadCount, 0);
  }
  void TearDown() override {
    sampler.stop();
    watchdog.stop();
    w.reset();
    host.reset();
    EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
  }

  // Opens a lesson as the course tree does, at its first sentence, and lets
  // the engine load the file.
  void OpenLesson(lesson::MediaRule rule) {
    const std::optional<std::int64_t> node = SampleLessonNode(rule);
    ASSERT_TRUE(node) << "the sample library has a course of this media kind";
    w->LessonNodeIndex = *node;
    w->lessons.GetNodeLesson();
    w->SavedSenIndex = 1;
    w->lessons.OpenLesson();
    ASSERT_EQ(w->CurrentSenIndex, 1);
    ASSERT_GT(w->S2, w->S1);
    WaitForLoaded();
  }
  void WaitForLoaded() {
    if (w->engine.BackupEngine())
      ASSERT_TRUE(WaitFor([&] { return w->engine.MMControl2()->Length() > 0; }, 5000));
    else
      ASSERT_TRUE(WaitFor([&] { return w->engine.MainPlayer()->Duration() > 0; }, 5000));
    Pump(100);
  }

  platform::media::MediaPlayer& Main() const { return *w->engine.MainPlayer(); }
  double Position() const {
    return w->engine.BackupEngine() ? w->engine.MMControl2()->Position() : Main().CurrentPosition();
  }
  bool Playing() const {
    return w->engine.BackupEngine() ? w->engine.MMControl2()->Mode() == platform::media::MciMode::Playing
                                    : Main().playState() == PlayState::Playing;
  }
  // The sentence's length in ms.
  double SentenceMs() const { return (w->S2 - w->S1) * (w->engine.BackupEngine() ? 1 : 1000); }
  // The active engine's units per second.
  double Unit() const { return w->engine.BackupEngine() ? 1000 : 1; }

  // Runs `start` (one of the program's operations), samples the media every
  // 5 ms and waits until the poller has paused the reading for the
  // `readings`-th time and no follow-up timer is pending. The elapsed time
  // (ms) until then.
  std::int64_t Run(const std::function<void()>& start, int readings) {
    samples.clear();
    QElapsedTimer clock;
    clock.start();
    sampler.setTimerType(Qt::PreciseTimer);
    sampler.setInterval(5);
    sampler.disconnect();
    QObject::connect(&sampler, &QTimer::timeout,
                     [&, this] { samples.push_back({clock.elapsed(), Position(), Playing()}); });
    sampler.start();
    start();
    // Ends on the engine's own word, however slow the machine: the readings
    // end, or the engine gives up on a play (a stall that its restarts did
    // not mend) and the program says so. A busy machine may take long to
    // start a stream, and the engine's watch waits for it; the bound is only
    // a guard against a reading that neither ends nor fails.
    const auto finished = [&] {
      return w->CurrentReadCount >= readings && !w->repeat.ReadTimer.Enabled() && !w->repeat.Timer3.Enabled();
    };
    WaitFor([&] { return finished() || !messages.empty(); }, kNeverEndsMs);
    const std::int64_t elapsed = clock.elapsed();
    EXPECT_TRUE(finished()) << "readings finished: " << w->CurrentReadCount << Recent();
    // How often the engine had to set a stalled play going, in the report.
    if (const auto* mci = dynamic_cast<const qtmedia::QtMci*>(w->engine.MMControl2()))
      ::testing::Test::RecordProperty("backup_stall_restarts", mci->StallRestarts());
    // Long enough for a wrongly pending follow-up reading to start.
    Pump(300);
    sampler.stop();
    return elapsed;
  }
  // The last samples, for a report of a reading that never finished.
  std::string Recent() const {
    std::string text = "; last samples (ms, position, playing):";
    for (std::size_t i = samples.size() > 8 ? samples.size() - 8 : 0; i < samples.size(); ++i)
      text += " (" + std::to_string(samples[i].ms) + ", " + std::to_string(samples[i].position) + ", " +
              (samples[i].playing ? "yes" : "no") + ")";
    if (const auto* mci = dynamic_cast<const qtmedia::QtMci*>(w->engine.MMControl2()))
      text += "; stalled plays restarted: " + std::to_string(mci->StallRestarts());
    return text;
  }
  // What the word players tell, for a report of a sound never heard.
  std::string Heard() const {
    std::string text;
    if (const auto* p = w->engine.WordPlayer())
      text += "; word player: " + platform::ToUtf8(p->URL()) + " state " + std::to_string(static_cast<int>(p->playState())) +
              " at " + std::to_string(p->CurrentPosition());
    if (const auto* d = w->engine.MMControl3())
      text += "; word device: " + platform::ToUtf8(d->FileName()) + " at " + std::to_string(d->Position());
    return text;
  }
  // The first position read while the media plays.
  std::optional<double> FirstPlayingPosition() const {
    for (const Sample& s : samples)
      if (s.playing) return s.position;
    return std::nullopt;
  }
  // Passes seen: a pass begins where the media plays near S1 after having
  // been past the sentence's middle (or not yet seen).
  int PassesSeen() const {
    const double middle = (w->S1 + w->S2) / 2;
    int passes = 0;
    bool armed = true;
    for (const Sample& s : samples) {
      if (!s.playing) continue;
      if (armed && s.position < middle) {
        ++passes;
        armed = false;
      } else if (s.position > middle) {
        armed = true;
      }
    }
    return passes;
  }
  // After the last reading: paused shortly after S2, the count as asked.
  void ExpectStoppedAfterS2(int readings) {
    const double end = Position();
    EXPECT_FALSE(Playing());
    EXPECT_GE(end, w->S2);
    EXPECT_LE(end, w->S2 + 0.06 * Unit());
    EXPECT_EQ(w->CurrentReadCount, readings);
    // How far past S2 the media stopped, in the test report.
    ::testing::Test::RecordProperty(w->engine.BackupEngine() ? "backup_stop_after_s2_us" : "default_stop_after_s2_us",
                                    static_cast<int>((end - w->S2) * 1e6 / Unit()));
  }
  void ExpectStartedAtS1() {
    const std::optional<double> first = FirstPlayingPosition();
    ASSERT_TRUE(first) << "the media never played";
    EXPECT_GE(*first, w->S1 - 0.05 * Unit());
    EXPECT_LT(*first, (w->S1 + w->S2) / 2);
  }

  std::unique_ptr<qthost::QtHost> host;
  std::unique_ptr<app::MainWindow> w;
  QTimer watchdog, sampler;
  std::vector<std::string> messages;
  std::vector<Sample> samples;
};

TEST_F(ProgramPlayback, DefaultEngineReadsTheSentenceOnceAndPausesAfterItsEnd) {
  OpenLesson(lesson::MediaRule::LessonAudio);
  ASSERT_FALSE(w->engine.BackupEngine());
  w->SenReadCount = 1;
  Run([&] { w->repeat.SenPlaySound(); }, 1);
  ExpectStartedAtS1();
  ExpectStoppedAfterS2(1);
  EXPECT_EQ(PassesSeen(), 1);
}

TEST_F(ProgramPlayback, DefaultEngineRepeatsTheSentenceThenStops) {
  OpenLesson(lesson::MediaRule::LessonAudio);
  w->SenReadCount = 2;
  w->repeat.IntervalMenuPick(2, 0);  // "无间隔": the shortest pause
  ASSERT_EQ(w->Timer3Interval, 10);
  Run([&] { w->repeat.SenPlaySound(); }, 2);
  ExpectStartedAtS1();
  EXPECT_EQ(PassesSeen(), 2);
  ExpectStoppedAfterS2(2);
}

TEST_F(ProgramPlayback, SlowSpeedHalvesTheRateAndDoublesTheReading) {
  OpenLesson(lesson::MediaRule::LessonAudio);
  w->SenReadCount = 1;
  const std::int64_t normal = Run([&] { w->repeat.SenPlaySound(); }, 1);
  ASSERT_DOUBLE_EQ(Main().Rate(), 1.0);
  // Picking the slow item reads the sentence again at the new speed.
  const std::int64_t slow = Run([&] { w->speed.SpeedPick(w->speed.SenSpeedSet, 1); }, 1);
  EXPECT_DOUBLE_EQ(Main().Rate(), 0.5);
  EXPECT_FALSE(w->speed.NormalSpeed());
  ExpectStartedAtS1();
  ExpectStoppedAfterS2(1);
  // Both times include the engine's start; the window is wide for that.
  const double ratio = static_cast<double>(slow) / static_cast<double>(normal);
  EXPECT_GT(ratio, 1.5);
  EXPECT_LT(ratio, 2.6);
}

TEST_F(ProgramPlayback, BackupEngineReadsTheSentenceInMillisecondsAndPausesAfterItsEnd) {
  OpenLesson(lesson::MediaRule::LessonAudio);
  const double seconds1 = w->S1, seconds2 = w->S2;
  // The learner releases the mouse on "备用引擎" in the engine panel.
  w->engineChoice.EngineChoicePanel.setVisible(true);
  w->engineChoice.Option3.RaiseMouseUp(platform::ui::kLeftButton, 0, 10, 10);
  ASSERT_TRUE(w->engine.BackupEngine());
  EXPECT_EQ(w->PlayEngine, 1);
  ASSERT_EQ(w->CurrentSenIndex, 1);
  EXPECT_NEAR(w->S1, seconds1 * 1000, 1);
  EXPECT_NEAR(w->S2, seconds2 * 1000, 1);
  WaitForLoaded();

  w->SenReadCount = 1;
  Run([&] { w->repeat.SenPlaySound(); }, 1);
  ExpectStartedAtS1();
  ExpectStoppedAfterS2(1);

  w->SenReadCount = 2;
  w->repeat.IntervalMenuPick(2, 0);
  Run([&] { w->repeat.SenPlaySound(); }, 2);
  EXPECT_EQ(PassesSeen(), 2);
  ExpectStoppedAfterS2(2);
}

// A stall that none of the engine's restarts mends (the backend's player is
// paused again each time it plays): after the last restart the reading
// stops and the learner is told, instead of "playing" in silence for ever.
TEST_F(ProgramPlayback, BackupEngineStalledPastItsLastRestartStopsTheReadingAndTellsTheLearner) {
  OpenLesson(lesson::MediaRule::LessonAudio);
  w->engineChoice.EngineChoicePanel.setVisible(true);
  w->engineChoice.Option3.RaiseMouseUp(platform::ui::kLeftButton, 0, 10, 10);
  ASSERT_TRUE(w->engine.BackupEngine());
  WaitForLoaded();
  auto* mci = dynamic_cast<qtmedia::QtMci*>(w->engine.MMControl2());
  ASSERT_NE(mci, nullptr);
  QMediaPlayer* backend = mci->BackendPlayer();
  QObject::connect(backend, &QMediaPlayer::playbackStateChanged, backend, [backend](QMediaPlayer::PlaybackState s) {
    if (s == QMediaPlayer::PlayingState) backend->pause();
  }, Qt::QueuedConnection);

  w->SenReadCount = 2;
  w->repeat.SenPlaySound();
  ASSERT_TRUE(WaitFor([&] { return !messages.empty(); }, kNeverEndsMs))
      << "the stalled reading never ended; restarts: " << mci->StallRestarts();
  EXPECT_EQ(mci->StallRestarts(), 3);
  EXPECT_EQ(messages, std::vector<std::string>{
                          "备用发音引擎无法继续播放，朗读已停止。您可以再试一次，或在“选择发音引擎”中改用默认引擎。"});
  EXPECT_FALSE(Playing());
  EXPECT_EQ(w->engine.MMControl2()->Mode(), platform::media::MciMode::Stopped);
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
  EXPECT_EQ(w->reading.ABReadCommand.ForeColor(), playback::kStoppedMark);
  // Nothing reads on by itself afterwards.
  const double stood = Position();
  Pump(1500);
  EXPECT_EQ(w->CurrentReadCount, 0);
  EXPECT_EQ(Position(), stood);
  EXPECT_FALSE(w->repeat.Timer3.Enabled());
  EXPECT_EQ(messages.size(), 1u);
  messages.clear();
}

// The lesson's media file is cut a third of the way into a sentence while
// the lesson is open (a file on a disk that filled, a copy broken off): the
// reading ends where the file does, well before the sentence's end. It is
// not counted as heard, nothing reads it again, and the learner is told, as
// for any play the engine gives up. The sentence lies in the media's second
// half, past what the engine read of the file when it opened it.
TEST_F(ProgramPlayback, BackupEngineReadingCutShortByItsFileIsToldAndNotCounted) {
  OpenLesson(lesson::MediaRule::LessonAudio);
  w->engineChoice.EngineChoicePanel.setVisible(true);
  w->engineChoice.Option3.RaiseMouseUp(platform::ui::kLeftButton, 0, 10, 10);
  ASSERT_TRUE(w->engine.BackupEngine());
  WaitForLoaded();
  const double length = w->engine.MMControl2()->Length();
  while (w->S1 < length / 2 && w->CurrentSenIndex < w->AllSenCount) {
    ++w->CurrentSenIndex;
    w->lessons.ShowSentence();
  }
  ASSERT_GE(w->S1, length / 2) << "a sentence in the media's second half";
  ASSERT_GT(length, w->S2 + 1000) << "the media goes on past the sentence";
  const std::filesystem::path media = platform::sys::ResolvePath(w->MediaFile);
  const std::string whole = platform::sys::ReadFileBytes(w->MediaFile);
  // The suite's other tests read the same library.
  struct PutBack {
    const platform::Str& file;
    const std::string& bytes;
    ~PutBack() { platform::sys::WriteFileAtomic(file, bytes); }
  } putBack{w->MediaFile, whole};
  const double cutAt = w->S1 + (w->S2 - w->S1) / 3;
  std::filesystem::resize_file(media, static_cast<std::uintmax_t>(static_cast<double>(whole.size()) * cutAt / length));

  w->SenReadCount = 2;
  w->repeat.IntervalMenuPick(2, 0);  // "无间隔": a repeat would follow at once
  w->repeat.SenPlayCommand_Click();
  ASSERT_TRUE(WaitFor([&] { return !messages.empty(); }, kNeverEndsMs))
      << "the reading was not told as cut short; readings counted: " << w->CurrentReadCount;
  EXPECT_EQ(messages, std::vector<std::string>{
                          "备用发音引擎无法继续播放，朗读已停止。您可以再试一次，或在“选择发音引擎”中改用默认引擎。"});
  EXPECT_EQ(w->CurrentReadCount, 0);
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
  EXPECT_FALSE(Playing());
  EXPECT_LT(Position(), w->S2) << "the reading stands where its sound stopped";
  Pump(500);
  EXPECT_EQ(w->CurrentReadCount, 0);
  EXPECT_FALSE(w->repeat.Timer3.Enabled());
  EXPECT_EQ(messages.size(), 1u);
  messages.clear();
}

TEST_F(ProgramPlayback, VideoLessonShowsItsPictureInTheVoiceForm) {
  OpenLesson(lesson::MediaRule::LessonVideo);
  ASSERT_FALSE(w->engine.BackupEngine());
  EXPECT_GT(Main().Duration(), 0);
  EXPECT_GE(Main().Duration(), w->S2);
  QWidget* voiceForm = host->widgetOf(w->VoiceForm);
  ASSERT_NE(voiceForm, nullptr) << "the VoiceForm has a widget";
  // The picture goes into a native child window of the VoiceForm's widget.
  bool native = false;
  for (QWidget* child : voiceForm->findChildren<QWidget*>())
    native = native || child->testAttribute(Qt::WA_NativeWindow);
  EXPECT_TRUE(native) << "the main player draws into a native window of the VoiceForm";

  w->SenReadCount = 1;
  Run([&] { w->repeat.SenPlaySound(); }, 1);
  ExpectStoppedAfterS2(1);
}


// A word of the sample library, clicked: its own recording is heard on the
// word player of either engine (engine 2 through the PulseAudio null sink).
// The phonetic chart's symbols play on the same player.
TEST_F(ProgramPlayback, AWordSoundAndAChartSymbolReallyPlayOnEitherEngine) {
  OpenLesson(lesson::MediaRule::LessonAudio);
  for (bool backup : {false, true}) {
    SCOPED_TRACE(backup ? "engine 2" : "engine 1");
    if (backup) {
      w->engineChoice.EngineChoicePanel.setVisible(true);
      w->engineChoice.Option3.RaiseMouseUp(platform::ui::kLeftButton, 0, 10, 10);
      ASSERT_TRUE(w->engine.BackupEngine());
      WaitForLoaded();
    }
    auto heard = [&] {
      if (backup) return w->engine.MMControl3() && w->engine.MMControl3()->Position() > 0;
      return w->engine.WordPlayer() && w->engine.WordPlayer()->CurrentPosition() > 0;
    };
    w->words.card.WordEnglishTextLabel.setCaption(u"garden");
    w->engine.WordSoundOpen();
    EXPECT_TRUE(WaitFor(heard, 5000)) << "the word's sound never played" << Heard();
    w->engine.WordSoundStop();
    Pump(100);
    w->words.Form19.Image1_Click(36);  // æ
    EXPECT_TRUE(WaitFor(heard, 5000)) << "the symbol's sound never played" << Heard();
    w->engine.WordSoundStop();
  }
}

}  // namespace
}  // namespace programtest
