#include "qtmedia/qt_sounds.h"

#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/error.h"
#include "platform/system/files.h"
#include "qtmedia/kept_outputs.h"
#include "qtmedia/qt_capture.h"
#include "qtmedia/wav.h"

namespace qtmedia {

namespace {

// How often a sound handed over whole is looked at until it is heard.
constexpr int kDrainPollMs = 10;
// How long past its own length a sound handed over whole is waited for at
// most: an output whose count of played time never reaches the end (a
// server that went away) does not hold the stream for good.
constexpr qint64 kDrainSpareUs = 500'000;
// The most an interface sound's file may hold. The sounds are clicks and
// notes of a second or less; this is some 20 s of CD sound. A file many
// times that is none of them, and reading it on the window's thread would
// hold every key that sounds it.
constexpr std::int64_t kLargestSound = 4 << 20;

}  // namespace

QtSounds::QtSounds() : context_(std::make_unique<QObject>()) {
  drain_ = new QTimer(context_.get());
  drain_->setInterval(kDrainPollMs);
  QObject::connect(drain_, &QTimer::timeout, context_.get(), [this] { Drain(); });
}

QtSounds::~QtSounds() {
  // The output goes back to be kept, not deleted (kept_outputs.h): the
  // sound server's thread may still be answering for it.
  Cut();
  context_.reset();
}

namespace {

// A stream sounds while it is fed, and while what it was fed is still on
// its way out (the feed ran dry: idle).
bool Sounding(const QAudioSink* sink) {
  return sink->state() == QAudio::ActiveState || sink->state() == QAudio::IdleState;
}

}  // namespace

bool QtSounds::IsPlaying() const { return sink_ != nullptr && Sounding(sink_); }

int QtSounds::ActiveVoices() const { return SoundingOutputs(context_.get()); }

void QtSounds::Drain() {
  if (sink_ == nullptr) {
    drain_->stop();
    return;
  }
  // The played time counts what the sound server has played of the stream:
  // once it reaches the sound's length, the whole sound has been heard.
  // The count runs on by the wall clock between the server's reports, and a
  // busy machine's server plays behind it: the stream is left to play out
  // what it holds, and stopped only when its output is lent again.
  if (sink_->processedUSecs() >= lengthUs_ || drainClock_.nsecsElapsed() / 1000 > lengthUs_ + kDrainSpareUs) {
    drain_->stop();
    LetPlayOut(std::exchange(sink_, nullptr), std::move(feed_));
  }
}

void QtSounds::Cut() {
  drain_->stop();
  if (sink_ == nullptr) return;
  ReturnOutput(std::exchange(sink_, nullptr));
  feed_.reset();
}

void QtSounds::Stop() { Cut(); }

void QtSounds::Play(const platform::Str& path) {
  // Everything that can fail is tried before the sound that plays is cut.
  std::string bytes;
  try {
    if (!platform::sys::FileExists(path)) return;
    bytes = platform::sys::ReadFileBytes(path, kLargestSound);
  } catch (const platform::RuntimeError& e) {
    // Too large is said once a file, for whoever looks into why a sound
    // stays silent; the learner hears nothing either way.
    if (e.systemError() == EFBIG && toldTooLarge_.insert(path).second) {
      std::fprintf(stderr, "tawei: interface sound not played: %s\n", e.what());
      std::fflush(stderr);
    }
    return;
  } catch (const std::exception&) {
    return;
  }
  const auto wav = ParseWav(bytes);
  if (!wav || wav->pcm.empty()) return;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  const auto deviceSpec = DeviceSpecFor(device, wav->layout);
  if (!deviceSpec) return;
  const std::string pcm = ConvertPcm(wav->pcm, wav->layout, *deviceSpec);

  Cut();
  // Lent to the context, so ActiveVoices() can see a sound that was meant to
  // be cut and still sounds.
  QAudioSink* sink = LendOutput(device, ToQt(*deviceSpec), context_.get());
  auto buffer = std::make_unique<QBuffer>();
  buffer->setData(QByteArray(pcm.data(), static_cast<qsizetype>(pcm.size())));
  buffer->open(QIODevice::ReadOnly);
  // A kept output may still bring news of its last sound after this one has
  // started (that it ran dry, answered late on the server's thread): it
  // only starts early the look at how much of this one has been heard.
  QObject::connect(sink, &QAudioSink::stateChanged, context_.get(), [this](QAudio::State s) {
    if (sink_ == nullptr) return;  // not started yet, or cut
    // Stopped: the output failed, nothing more comes of it.
    if (s == QAudio::StoppedState) Cut();
    // Idle: the buffer ran dry, the whole sound is handed over; but the
    // sound server may not have played it yet (a 20 ms click often not a
    // word of it), and stopping the stream now would throw it away. It is
    // stopped once it has been played out.
    if (s == QAudio::IdleState && !drain_->isActive()) {
      drainClock_.start();
      drain_->start();
    }
  });
  sink->start(buffer.get());
  if (sink->state() == QAudio::StoppedState) {
    ReturnOutput(sink);
    return;
  }
  sink_ = sink;
  feed_ = std::move(buffer);
  lengthUs_ = ToQt(*deviceSpec).durationForBytes(static_cast<qint32>(pcm.size()));
  current_ = path;
}

}  // namespace qtmedia
