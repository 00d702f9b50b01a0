#include "qtmedia/qt_mci.h"

#include <algorithm>
#include <limits>

#include <QAudioDecoder>
#include <QAudioOutput>
#include <QAudioDevice>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>
#include <QWidget>

#include "platform/host.h"
#include "platform/system/files.h"
#include "qtmedia/media_source.h"
#include "qtmedia/mono_lift.h"
#include "qtmedia/qt_capture.h"
#include "qtmedia/video_fit.h"

namespace qtmedia {

using platform::Str;
using platform::media::MciMode;
using platform::media::MciNotify;
namespace mcierr = platform::media::mcierr;

namespace {

// How long "open" waits for the backend to accept or refuse a file. A local
// file answers in tens of milliseconds; a file on a stalled network share
// must not freeze the program.
constexpr int kOpenTimeoutMs = 2000;

// How long "open" waits for the first sound of a file the backend took to
// decode. A file of sound gives it in tens of milliseconds; one that holds
// nothing to decode gives nothing at all, not even an error.
constexpr int kFirstSoundTimeoutMs = 1500;

// A playing position is looked at every half second; standing still for four
// looks in a row (two seconds, more than any start of a local file takes) is
// a stall. A play is set going again at most three times.
constexpr int kStallCheckMs = 500;
constexpr int kStallStillChecks = 4;
constexpr int kMaxStallRestarts = 3;

// How often the backend moves the position it reports while playing.
constexpr qint64 kPositionStepMs = 100;

// An end of the media this far or further before its length came early.
constexpr qint64 kEarlyEndMs = 1000;

// How long the sound of a paused play goes on: the backend stops feeding
// the sound output at a pause, but the output still plays what it was given
// (up to a tenth of a second) and counts it into the position of the next
// play. A play that came sooner would have its position run that far ahead
// of its sound, and be stopped that much short of its end.
constexpr qint64 kSoundRunsOnMs = 150;

Str Lowered(const Str& text) {
  Str out;
  for (char16_t c : text) {
    if (c == u' ' || c == u'\t') continue;
    out.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c);
  }
  return out;
}

std::int32_t ToInt32(qint64 v) {
  return static_cast<std::int32_t>(std::clamp<qint64>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

// Whether the first sound of the file at `path` decodes, read through a file
// object of its own in the form the backend is given it. Where the backend
// has no decoder there is nothing to judge by, and the file is taken at its
// word.
bool FirstSoundDecodes(const QString& path, bool spreadsMono) {
  QFile file(path);  // outlives the decoder that reads it
  if (!file.open(QIODevice::ReadOnly)) return false;
  const BackendSource source = SourceFor(&file, path, spreadsMono);
  QAudioDecoder decoder;
  if (!decoder.isSupported()) return true;
  decoder.setSourceDevice(source.view ? source.view.get() : &file);
  bool sound = false, answered = false;
  QEventLoop loop;
  const auto answer = [&](bool decoded) {
    sound = sound || decoded;
    answered = true;
    loop.quit();
  };
  QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] { answer(true); });
  QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop, [&] { answer(false); });
  QObject::connect(&decoder, &QAudioDecoder::finished, &loop, [&] { answer(false); });
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  decoder.start();
  if (!answered) {
    timeout.start(kFirstSoundTimeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  decoder.stop();
  return sound;
}

}  // namespace

QtMci::QtMci(WidgetResolver resolver)
    : resolver_(std::move(resolver)),
      stall_(kStallStillChecks),
      context_(std::make_unique<QObject>()),
      audio_(std::make_unique<QAudioOutput>()),
      player_(std::make_unique<QMediaPlayer>()),
      stallTimer_(std::make_unique<QTimer>()),
      startTimer_(std::make_unique<QTimer>()) {
  player_->setAudioOutput(audio_.get());
  stallTimer_->setInterval(kStallCheckMs);
  startTimer_->setSingleShot(true);
  QObject::connect(startTimer_.get(), &QTimer::timeout, context_.get(), [this] { StartPlayer(); });
  QObject::connect(stallTimer_.get(), &QTimer::timeout, context_.get(), [this] { CheckStall(); });
  QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, context_.get(),
                   [this](QMediaPlayer::MediaStatus s) { OnMediaStatus(static_cast<int>(s)); });
  QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, context_.get(), [this] { OnPlayerError(); });
}

