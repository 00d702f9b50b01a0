#include "mpv/mpv_player.h"

#include <mpv/client.h>

#include "mpv/deferred_player.h"
#include "mpv/media_url.h"
#include "mpv/mpv_api.h"
#include "mpv/sound_lag.h"
#include "mpv/sound_wait.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include "mpv/video_surface.h"
#include "platform/host.h"

namespace mpvhost {

namespace {

using platform::Str;
using platform::media::MediaError;
using platform::media::PlayState;
using Clock = std::chrono::steady_clock;

// Reply ids of the observed properties.
enum : std::uint64_t { kTimePos = 1, kAudioPts, kPause, kEofReached, kDuration };

std::string EnvOr(const std::string& given, const char* name) {
  if (!given.empty()) return given;
  const char* env = std::getenv(name);
  return env ? std::string(env) : std::string();
}

class MpvPlayer final : public platform::media::MediaPlayer {
 public:
  explicit MpvPlayer(const MpvOptions& options);
  ~MpvPlayer() override;

  bool Ok() const override { return h_ != nullptr; }
  void setURL(const Str& path) override;
  Str URL() const override { return url_; }
  void setAutoStart(bool v) override { if (h_) autoStart_ = v; }
  bool AutoStart() const override { return autoStart_; }
  void Play() override;
  void Pause() override;
  void Stop() override;
  double CurrentPosition() const override;
  void setCurrentPosition(double seconds) override;
  double Duration() const override { return mediaDuration(); }
  double Rate() const override { return h_ ? rate_ : 0.0; }
  void setRate(double rate) override;
  int Volume() const override { return h_ ? volume_ : 0; }
  void setVolume(int volume) override;
  bool Mute() const override { return mute_; }
  void setMute(bool v) override;
  platform::media::PlayState playState() const override { return state_; }
  MediaError LastError() const override { return h_ ? lastError_ : MediaError::CreateFailed; }
  void setDisplay(platform::ui::Control* window) override { if (h_) video_.setDisplay(window); }
  void setRect(const platform::ui::Rect& twips) override { if (h_) video_.setRect(twips); }
  platform::ui::Rect rect() const override { return video_.rect(); }
  void setVisible(bool v) override { if (h_) video_.setVisible(v); }
  void setPauseAt(double seconds) override;
  double PauseAt() const override { return pauseAt_; }

  // Takes in every pending engine event, then raises what changed.
  void Drain();
  // libmpv's time-pos now; nothing without an engine or a position.
  std::optional<double> enginePosition() const;
  // Where the sound is now, asked of the engine, on the sound's time.
  std::optional<double> soundPosition() const;

 private:
  static void Wakeup(void* self);
  void scheduleDrain();
  void handle(const mpv_event& event);
  void onPropertyChange(std::uint64_t id, const mpv_event_property& prop);
  void onFileLoaded();
  // Raises a pending Error and a changed play state; false when a handler
  // destroyed the player.
  bool announce(const std::weak_ptr<int>& life);
  // Raises PlayStateChange; an error the program's handler lets through is
  // the host's to report, never the engine's event loop's.
  void raiseState(PlayState state);
  PlayState derivedState() const;

  double extrapolated(Clock::time_point now) const;
  // The file's length on the sound's time; 0 while unknown.
  double mediaDuration() const { return duration_ > lag_ ? duration_ - lag_ : 0; }
  // Reads which sound and picture the open file plays, once it has loaded.
  void readTracks();
  // A position the engine reports, while playing.
  void onReportedPosition(double enginePosition);
  void rebase(double position);
  // The engine plays on from basePos_: reads follow the clock from now.
  void startRun();
  void postDrain();
  void seekEngine(double seconds);
  void setPauseFlag(bool paused);
  void resetFileState();
  // The armed end: its timer is set for the moment the position clock
  // passes it, and set again whenever the clock is rebased or the rate
  // changes.
  void scheduleEndPause();
  void clearPauseAt();
  void onEndTimer();
  // Where a reading whose sound stalled short of the armed end stops, once
  // the wait for it is over: just past the end, where a pause on time
  // lands. Nothing while the sound is on its way or has got there.
  std::optional<double> stalledEnd(Clock::time_point now) const;

