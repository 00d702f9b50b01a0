#include "qtmedia/qt_sounds.h"

#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>

#include <cerrno>
#include <cstdio>

#include "platform/error.h"
#include "platform/system/files.h"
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
  // Every stream is stopped, and no news of it can come in, before any is
  // deleted: the sound server's thread may still be reporting a stream that
  // just ran dry, and deleting it under that report crashes.
  // A stream already cut goes the way it was meant to, as a deferred delete.
  sink_ = nullptr;
  for (QAudioSink* sink : context_->findChildren<QAudioSink*>()) {
    QObject::disconnect(sink, nullptr, nullptr, nullptr);
    sink->stop();
    QCoreApplication::sendPostedEvents(sink, QEvent::DeferredDelete);
  }
  context_.reset();
}

namespace {

// A stream sounds while it is fed, and while what it was fed is still on
// its way out (the feed ran dry: idle).
bool Sounding(const QAudioSink* sink) {
  return sink->state() == QAudio::ActiveState || sink->state() == QAudio::IdleState;
}

}  // namespace

bool QtSounds::IsPlaying() const { return sink_ && Sounding(sink_.data()); }

int QtSounds::ActiveVoices() const {
  int n = 0;
  for (const QAudioSink* sink : context_->findChildren<QAudioSink*>()) n += Sounding(sink);
  return n;
}

void QtSounds::Drain() {
  QAudioSink* sink = sink_.data();
  if (sink == nullptr) {
    drain_->stop();
    return;
  }
  // The played time counts what the sound server has played of the stream:
  // once it reaches the sound's length, the whole sound has been heard.
  if (sink->processedUSecs() >= lengthUs_ || drainClock_.nsecsElapsed() / 1000 > lengthUs_ + kDrainSpareUs) Cut();
}

void QtSounds::Cut() {
  drain_->stop();
  if (QAudioSink* sink = sink_.data()) {
    sink_ = nullptr;
    QObject::disconnect(sink, nullptr, context_.get(), nullptr);
    sink->stop();
    sink->deleteLater();  // may be inside its own signal
  }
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
  // Every stream is a child of the context, so ActiveVoices() can see a
  // sound that was meant to be cut and still sounds.
  auto* sink = new QAudioSink(device, ToQt(*deviceSpec), context_.get());
  auto* buffer = new QBuffer(sink);
  buffer->setData(QByteArray(pcm.data(), static_cast<qsizetype>(pcm.size())));
  buffer->open(QIODevice::ReadOnly);
  QObject::connect(sink, &QAudioSink::stateChanged, context_.get(), [this, sink](QAudio::State s) {
    if (sink != sink_.data()) return;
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
  sink->start(buffer);
  if (sink->state() == QAudio::StoppedState) {
    delete sink;
    return;
  }
  sink_ = sink;
  lengthUs_ = ToQt(*deviceSpec).durationForBytes(static_cast<qint32>(pcm.size()));
  current_ = path;
}

}  // namespace qtmedia