QtMci::~QtMci() {
  // No signal or queued Done may reach a half-destroyed device.
  context_.reset();
  stallTimer_.reset();
  startTimer_.reset();
  videoFitter_.reset();
  player_->stop();
  player_->setVideoOutput(static_cast<QObject*>(nullptr));
  player_.reset();
  delete video_.data();
}

bool QtMci::IsWave() const { return Lowered(deviceType_) == u"waveaudio"; }

void QtMci::Command(const Str& command) {
  error_ = 0;
  const Str c = Lowered(command);
  if (c == u"open") {
    Open();
  } else if (c == u"close") {
    Close();
  } else if (c == u"play") {
    Play();
  } else if (c == u"pause") {
    Halt(MciMode::Paused);
  } else if (c == u"stop") {
    Halt(MciMode::Stopped);
  } else if (c == u"seek") {
    Seek();
  } else if (c == u"record") {
    Record();
  } else if (c == u"save") {
    if (!open_ || !capture_ || !IsWave()) return Fail(mcierr::UnsupportedFunction);
    if (!capture_->Save(fileName_)) Fail(mcierr::FileNotSaved);
  } else {
    Fail(mcierr::UnrecognizedCommand);
  }
}

void QtMci::Fail(int code) { error_ = code; }

void QtMci::Post(MciNotify code) {
  QMetaObject::invokeMethod(
      context_.get(), [this, code] { if (Done) platform::RunMediaHandler("Done", [&] { Done(code); }); },
      Qt::QueuedConnection);
}

void QtMci::Finish(MciNotify code) {
  if (!notifyPending_) return;
  notifyPending_ = false;
  Post(code);
}

void QtMci::Open() {
  if (open_) Close();
  if (IsWave()) {
    if (!capture_) {
      capture_ = std::make_unique<QtCapture>();
      capture_->PlaybackEnded = [this] {
        mode_ = MciMode::Stopped;
        Finish(MciNotify::Successful);
      };
    }
    if (!capture_->Open()) return Fail(mcierr::WaveInputsUnsuitable);
    open_ = true;
    mode_ = MciMode::Stopped;
    return;
  }

  if (fileName_.empty() || !platform::sys::FileExists(fileName_)) return Fail(mcierr::FileNotFound);
  const QString path = QString::fromStdString(platform::sys::ResolvePath(fileName_));
  file_ = std::make_unique<QFile>(path);
  if (!file_->open(QIODevice::ReadOnly)) {
    file_.reset();
    return Fail(mcierr::FileNotFound);
  }
  openedSize_ = file_->size();
  // The backend is told what the file holds, in a form it plays at the
  // file's level (media_source.h); a mono file would reach a stereo output
  // 3 dB under its file (mono_lift.h).
  const bool spreadsMono =
      SpreadsMonoAtMinus3Db(static_cast<std::uint32_t>(QMediaDevices::defaultAudioOutput().channelConfiguration()));
  BackendSource source = SourceFor(file_.get(), path, spreadsMono);
  view_ = std::move(source.view);
  AttachAudioOutput();
  // Only an error raised for this file refuses it: the backend keeps the
  // last file's error after its source is gone, and would refuse every file
  // after one it could not read.
  bool refused = false;
  QObject refusal;
  QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, &refusal, [&refused] { refused = true; });
  // The name goes along for the backend to tell the format by.
  player_->setSourceDevice(Source(), QUrl::fromLocalFile(source.name));

  const auto settled = [this, &refused] {
    const auto s = player_->mediaStatus();
    return refused || (s != QMediaPlayer::NoMedia && s != QMediaPlayer::LoadingMedia);
  };
  if (!settled()) {
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &loop, [&] { if (settled()) loop.quit(); });
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    timeout.start(kOpenTimeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }

  // The backends differ in how they refuse a file (GStreamer: InvalidMedia;
  // FFmpeg: an error with the status left at LoadedMedia), so both count.
  const bool failed = refused || player_->mediaStatus() == QMediaPlayer::InvalidMedia;
  if (failed || !settled()) {
    player_->setSource(QUrl());
    view_.reset();
    file_.reset();
    return Fail(failed ? mcierr::InvalidFile : mcierr::DeviceNotReady);
  }
  // Taken is not playable: the FFmpeg backend takes random bytes for an MP3
  // without an error, with no length or one guessed from the bytes, and then
  // plays nothing. A file is media when its length is known and it shows a
  // picture or its first sound decodes.
  const bool media = player_->duration() > 0 && (player_->hasVideo() || FirstSoundDecodes(path, spreadsMono));
  if (!media) {
    player_->setSource(QUrl());
    view_.reset();
    file_.reset();
    return Fail(mcierr::InvalidFile);
  }
  player_->setPlaybackRate(rate_);
  open_ = true;
  mode_ = MciMode::Stopped;
}