  void onVideoWindow(std::int64_t window);
  void selectVideo(bool on);

  const MpvApi* api_ = Mpv();  // null: the library is not there
  mpv_handle* h_ = nullptr;
  QObject* receiver_;  // lives on the creating thread; drains run there
  std::atomic<bool> drainPosted_{false};
  std::shared_ptr<int> life_ = std::make_shared<int>(0);

  // Settings the program made.
  Str url_;
  bool autoStart_ = false;
  double rate_ = 1.0;
  int volume_ = 100;
  bool mute_ = false;

  // The open file, as libmpv has reported it.
  std::int64_t entry_ = -1;  // playlist entry of our file; -1 when closed
  bool started_ = false;     // its start seen
  bool loaded_ = false;      // opened and ready
  bool failed_ = false;
  MediaError lastError_ = MediaError::None;
  bool errorPending_ = false;
  double duration_ = 0;       // as the engine counts
  // Where the file's sound is: its own position, from the sound's output
  // rather than the picture's (which the engine reports a frame or so before
  // it is heard), and how far it lies behind its time stamps. Positions the
  // program sees are the sound's: the engine's less the lag.
  bool soundClock_ = false;
  double lag_ = 0;
  double frameSeconds_ = 0;  // of the file's picture; 0 without one
  bool enginePaused_ = true;
  bool eof_ = false;
  bool endAnnounced_ = false;  // MediaEnded raised; Stopped reported since

  // What the program asked for that libmpv has not confirmed yet.
  bool pauseWanted_ = true;   // pause state to apply once the file is loaded
  double pendingSeek_ = -1;   // seek to apply once the file is loaded
  bool seeking_ = false;      // a seek is under way: reads give its target
  bool awaitSeekEvent_ = false;
  double seekTarget_ = 0;
  bool holding_ = false;      // paused by us: the position is known exactly
  bool playPending_ = false;  // Play() sent, the engine has not started yet
  bool stopped_ = false;
  bool played_ = false;

  // The position: the last known value and when, extrapolated while ticking.
  bool ticking_ = false;
  double basePos_ = 0;
  Clock::time_point baseTime_ = Clock::now();
  mutable double lastRead_ = 0;  // reads never go back while a run plays on

  double pauseAt_ = -1;          // the armed end; negative: none
  QTimer* endTimer_ = nullptr;   // made on first use, owned by receiver_
  mutable SoundWait soundWait_;  // for the sound, once the clock is past the end

  PlayState state_ = PlayState::Undefined;
  std::int64_t window_ = 0;  // the X11 window the engine draws into; 0: none

