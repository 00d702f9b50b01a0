#include "qtmedia/qt_capture.h"

#include <algorithm>
#include <new>
#include <utility>

#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>

#include "platform/error.h"
#include "platform/system/files.h"
#include "qtmedia/kept_outputs.h"

namespace qtmedia {

std::optional<QAudioFormat::SampleFormat> QtSampleFormat(SampleKind kind) {
  switch (kind) {
    case SampleKind::U8: return QAudioFormat::UInt8;
    case SampleKind::S16: return QAudioFormat::Int16;
    case SampleKind::S32: return QAudioFormat::Int32;
    case SampleKind::F32: return QAudioFormat::Float;
    case SampleKind::S24: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<SampleKind> KindOf(QAudioFormat::SampleFormat format) {
  switch (format) {
    case QAudioFormat::UInt8: return SampleKind::U8;
    case QAudioFormat::Int16: return SampleKind::S16;
    case QAudioFormat::Int32: return SampleKind::S32;
    case QAudioFormat::Float: return SampleKind::F32;
    default: return std::nullopt;
  }
}

QAudioFormat ToQt(const PcmSpec& layout) {
  QAudioFormat f;
  f.setSampleRate(layout.rate);
  f.setChannelCount(layout.channels);
  f.setSampleFormat(QtSampleFormat(layout.kind).value_or(QAudioFormat::Int16));
  return f;
}

std::optional<PcmSpec> DeviceSpecFor(const QAudioDevice& device, const PcmSpec& wanted) {
  if (device.isNull()) return std::nullopt;
  if (QtSampleFormat(wanted.kind) && device.isFormatSupported(ToQt(wanted))) return wanted;
  const QAudioFormat preferred = device.preferredFormat();
  const auto kind = KindOf(preferred.sampleFormat());
  if (!preferred.isValid() || !kind) return std::nullopt;
  return PcmSpec{*kind, preferred.channelCount(), preferred.sampleRate()};
}

QtCapture::QtCapture() : context_(std::make_unique<QObject>()) {}

QtCapture::~QtCapture() {
  // No callbacks from here on: the context takes its connections and any
  // queued PlaybackEnded with it.
  context_.reset();
  if (source_) source_->stop();
  // Given back, not deleted (kept_outputs.h).
  ReturnOutput(sink_);
}

bool QtCapture::Open() {
  if (QMediaDevices::defaultAudioInput().isNull()) return false;
  Close();
  open_ = true;
  return true;
}

void QtCapture::Close() {
  Stop();
  open_ = false;
  lost_ = false;
  // Given back, not only emptied: a long recording's memory goes with it.
  std::string().swap(pcm_);
  positionMs_ = 0;
}

bool QtCapture::SetFormat(int bitsPerSample, int samplesPerSec, int channels) {
  if (!platform::media::TakesFormat({BitsPerSample(), SamplesPerSec(), Channels()},
                                    {bitsPerSample, samplesPerSec, channels},
                                    state_ == State::Recording || !pcm_.empty()))
    return false;
  spec_ = PcmSpec{*KindForBits(bitsPerSample), channels, samplesPerSec};
  return true;
}

bool QtCapture::Record() {
  if (!open_) return false;
  if (state_ == State::Recording) return true;
  if (state_ == State::Playing) StopPlaying(false);

  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  const auto deviceSpec = forcedDeviceSpec_ ? forcedDeviceSpec_ : DeviceSpecFor(device, spec_);
  if (!deviceSpec) return false;
  deviceSpec_ = *deviceSpec;
  converting_ = !(deviceSpec_ == spec_);
  raw_.clear();
  lost_ = false;

  source_ = std::make_unique<QAudioSource>(device, ToQt(deviceSpec_));
  input_ = source_->start();
  if (!input_ || source_->error() != QAudio::NoError) {
    source_.reset();
    input_ = nullptr;
    return false;
  }
  QObject::connect(input_, &QIODevice::readyRead, context_.get(), [this] { Drain(); });
  state_ = State::Recording;
  return true;
}

void QtCapture::Drain() {
  if (!input_) return;
  const QByteArray data = input_->readAll();
  // The input is read on all the same, or it would pile up in the source.
  if (lost_) return;
  const auto size = static_cast<std::size_t>(data.size());
  if (static_cast<std::int64_t>(pcm_.size() + raw_.size() + size) > maxBytes_) return Lose();
  try {
    (converting_ ? raw_ : pcm_).append(data.constData(), size);
  } catch (const std::bad_alloc&) {
    Lose();
  }
}

void QtCapture::Lose() {
  lost_ = true;
  std::string().swap(pcm_);
  std::string().swap(raw_);
}

void QtCapture::StopRecording() {
  Drain();
  QObject::disconnect(input_, nullptr, context_.get(), nullptr);
  source_->stop();  // deletes input_
  input_ = nullptr;
  source_.reset();
  if (converting_ && !lost_) {
    try {
      pcm_ += ConvertPcm(raw_, deviceSpec_, spec_);
    } catch (const std::bad_alloc&) {
      Lose();
    }
    std::string().swap(raw_);
    if (static_cast<std::int64_t>(pcm_.size()) > maxBytes_) Lose();
  }
  // Recordings append whole frames; a device that handed over half a frame
  // must not shift every later sample.
  pcm_.resize(pcm_.size() - pcm_.size() % spec_.BytesPerFrame());
  state_ = State::Stopped;
  positionMs_ = LengthMs();
}

void QtCapture::StopPlaying(bool reachedEnd) {
  const std::int32_t at = reachedEnd ? LengthMs() : PositionMs();
  if (sink_ != nullptr) {
    // At the end, all of it is handed over but its last part not yet heard:
    // the output plays it out. Stopped before it, the sound is cut; the
    // Stopped state change that brings is not ours to handle any more.
    if (reachedEnd) {
      LetPlayOut(std::exchange(sink_, nullptr), std::move(feed_));
    } else {
      ReturnOutput(std::exchange(sink_, nullptr));
      feed_.reset();
    }
  }
  state_ = State::Stopped;
  positionMs_ = at;
  if (reachedEnd) {
    QMetaObject::invokeMethod(
        context_.get(), [this] { if (PlaybackEnded) PlaybackEnded(); }, Qt::QueuedConnection);
  }
}

void QtCapture::Stop() {
  if (state_ == State::Recording) StopRecording();
  if (state_ == State::Playing) StopPlaying(false);
}

bool QtCapture::Play(std::int32_t fromMs) {
  if (!open_ || fromMs < 0) return false;
  Stop();
  if (fromMs >= LengthMs()) {
    StopPlaying(true);
    return true;
  }

  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  const auto deviceSpec = DeviceSpecFor(device, spec_);
  if (!deviceSpec) return false;
  const auto from = static_cast<std::size_t>(MsToBytes(fromMs, spec_));
  std::string data = ConvertPcm(std::string_view(pcm_).substr(from), spec_, *deviceSpec);

  // Borrowed from the outputs the process keeps, never deleted: the sound
  // server's thread may answer for an output after it was stopped.
  QAudioSink* sink = LendOutput(device, ToQt(*deviceSpec), context_.get());
  auto buffer = std::make_unique<QBuffer>();
  buffer->setData(QByteArray(data.data(), static_cast<qsizetype>(data.size())));
  buffer->open(QIODevice::ReadOnly);
  QObject::connect(sink, &QAudioSink::stateChanged, context_.get(), [this](QAudio::State s) {
    if (sink_ == nullptr) return;  // not started yet, or stopped
    // Idle with all of the recording handed over: the sound is out. Idle
    // with some still to come is the output starved a moment (a busy
    // machine), or the late news of a sound it played before: it plays on.
    // Stopped with an error: the device went away. Either end is the end.
    if ((s == QAudio::IdleState && feed_->atEnd()) ||
        (s == QAudio::StoppedState && sink_->error() != QAudio::NoError)) {
      StopPlaying(true);
    }
  });
  sink->start(buffer.get());
  if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
    ReturnOutput(sink);
    return false;
  }
  sink_ = sink;
  feed_ = std::move(buffer);
  playFromMs_ = fromMs;
  state_ = State::Playing;
  return true;
}

std::int64_t QtCapture::RecordedBytes() const {
  std::int64_t bytes = static_cast<std::int64_t>(pcm_.size());
  if (state_ == State::Recording && converting_) {
    const std::int64_t frames = static_cast<std::int64_t>(raw_.size()) / deviceSpec_.BytesPerFrame();
    bytes += frames * spec_.rate / deviceSpec_.rate * spec_.BytesPerFrame();
  }
  return bytes;
}

std::int32_t QtCapture::PositionMs() const {
  switch (state_) {
    case State::Recording: return LengthMs();
    case State::Playing: {
      const std::int64_t played = sink_ ? sink_->processedUSecs() / 1000 : 0;
      return static_cast<std::int32_t>(std::min<std::int64_t>(LengthMs(), playFromMs_ + played));
    }
    case State::Stopped: break;
  }
  return positionMs_;
}

std::int32_t QtCapture::LengthMs() const {
  return static_cast<std::int32_t>(BytesToMs(RecordedBytes(), spec_));
}

std::int64_t QtCapture::LengthBytes() const { return RecordedBytes(); }

platform::Str QtCapture::ModeWord() const {
  if (!open_) return u"not ready";
  switch (state_) {
    case State::Recording: return u"recording";
    case State::Playing: return u"playing";
    case State::Stopped: break;
  }
  return u"stopped";
}

bool QtCapture::Save(const platform::Str& path) {
  if (state_ == State::Recording) Drain();
  if (lost_) return false;
  std::string pcm = pcm_;
  if (state_ == State::Recording && converting_) pcm += ConvertPcm(raw_, deviceSpec_, spec_);
  try {
    platform::sys::WriteFileAtomic(path, BuildWav(spec_, pcm));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qtmedia