void QtMci::Close() {
  Finish(MciNotify::Aborted);
  startTimer_->stop();
  if (capture_) capture_->Close();
  if (player_->source().isValid() || player_->sourceDevice()) {
    player_->stop();
    player_->setSource(QUrl());
  }
  view_.reset();
  file_.reset();
  open_ = false;
  mode_ = MciMode::NotOpen;
  wavePosition_.reset();
  atEnd_ = false;
  cutShortAt_.reset();
}

void QtMci::Play() {
  if (!open_) return Fail(mcierr::DeviceNotReady);
  Finish(MciNotify::Superseded);

  if (IsWave()) {
    const std::int32_t from = from_.value_or(wavePosition_.value_or(capture_->PositionMs()));
    from_.reset();
    wavePosition_.reset();
    notifyPending_ = notify_;
    if (!capture_->Play(from)) {
      notifyPending_ = false;
      return Fail(mcierr::DeviceNotReady);
    }
    mode_ = MciMode::Playing;
    return;
  }

  // A plain play after an end that came early goes on from where the sound
  // stopped, wherever the backend puts its own figure.
  if (!from_ && cutShortAt_ && !FileAsOpened()) {
    // Where the sound stopped the file still ends: nothing is left to play.
    // Set going, the backend may not even tell of the end again, and the
    // learner would wait on silence until the stall watch gives up.
    mode_ = MciMode::Stopped;
    notifyPending_ = notify_;
    return Finish(MciNotify::Failure);
  }
  const std::optional<qint64> from = from_ ? std::optional<qint64>(*from_) : cutShortAt_;
  from_.reset();
  const qint64 start = from.value_or(player_->position());
  if (from) {
    player_->setPosition(*from);
  } else if (player_->mediaStatus() == QMediaPlayer::EndOfMedia) {
    // A plain play at the end plays nothing and is done at once; the backend
    // would start over from 0 instead.
    mode_ = MciMode::Stopped;
    notifyPending_ = notify_;
    return Finish(MciNotify::Successful);
  }
  notifyPending_ = notify_;
  if (!AttachAudioOutput()) {
    // Nothing would sound, and the position would stand still: the play has
    // failed, and says so at once rather than after the stall watch's wait.
    mode_ = MciMode::Stopped;
    return Finish(MciNotify::Failure);
  }
  mode_ = MciMode::Playing;
  playStart_ = start;
  startTimer_->stop();
  const qint64 wait = haltedAt_.isValid() ? kSoundRunsOnMs - haltedAt_.elapsed() : 0;
  if (wait > 0) {
    // The device plays from now on; the backend once the last play's sound
    // has ended.
    startTimer_->start(static_cast<int>(wait));
    return;
  }
  StartPlayer();
}

