#include "qtmedia/qt_sounds.h"

#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QMediaDevices>
#include <QObject>

#include "platform/system/files.h"
#include "qtmedia/qt_capture.h"
#include "qtmedia/wav.h"

namespace qtmedia {

QtSounds::QtSounds() : context_(std::make_unique<QObject>()) {}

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

bool QtSounds::IsPlaying() const { return sink_ && sink_->state() == QAudio::ActiveState; }

int QtSounds::ActiveVoices() const {
  int n = 0;
  for (const QAudioSink* sink : context_->findChildren<QAudioSink*>()) n += sink->state() == QAudio::ActiveState;
  return n;
}

void QtSounds::Cut() {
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
    bytes = platform::sys::ReadFileBytes(path);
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
    // Idle: the buffer ran dry, the sound is out.
    if (sink == sink_.data() && (s == QAudio::IdleState || s == QAudio::StoppedState)) Cut();
  });
  sink->start(buffer);
  if (sink->state() == QAudio::StoppedState) {
    delete sink;
    return;
  }
  sink_ = sink;
  current_ = path;
}

}  // namespace qtmedia