  VideoPlacement video_;  // destroyed after the engine
};

MpvPlayer::MpvPlayer(const MpvOptions& options)
    : receiver_(new QObject), video_(options.resolveWidget) {
  // libmpv parses and prints numbers with the C library and refuses any other
  // numeric locale.
  std::setlocale(LC_NUMERIC, "C");
  if (!api_) return;
  mpv_handle* h = api_->create();
  if (!h) return;
  auto opt = [this, h](const char* name, const std::string& value) {
    if (!value.empty()) api_->set_option_string(h, name, value.c_str());
  };
  // With no output named, the usual sound servers are tried and then a
  // silent output: on a machine without a sound device the engine's own
  // probing reaches drivers that abort the process, and a lesson must still
  // open, seek and time its sentences without sound.
  const std::string ao = EnvOr(options.audioOutput, "TAWEI_MPV_AO");
  opt("ao", ao.empty() ? std::string("pulse,pipewire,alsa,null") : ao);
  // The picture goes only into our own X11 window, so only outputs that draw
  // into a given X11 window are used: OpenGL through EGL on X11, else plain
  // X11 images for a display without any OpenGL. A software renderer is
  // accepted, or a machine without a GPU shows no picture. Left to probe by
  // itself, the engine refuses a software renderer and goes on to contexts
  // that fail (the Vulkan display context, GLX when refused), and their
  // clean-up closes descriptor 0, which they never opened: the next X11
  // connection then lands on descriptor 0, is closed under its owner by the
  // next failure, and the program dies.
  const std::string vo = EnvOr(options.videoOutput, "TAWEI_MPV_VO");
  opt("vo", vo.empty() ? std::string("gpu,x11") : vo);
  opt("gpu-api", "opengl");
  opt("gpu-context", "x11egl");
  opt("gpu-sw", "yes");
  opt("idle", "yes");              // the engine lives on with no file open
  opt("keep-open", "yes");         // stop at the end, paused, position readable
  opt("hr-seek", "yes");           // sentence starts are exact, not key frames
  // From a little before the target: a frame of MP3 needs the bytes of the
  // frames before it, and without them the first tens of milliseconds after
  // the target would be silence.
  opt("hr-seek-demuxer-offset", "0.2");
  opt("audio-pitch-correction", "yes");
  opt("pause", "yes");
  opt("volume-max", "100");
  opt("audio-display", "no");      // no picture window for a song's cover art
  opt("sub-auto", "no");
  opt("osd-level", "0");
  opt("force-window", "no");
  opt("vid", "no");                // no picture until a display is attached
  opt("input-default-bindings", "no");
  opt("input-vo-keyboard", "no");  // keys and the mouse belong to the program
  opt("input-cursor", "no");
  opt("cursor-autohide", "no");
  opt("load-scripts", "no");
  // Nor the built-in scripts: each runs a script engine on a thread of its
  // own, and the program shows none of what they offer.
  opt("osc", "no");
  opt("load-stats-overlay", "no");
  opt("load-osd-console", "no");
  opt("load-auto-profiles", "no");
  opt("ytdl", "no");
  opt("terminal", "no");
  if (api_->initialize(h) < 0) {
    api_->terminate_destroy(h);
    return;
  }
  h_ = h;
  api_->observe_property(h_, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
  api_->observe_property(h_, kAudioPts, "audio-pts", MPV_FORMAT_DOUBLE);
  api_->observe_property(h_, kPause, "pause", MPV_FORMAT_FLAG);
  api_->observe_property(h_, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
  api_->observe_property(h_, kDuration, "duration", MPV_FORMAT_DOUBLE);
  api_->set_wakeup_callback(h_, &MpvPlayer::Wakeup, this);
  video_.onWindow = [this](std::int64_t window) { onVideoWindow(window); };
  video_.onMouse = [this](VideoSurface::MouseKind kind, int button, int shift, double x, double y) {
    const auto& handler = kind == VideoSurface::MouseKind::Down ? MouseDown
                          : kind == VideoSurface::MouseKind::Up ? MouseUp
                                                                : MouseMove;
    if (handler) platform::RunMediaHandler("Mouse", [&] { handler(button, shift, x, y); });
  };
}

MpvPlayer::~MpvPlayer() {
  if (endTimer_) endTimer_->stop();
  if (h_) {
    // After this returns no engine thread can call Wakeup any more; a drain
    // already posted finds life_ gone.
    api_->set_wakeup_callback(h_, nullptr, nullptr);
    api_->terminate_destroy(h_);
    h_ = nullptr;
  }
  // We may be inside one of receiver_'s own deliveries (a handler that
  // destroys the player), so it goes once the event loop has moved on.
  if (QCoreApplication::instance()) receiver_->deleteLater();
  else delete receiver_;
}

// Called on an engine thread, under libmpv's lock: only post, never call in.
void MpvPlayer::Wakeup(void* self) {
  static_cast<MpvPlayer*>(self)->postDrain();
}

void MpvPlayer::postDrain() {
  if (!QCoreApplication::instance()) return;  // ProcessEvents() takes over
  if (drainPosted_.exchange(true)) return;
  std::weak_ptr<int> life = life_;
  QMetaObject::invokeMethod(
      receiver_, [this, life] { if (!life.expired()) Drain(); }, Qt::QueuedConnection);
}

// For changes of our own making that libmpv may not report (e.g. Stop while
// already paused at 0): the state is announced between handlers all the same.
void MpvPlayer::scheduleDrain() { postDrain(); }

void MpvPlayer::Drain() {
  drainPosted_ = false;
  if (!h_) return;
  std::weak_ptr<int> life = life_;
  for (;;) {
    mpv_event* event = api_->wait_event(h_, 0);
    if (event->event_id == MPV_EVENT_NONE) break;
    handle(*event);
    if (!announce(life)) return;
  }
  announce(life);
}

void MpvPlayer::handle(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_START_FILE: {
      const auto* start = static_cast<const mpv_event_start_file*>(event.data);
      if (start->playlist_entry_id == entry_) started_ = true;
      break;
    }
    case MPV_EVENT_FILE_LOADED:
      if (started_ && !loaded_ && !failed_) onFileLoaded();
      break;
    case MPV_EVENT_END_FILE: {
      const auto* end = static_cast<const mpv_event_end_file*>(event.data);
      if (end->playlist_entry_id != entry_ || entry_ < 0) break;
      started_ = loaded_ = false;
      ticking_ = false;
      if (end->reason == MPV_END_FILE_REASON_ERROR) {
        failed_ = true;
        lastError_ = MediaError::OpenFailed;
        errorPending_ = true;
        pendingSeek_ = -1;
        rebase(0);
      }
      break;
    }
    case MPV_EVENT_SEEK:
      awaitSeekEvent_ = false;
      break;
    case MPV_EVENT_PLAYBACK_RESTART:
      // A restart that comes before our seek began belongs to an earlier one
      // (or to the opening of the file) and says nothing about the target.
      if (seeking_ && !awaitSeekEvent_) {
        seeking_ = false;
        rebase(seekTarget_);
        ticking_ = false;
        if (loaded_ && !enginePaused_ && !holding_) startRun();
      }
      break;
    case MPV_EVENT_PROPERTY_CHANGE:
      onPropertyChange(event.reply_userdata, *static_cast<const mpv_event_property*>(event.data));
      break;
    default:
      break;
  }
}

void MpvPlayer::onPropertyChange(std::uint64_t id, const mpv_event_property& prop) {
  const bool isDouble = prop.format == MPV_FORMAT_DOUBLE;
  const bool flag = prop.format == MPV_FORMAT_FLAG && *static_cast<const int*>(prop.data) != 0;
  switch (id) {
    case kTimePos:
    case kAudioPts:
      // A file with sound goes by the sound's own position; the position of
      // the picture runs ahead of what is heard.
      if (isDouble && (id == kAudioPts) == soundClock_) onReportedPosition(*static_cast<const double*>(prop.data));
      break;
    case kPause:
      if (prop.format != MPV_FORMAT_FLAG || flag == enginePaused_) break;
      enginePaused_ = flag;
      if (flag) {
        if (ticking_) rebase(std::max(lastRead_, extrapolated(Clock::now())));
        ticking_ = false;
        double end = 0;
        if (eof_ && !holding_ && api_->get_property(h_, "time-pos", MPV_FORMAT_DOUBLE, &end) >= 0) {
          rebase(std::max(0.0, end - lag_));  // played to the end
        }
      } else {
        playPending_ = false;
        if (loaded_ && !seeking_) startRun();  // from where it stood
      }
      break;
    case kEofReached:
      eof_ = loaded_ && flag;
      if (!eof_) endAnnounced_ = false;
      break;
    case kDuration:
      if (isDouble && started_) duration_ = *static_cast<const double*>(prop.data);
      break;
    default:
      break;
  }
}

void MpvPlayer::onReportedPosition(double enginePosition) {
  // While we hold a pause the position is known exactly; while seeking the
  // target stands; older files' news is ignored. Once the engine has read
  // the file to its end it reports the end at once, while the last fraction
  // of a second is still being heard: the clock carries on.
  if (!loaded_ || seeking_ || holding_) return;
  if (eof_ && !enginePaused_) return;
  rebase(std::max(0.0, enginePosition - lag_));
  if (!enginePaused_ && !ticking_) startRun();
  else if (ticking_) scheduleEndPause();  // the clock moved: so does the moment
}

void MpvPlayer::readTracks() {
  soundClock_ = false;
  lag_ = 0;
  double fps = 0;
  frameSeconds_ = api_->get_property(h_, "container-fps", MPV_FORMAT_DOUBLE, &fps) >= 0 && fps > 0 ? 1 / fps : 0;
  mpv_node track{};
  if (api_->get_property(h_, "current-tracks/audio", MPV_FORMAT_NODE, &track) < 0) return;
  if (track.format == MPV_FORMAT_NODE_MAP) {
    soundClock_ = true;
    std::string codec;
    std::int64_t rate = 0;
    for (int i = 0; i < track.u.list->num; ++i) {
      const char* key = track.u.list->keys[i];
      const mpv_node& value = track.u.list->values[i];
      if (std::strcmp(key, "codec") == 0 && value.format == MPV_FORMAT_STRING) codec = value.u.string;
      if (std::strcmp(key, "demux-samplerate") == 0 && value.format == MPV_FORMAT_INT64) rate = value.u.int64;
    }
    lag_ = SoundLagSeconds(codec, rate);
  }
  api_->free_node_contents(&track);
}

void MpvPlayer::onFileLoaded() {
  loaded_ = true;
  readTracks();
  double duration = 0;
  if (api_->get_property(h_, "duration", MPV_FORMAT_DOUBLE, &duration) >= 0) duration_ = duration;
  rebase(0);
  if (pendingSeek_ >= 0) {
    const double target = pendingSeek_;
    pendingSeek_ = -1;
    seekEngine(target);
  }
  if (!pauseWanted_) {
    played_ = true;
    setPauseFlag(false);
  }
  video_.attach();  // the display's widget may exist by now
}

void MpvPlayer::raiseState(PlayState state) {
  if (PlayStateChange) platform::RunMediaHandler("PlayStateChange", [&] { PlayStateChange(static_cast<int>(state)); });
}

bool MpvPlayer::announce(const std::weak_ptr<int>& life) {
  if (errorPending_) {
    errorPending_ = false;
    if (Error) platform::RunMediaHandler("Error", [&] { Error(lastError_); });
    if (life.expired()) return false;
  }
  const PlayState now = derivedState();
  if (now != state_) {
    state_ = now;
    raiseState(now);
    if (life.expired()) return false;
    // The end of the media is announced and the player then reports itself
    // stopped (still at the end), the same two steps as engine 2 and the
    // simulated player; the program's word-repeat and sentence logic wait for
    // either.
    if (now == PlayState::MediaEnded) {
      endAnnounced_ = true;
      state_ = PlayState::Stopped;
      raiseState(state_);
      if (life.expired()) return false;
    }
  }
  return true;
}

PlayState MpvPlayer::derivedState() const {
  if (entry_ < 0 || failed_) return PlayState::Undefined;
  if (!loaded_) return PlayState::Transitioning;
  if (stopped_) return PlayState::Stopped;
  if (holding_) return PlayState::Paused;
  if (!enginePaused_) return PlayState::Playing;
  if (playPending_) return state_;  // no news until the engine has started
  // The engine pauses by itself at the end of the file (it keeps it open).
  if (eof_ && !seeking_) return endAnnounced_ ? PlayState::Stopped : PlayState::MediaEnded;
  return played_ ? PlayState::Paused : PlayState::Ready;
}

double MpvPlayer::extrapolated(Clock::time_point now) const {
  double pos = basePos_;
  if (ticking_) pos += std::chrono::duration<double>(now - baseTime_).count() * rate_;
  if (mediaDuration() > 0) pos = std::min(pos, mediaDuration());
  return pos;
}

void MpvPlayer::rebase(double position) {
  basePos_ = position;
  baseTime_ = Clock::now();
}

void MpvPlayer::startRun() {
  rebase(basePos_);
  lastRead_ = basePos_;
  ticking_ = true;
  scheduleEndPause();
}

void MpvPlayer::setPauseAt(double seconds) {
  if (!h_) return;
  const double target = seconds >= 0 ? seconds : -1;  // NaN clears too
  // The sentence poll arms the same end every tick: the moment stands.
  if (target == pauseAt_ && (target < 0 || (endTimer_ && endTimer_->isActive()))) return;
  if (target != pauseAt_) soundWait_.Reset();
  pauseAt_ = target;
  scheduleEndPause();
}

void MpvPlayer::clearPauseAt() {
  pauseAt_ = -1;
  soundWait_.Reset();
  if (endTimer_) endTimer_->stop();
}

void MpvPlayer::scheduleEndPause() {
  if (endTimer_) endTimer_->stop();
  if (pauseAt_ < 0 || !ticking_ || rate_ <= 0) return;
  if (mediaDuration() > 0 && pauseAt_ >= mediaDuration()) return;  // the media's own end comes first
  if (!endTimer_) {
    if (!QCoreApplication::instance()) return;  // no event loop: the poll stops it
    endTimer_ = new QTimer(receiver_);
    endTimer_->setSingleShot(true);
    endTimer_->setTimerType(Qt::PreciseTimer);
    std::weak_ptr<int> life = life_;
    QObject::connect(endTimer_, &QTimer::timeout, receiver_, [this, life] {
      if (!life.expired()) onEndTimer();
    });
  }
  // Rounded up: the timer may not fire before the clock has passed the end.
  const double pos = std::max(lastRead_, extrapolated(Clock::now()));
  const double ms = std::max(0.0, (pauseAt_ - pos) / rate_ * 1000.0);
  endTimer_->start(static_cast<int>(std::ceil(ms)));
}

void MpvPlayer::onEndTimer() {
  if (pauseAt_ < 0 || !ticking_) return;
  const double now = CurrentPosition();
  if (now <= pauseAt_) {
    // A little early, or the sound is behind the clock: again once it can
    // have got there, or once the wait for it is over.
    const double ms = std::min((pauseAt_ - now) / rate_ * 1000.0, soundWait_.LeftMs(Clock::now()));
    endTimer_->start(static_cast<int>(std::ceil(std::max(1.0, ms))));
    return;
  }
  Pause();
}

std::optional<double> MpvPlayer::soundPosition() const {
  double pos = 0;
  if (api_->get_property(h_, "audio-pts", MPV_FORMAT_DOUBLE, &pos) < 0) return std::nullopt;
  return pos - lag_;
}

std::optional<double> MpvPlayer::enginePosition() const {
  double pos = 0;
  if (!h_ || api_->get_property(h_, "time-pos", MPV_FORMAT_DOUBLE, &pos) < 0) return std::nullopt;
  return pos - lag_;
}

double MpvPlayer::CurrentPosition() const {
  if (!h_ || entry_ < 0 || failed_) return 0;
  if (!loaded_) return pendingSeek_ >= 0 ? pendingSeek_ : 0;
  if (seeking_) return seekTarget_;
  if (!ticking_) return basePos_;
  // The engine reports its position in steps; between steps the clock carries
  // it on. A new report a little behind the clock must not move reads back.
  const Clock::time_point now = Clock::now();
  const double clock = std::max(lastRead_, extrapolated(now));
  // Past the armed end by the clock, the engine is asked where its sound is:
  // a sound held up a moment (an output starved on a busy machine) leaves
  // the clock ahead of it, and the span would be stopped before its end is
  // heard. Reads before the end never passed it, so this goes back nowhere.
  // A stalled output never gets there: after a fixed wait the clock stands.
  // A stalled output never gets there: after a fixed wait the reading is
  // over, at its end, however far the clock ran on through the wait.
  if (pauseAt_ >= 0 && clock > pauseAt_ && soundClock_) {
    if (soundWait_.Waiting(now)) {
      const std::optional<double> heard = soundPosition();
      if (heard && *heard <= pauseAt_) {
        lastRead_ = std::max(lastRead_, *heard);
        return lastRead_;
      }
    } else if (const auto end = stalledEnd(now)) {
      lastRead_ = std::max(lastRead_, *end);
      return lastRead_;
    }
  }
  lastRead_ = clock;
  return lastRead_;
}

std::optional<double> MpvPlayer::stalledEnd(Clock::time_point now) const {
  // A millisecond: the end timer's own rounding, so the program's look for
  // a position past the end sees it.
  constexpr double kJustPast = 0.001;
  if (pauseAt_ < 0 || !soundClock_ || !soundWait_.Over(now)) return std::nullopt;
  const std::optional<double> heard = soundPosition();
  if (heard && *heard > pauseAt_) return std::nullopt;
  return pauseAt_ + kJustPast;
}

void MpvPlayer::resetFileState() {
  clearPauseAt();
  entry_ = -1;
  started_ = loaded_ = failed_ = false;
  lastError_ = MediaError::None;
  errorPending_ = false;
  duration_ = 0;
  soundClock_ = false;
  lag_ = 0;
  frameSeconds_ = 0;
  eof_ = false;
  endAnnounced_ = false;
  pendingSeek_ = -1;
  seeking_ = awaitSeekEvent_ = false;
  holding_ = stopped_ = played_ = playPending_ = false;
  ticking_ = false;
  rebase(0);
}

void MpvPlayer::setURL(const Str& path) {
  if (!h_) return;
  url_ = path;
  resetFileState();
  // Every file opens paused; onFileLoaded applies a pending seek first and
  // then starts, so nothing of the file's beginning is heard before a seek.
  setPauseFlag(true);
  pauseWanted_ = !autoStart_;
  if (path.empty()) {
    const char* stop[] = {"stop", nullptr};
    api_->command(h_, stop);
    scheduleDrain();
    return;
  }
  video_.attach();
  selectVideo(video_.attached());
  const std::string file = FileForUrl(path);
  const char* load[] = {"loadfile", file.c_str(), "replace", nullptr};
  mpv_node result{};
  if (!file.empty() && api_->command_ret(h_, load, &result) >= 0) {
    if (result.format == MPV_FORMAT_NODE_MAP) {
      for (int i = 0; i < result.u.list->num; ++i) {
        if (std::strcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
            result.u.list->values[i].format == MPV_FORMAT_INT64) {
          entry_ = result.u.list->values[i].u.int64;
        }
      }
    }
    api_->free_node_contents(&result);
  }
  if (entry_ < 0) {
    entry_ = 0;
    failed_ = true;
    lastError_ = MediaError::OpenFailed;
    errorPending_ = true;
  }
  scheduleDrain();
}

void MpvPlayer::setPauseFlag(bool paused) {
  int flag = paused ? 1 : 0;
  api_->set_property(h_, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::seekEngine(double seconds) {
  mpv_node args[3];
  args[0].format = MPV_FORMAT_STRING;
  args[0].u.string = const_cast<char*>("seek");
  args[1].format = MPV_FORMAT_DOUBLE;
  // With a picture the sound starts with the first frame of it at or after
  // the target, up to a frame late; from a frame earlier it starts at or
  // before the target, and nothing of the sentence's beginning is lost.
  const double early = window_ != 0 ? frameSeconds_ : 0;
  args[1].u.double_ = std::max(0.0, seconds + lag_ - early);
  args[2].format = MPV_FORMAT_STRING;
  args[2].u.string = const_cast<char*>("absolute+exact");
  mpv_node_list list{3, args, nullptr};
  mpv_node command{};
  command.format = MPV_FORMAT_NODE_ARRAY;
  command.u.list = &list;
  if (api_->command_node(h_, &command, nullptr) < 0) return;
  seeking_ = true;
  awaitSeekEvent_ = true;
  seekTarget_ = seconds;
  ticking_ = false;
  rebase(seconds);
}

void MpvPlayer::Play() {
  if (!h_) return;
  clearPauseAt();
  if (entry_ < 0 || failed_) return;
  stopped_ = false;
  played_ = true;
  holding_ = false;
  if (!loaded_) {
    pauseWanted_ = false;
    scheduleDrain();
    return;
  }
  if (eof_ && enginePaused_ && !seeking_) seekEngine(0);  // played to the end: start again
  if (enginePaused_) playPending_ = true;
  setPauseFlag(false);
  scheduleDrain();
}

void MpvPlayer::Pause() {
  if (!h_) return;
  const std::optional<double> stalledAt = ticking_ ? stalledEnd(Clock::now()) : std::nullopt;
  clearPauseAt();
  if (entry_ < 0 || failed_) return;
  if (!loaded_) {
    pauseWanted_ = true;
    scheduleDrain();
    return;
  }
  setPauseFlag(true);
  playPending_ = false;
  holding_ = true;
  // A sound that stalled short of the end stops at the end all the same,
  // and the engine is put there: a reading that goes on from here goes on
  // from the end, not from where its output stuck.
  if (stalledAt) seekEngine(*stalledAt);
  // Where the sound stopped is where the clock had got to: the engine's own
  // figure is updated only every few tens of milliseconds and, once paused,
  // keeps the last one.
  if (ticking_) rebase(std::max(lastRead_, extrapolated(Clock::now())));
  ticking_ = false;
  scheduleDrain();
}

void MpvPlayer::Stop() {
  if (!h_) return;
  clearPauseAt();
  if (entry_ < 0 || failed_) return;
  stopped_ = true;
  pauseWanted_ = true;
  if (!loaded_) {
    pendingSeek_ = -1;
    scheduleDrain();
    return;
  }
  setPauseFlag(true);
  playPending_ = false;
  holding_ = true;
  seekEngine(0);
  scheduleDrain();
}

void MpvPlayer::setCurrentPosition(double seconds) {
  if (!h_) return;
  clearPauseAt();
  if (entry_ < 0 || failed_) return;
  seconds = std::max(0.0, seconds);
  if (!loaded_) {
    pendingSeek_ = seconds;
    return;
  }
  seekEngine(seconds);
  scheduleDrain();
}

void MpvPlayer::setRate(double rate) {
  if (!h_ || rate <= 0) return;
  // The run so far counts at the old rate.
  if (ticking_) rebase(extrapolated(Clock::now()));
  rate_ = rate;
  api_->set_property(h_, "speed", MPV_FORMAT_DOUBLE, &rate);
  scheduleEndPause();
}

void MpvPlayer::setVolume(int volume) {
  if (!h_) return;
  volume_ = std::clamp(volume, 0, 100);
  // The program's volume is the share of the file's amplitude that is heard
  // (50: half, -6 dB). The engine's volume v gives the share (v/100)^3 (its
  // 50 is an eighth, -18 dB), so it is given the share's cube root.
  double v = 100.0 * std::cbrt(volume_ / 100.0);
  api_->set_property(h_, "volume", MPV_FORMAT_DOUBLE, &v);
}

void MpvPlayer::setMute(bool v) {
  if (!h_) return;
  mute_ = v;
  int flag = v ? 1 : 0;
  api_->set_property(h_, "mute", MPV_FORMAT_FLAG, &flag);
}

// Video is decoded only when there is a window to show it in; otherwise the
// engine would open a window of its own. With a file open, switching the
// track off and on makes the engine take up a new window.
void MpvPlayer::onVideoWindow(std::int64_t window) {
  if (!h_) return;
  if (window) api_->set_property(h_, "wid", MPV_FORMAT_INT64, &window);
  window_ = window;
  if (window && loaded_) selectVideo(false);
  selectVideo(window != 0);
}

// Without a window of ours the track stays off whatever is asked: the engine
// never shows a picture anywhere else.
void MpvPlayer::selectVideo(bool on) { api_->set_property_string(h_, "vid", on && window_ != 0 ? "auto" : "no"); }

}  // namespace

std::unique_ptr<platform::media::MediaPlayer> CreateStartedPlayer(const MpvOptions& options) {
  return std::make_unique<MpvPlayer>(options);
}

std::unique_ptr<platform::media::MediaPlayer> CreateMpvPlayer(const MpvOptions& options) {
  return DeferringStarts() ? CreateDeferredPlayer(options) : CreateStartedPlayer(options);
}

void ProcessEvents(platform::media::MediaPlayer& player) {
  if (auto* mpv = dynamic_cast<MpvPlayer*>(&player)) mpv->Drain();
}

std::optional<double> EnginePosition(const platform::media::MediaPlayer& player) {
  if (const auto* mpv = dynamic_cast<const MpvPlayer*>(RunningPlayer(player))) return mpv->enginePosition();
  return std::nullopt;
}

}  // namespace mpvhost