void QtMci::StartPlayer() {
  player_->play();
  ForgetPositionStep();
  StartPlayClock(playStart_);
  WatchPlay();
}

void QtMci::WatchPlay() {
  stall_.Reset();
  kicks_ = 0;
  stallTimer_->start();
}

void QtMci::CheckStall() {
  // Whatever ended the play (a halt, the end, an error, a close) left the
  // mode other than playing; the watch ends with it.
  if (mode_ != MciMode::Playing || IsWave() || !open_) {
    stallTimer_->stop();
    return;
  }
  const qint64 position = player_->position();
  if (!stall_.Stalled(position)) return;
  // A file cut or changed since it was opened has no more sound to give:
  // no restart mends that, and the backend may not tell of its end.
  const bool fileChanged = !FileAsOpened();
  if (kicks_ >= kMaxStallRestarts || fileChanged) {
    // No restart mended it: the play has failed, as one the backend broke
    // off would have. The device stops where it stands and says so; left
    // "playing", the program would wait on silence for ever.
    stallTimer_->stop();
    if (player_->playbackState() == QMediaPlayer::PlayingState) player_->pause();
    mode_ = MciMode::Stopped;
    if (fileChanged) cutShortAt_ = position;
    Finish(MciNotify::Failure);
    return;
  }
  ++kicks_;
  ++stallRestarts_;
  // Pausing and playing again hands the sound server a fresh start of the
  // stream at the same place; it also mends a player that was left paused
  // while the device believes it plays. On a busy machine a stream of the
  // sound server has been seen to stay stuck through that: from the second
  // restart on the play also gets a new output, and so a new stream.
  player_->pause();
  if (kicks_ > 1) RenewAudioOutput();
  player_->setPosition(position);
  player_->play();
  ForgetPositionStep();
  StartPlayClock(position);
}

bool QtMci::AttachAudioOutput() {
  // The FFmpeg backend writes a file's sound to the output's stream without
  // looking whether it could open one, and crashes where there is no sound
  // output: the media is then opened without an output.
  const bool output = !QMediaDevices::defaultAudioOutput().isNull();
  QAudioOutput* wanted = output ? audio_.get() : nullptr;
  if (player_->audioOutput() != wanted) player_->setAudioOutput(wanted);
  return output;
}

void QtMci::RenewAudioOutput() {
  player_->setAudioOutput(nullptr);
  audio_ = std::make_unique<QAudioOutput>();
  setVolume(volume_);
  player_->setAudioOutput(audio_.get());
}

void QtMci::Halt(MciMode mode) {
  if (!open_) return Fail(mcierr::DeviceNotReady);
  Finish(MciNotify::Aborted);
  if (IsWave()) {
    const bool wasRecording = capture_->ModeWord() == u"recording";
    capture_->Stop();
    mode_ = mode;
    // The recording stays in memory; FileName is written only by "save".
    if (wasRecording && capture_->Lost()) Fail(mcierr::OutOfMemory);
    return;
  }
  startTimer_->stop();
  // Only a playing player is paused: Qt's pause() at the end of the media
  // rewinds to 0, and "stop" must hold the position.
  if (player_->playbackState() == QMediaPlayer::PlayingState) {
    haltedAt_.start();
    // Where the sound stopped is where the position had gone on to, up to a
    // step past the backend's last figure: the backend is told, so that the
    // position read and a plain "play" go on from there.
    const std::int32_t held = Position();
    player_->pause();
    if (held != player_->position()) player_->setPosition(held);
    ForgetPositionStep();
  }
  mode_ = mode;
}

void QtMci::Seek() {
  if (!open_) return Fail(mcierr::DeviceNotReady);
  const std::int32_t to = std::max<std::int32_t>(0, from_.value_or(0));
  from_.reset();
  Finish(MciNotify::Aborted);
  if (IsWave()) {
    capture_->Stop();
    wavePosition_ = std::min(to, capture_->LengthMs());
  } else {
    startTimer_->stop();
    if (player_->playbackState() == QMediaPlayer::PlayingState) {
      haltedAt_.start();
      player_->pause();
    }
    player_->setPosition(to);
    ForgetPositionStep();
  }
  mode_ = MciMode::Stopped;
}

void QtMci::Record() {
  if (!open_) return Fail(mcierr::DeviceNotReady);
  if (!IsWave()) return Fail(mcierr::UnsupportedFunction);
  Finish(MciNotify::Aborted);
  wavePosition_.reset();
  if (!capture_->Record()) return Fail(mcierr::WaveInputsUnsuitable);
  mode_ = MciMode::Recording;
}

void QtMci::OnMediaStatus(int status) {
  if (status != QMediaPlayer::EndOfMedia) return;
  if (mode_ == MciMode::Playing && EndedEarly()) {
    // Counted as read to its end, a sentence cut short would pass as heard.
    // The device stands where the sound stopped (the backend puts its
    // figure at the length), so that a plain "play" meets the same end
    // again rather than the media's.
    mode_ = MciMode::Stopped;
    cutShortAt_ = std::min(PlayedTo(), player_->duration());
    Finish(MciNotify::Failure);
    return;
  }
  // The backend may tell of the early end once more.
  if (cutShortAt_) return;
  atEnd_ = true;
  if (mode_ == MciMode::Playing) {
    mode_ = MciMode::Stopped;
    Finish(MciNotify::Successful);
  }
}

void QtMci::StartPlayClock(qint64 from) {
  playFrom_ = from;
  playClock_.start();
}

qint64 QtMci::PlayedTo() const {
  if (!playClock_.isValid()) return playFrom_;
  return playFrom_ + static_cast<qint64>(static_cast<double>(playClock_.elapsed()) * rate_);
}

bool QtMci::EndedEarly() const {
  const qint64 length = player_->duration();
  if (length <= 0 || length - PlayedTo() < kEarlyEndMs) return false;
  // The backend read the file to its end, and it is the file that was
  // opened: the media ends there, whatever length was estimated for it.
  const bool readWhole = FileAsOpened() && Source()->pos() >= Source()->size();
  return !readWhole;
}

QIODevice* QtMci::Source() const { return view_ ? view_.get() : static_cast<QIODevice*>(file_.get()); }

bool QtMci::FileAsOpened() const {
  return file_ && file_->error() == QFileDevice::NoError && file_->size() == openedSize_;
}

void QtMci::OnPlayerError() {
  if (mode_ == MciMode::Playing) {
    mode_ = MciMode::Stopped;
    Finish(MciNotify::Failure);
  }
}

MciMode QtMci::Mode() const {
  if (!open_) return MciMode::NotOpen;
  if (IsWave() && capture_) {
    const Str word = capture_->ModeWord();
    if (word == u"recording") return MciMode::Recording;
    if (word == u"playing") return MciMode::Playing;
    return mode_ == MciMode::Paused ? MciMode::Paused : MciMode::Stopped;
  }
  return mode_;
}

std::int32_t QtMci::Position() const {
  if (!open_) return 0;
  if (IsWave() && capture_) {
    if (wavePosition_) return *wavePosition_;
    return capture_->PositionMs();
  }
  if (cutShortAt_) return ToInt32(*cutShortAt_);
  // The backend's figure stays at its last step before the end.
  if (atEnd_) return ToInt32(player_->duration());
  const qint64 reported = player_->position();
  if (reported != seenPosition_) {
    seenPosition_ = reported;
    seenAt_.start();
    seenMoving_ = mode_ == MciMode::Playing && player_->playbackState() == QMediaPlayer::PlayingState;
  }
  if (!seenMoving_ || mode_ != MciMode::Playing || player_->playbackState() != QMediaPlayer::PlayingState)
    return ToInt32(reported);
  // On with the clock from the last step, at most one step ahead of it.
  const qint64 ahead = std::min<qint64>(seenAt_.elapsed(), kPositionStepMs);
  qint64 position = reported + static_cast<qint64>(static_cast<double>(ahead) * rate_);
  // The backend's figure counts the sound it has handed to the output,
  // which at the start of a play runs up to a tenth of a second ahead of what
  // is heard: the position goes no further than the time since the backend
  // was set playing.
  if (playClock_.isValid()) position = std::min(position, PlayedTo());
  // Never back while the play goes on.
  position = std::max(position, lastRead_);
  lastRead_ = position;
  const qint64 duration = player_->duration();
  return ToInt32(duration > 0 ? std::min(position, duration) : position);
}

void QtMci::ForgetPositionStep() {
  // Where the play starts from stands still until the backend moves it.
  seenPosition_ = player_->position();
  seenAt_.start();
  seenMoving_ = false;
  playFrom_ = seenPosition_;
  lastRead_ = seenPosition_;
  playClock_.invalidate();
  atEnd_ = false;
  cutShortAt_.reset();
}

std::int32_t QtMci::Length() const {
  if (!open_) return 0;
  if (IsWave() && capture_) return capture_->LengthMs();
  return ToInt32(player_->duration());
}

void QtMci::setRate(double rate) {
  if (!(rate > 0)) return;
  // What was played so far was played at the old rate.
  if (mode_ == MciMode::Playing && playClock_.isValid()) StartPlayClock(PlayedTo());
  rate_ = rate;
  player_->setPlaybackRate(rate);
}

void QtMci::setVolume(int volume) {
  volume_ = std::clamp(volume, 0, 100);
  // The share of the file's amplitude that is heard (50: half, -6 dB), as
  // on engine 1; Qt's output volume is that very factor.
  audio_->setVolume(static_cast<float>(volume_) / 100.0F);
}

void QtMci::setDisplay(platform::ui::Control* window) {
  display_ = window;
  AttachVideo();
}

QVideoWidget* QtMci::VideoWidget() const { return video_.data(); }

void QtMci::AttachVideo() {
  QWidget* host = resolver_ && display_ ? resolver_(display_) : nullptr;
  if (!host) {
    if (videoFitter_) videoFitter_->Detach();
    if (video_) video_->hide();
    return;
  }
  if (!video_) {
    videoFitter_.reset();  // it followed a widget that is gone
    QWindow* drawsIn = nullptr;
    video_ = NewVideoWidget(host, &drawsIn);
    // A display window that goes away takes the widget with it; the player
    // must not draw into it afterwards.
    QObject::connect(video_.data(), &QObject::destroyed, context_.get(),
                     [this] { player_->setVideoOutput(static_cast<QObject*>(nullptr)); });
    player_->setVideoOutput(video_.data());
    videoFitter_ = std::make_unique<VideoFit>(video_.data(), drawsIn);
  } else if (video_->parentWidget() != host) {
    video_->setParent(host);
  }
  video_->show();
  video_->raise();
  // The picture fills its display, cut off where the display's panels end.
  videoFitter_->Attach();
  ShowHeldFrame();
}

void QtMci::ShowHeldFrame() {
  // A play under way draws its own frames.
  if (!open_ || IsWave() || mode_ == MciMode::Playing || !player_->hasVideo()) return;
  // At the end of the media the backend's pause starts over from 0, and a
  // play cut short stands where the sound stopped, not where the backend
  // puts its figure: the picture there stays as it is.
  if (atEnd_ || cutShortAt_ || player_->mediaStatus() == QMediaPlayer::EndOfMedia) return;
  // A paused backend keeps the frame where it stands and draws it into the
  // display the picture moves into. A stopped one, not played since the
  // media opened, has drawn no frame: the display would show what the
  // screen had there until the next play. Paused, it draws the frame at its
  // position, which it keeps.
  if (player_->playbackState() == QMediaPlayer::StoppedState) player_->pause();
}

}  // namespace qtmedia
