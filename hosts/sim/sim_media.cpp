/*
 * Simulated players, command-driven devices and recorders that run on the host's virtual clock,
 * with no audio behind them. Nothing ticks: a position is a stored base plus the clock time passed
 * since that base was taken, so code that changes mode, rate or position must first fold the
 * elapsed time into the base. SimPlayer and SimMci put their ends and notifications into the
 * host's queue through a HostLink and cancel them when playback changes, while SimCapture and
 * SimSounds post nothing and work out their end when asked. The factory lists raw pointers to
 * objects its callers own; an object takes itself off the list when destroyed, or is detached when
 * the host lets go.
 */
#include "sim/sim_media.h"

#include <algorithm>
#include <cmath>

#include "platform/error.h"
#include "platform/media/mci_strings.h"
#include "platform/system/files.h"
#include "sim/sim_host.h"

namespace sim {

namespace media = platform::media;

namespace {

// Whole milliseconds (rounded up) to play `seconds` of media at `rate`.
std::int64_t MsToPlay(double seconds, double rate) {
  if (seconds <= 0 || rate <= 0) return 0;
  // The small subtraction absorbs floating-point noise, so a result a hair above 1500 stays 1500
  // instead of becoming 1501. A true fraction still rounds up: 1 s at rate 3 gives 334.
  return static_cast<std::int64_t>(std::ceil(seconds / rate * 1000.0 - 1e-6));
}

Str LowerAscii(Str s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return s;
}

}  // namespace

// ---- HostLink ------------------------------------------------------------------

std::int64_t HostLink::now() const { return host_ ? host_->now() : frozen_; }

// Returns 0 once detached; cancel() takes 0 to mean that nothing is queued.
std::uint64_t HostLink::post(std::int64_t delayMs, std::function<void()> fn) {
  if (!host_) return 0;
  // Forget the ids that have run, so the list stays short.
  ids_.erase(std::remove_if(ids_.begin(), ids_.end(), [&](std::uint64_t id) { return !host_->scheduled(id); }),
             ids_.end());
  const std::uint64_t id = host_->schedule(delayMs, std::move(fn));
  ids_.push_back(id);
  return id;
}

// Zeroes the caller's id as well, so cancelling twice, or after the event has run and cleared its
// id, does nothing.
void HostLink::cancel(std::uint64_t& id) {
  if (host_ && id) host_->cancel(id);
  id = 0;
}

// The queued functions capture their object's `this`, so the destructors call this before the
// object goes; otherwise the host would later run them on freed memory.
void HostLink::cancelAll() {
  if (host_)
    for (std::uint64_t id : ids_) host_->cancel(id);
  ids_.clear();
}

// The clock is read while host_ is still set. From then on now() returns that frozen time, so
// positions stand still and post() queues nothing.
void HostLink::detach() {
  if (host_) frozen_ = host_->now();
  cancelAll();
  host_ = nullptr;
}

// ---- SimPlayer ------------------------------------------------------------------

SimPlayer::SimPlayer(SimHost* host, bool ok) : link_(host), ok_(ok) {}

SimPlayer::~SimPlayer() {
  link_.cancelAll();
  if (link_.host()) link_.host()->media().forget(this);
}

// The state changes at once but its event waits for the next advance. Each event carries its own
// state, so two quick changes raise two events in order, even though state_ already holds the
// second. Setting the same state again raises nothing.
void SimPlayer::setState(PlayState s) {
  if (s == state_) return;
  state_ = s;
  states_.push_back(s);
  link_.post(0, [this, s] {
    if (PlayStateChange) PlayStateChange(static_cast<int>(s));
  });
}

// The position has to be taken before baseTime_ moves, because CurrentPosition() measures from the
// old baseTime_.
void SimPlayer::rebase() {
  basePos_ = CurrentPosition();
  baseTime_ = link_.now();
}

void SimPlayer::clearPauseAt() {
  pauseAt_ = -1;
  link_.cancel(pauseAtId_);
}

// Arms a one-time pause. Play, Pause, Stop, setURL and setCurrentPosition all clear it, so it must
// be set after them; setRate keeps it and only moves its event.
void SimPlayer::setPauseAt(double seconds) {
  if (!ok_) return;
  clearPauseAt();
  if (seconds >= 0) pauseAt_ = seconds;  // NaN fails the test and clears
  schedulePauseAt();
}

void SimPlayer::schedulePauseAt() {
  link_.cancel(pauseAtId_);
  // An armed end at or past the length is left to the normal end of the file.
  if (state_ != PlayState::Playing || !(pauseAt_ >= 0 && pauseAt_ < length_)) return;
  // The first whole virtual millisecond from now at which the position,
  // computed as CurrentPosition() does, lies past the armed end (now, for an
  // end already passed).
  auto at = [this](std::int64_t ms) { return basePos_ + static_cast<double>(ms) * rate_ / 1000.0; };
  const std::int64_t elapsed = link_.now() - baseTime_;
  // The division gives only a first guess; the two loops then correct its rounding with the same
  // formula CurrentPosition() uses. From base 0 at rate 1, an end of 1.5 s guesses 1500, where the
  // position equals the end but is not past it, so the pause comes at 1501.
  auto ms = std::max(elapsed, static_cast<std::int64_t>(std::floor((pauseAt_ - basePos_) / rate_ * 1000.0)));
  while (ms > elapsed && at(ms - 1) > pauseAt_) --ms;
  while (at(ms) <= pauseAt_) ++ms;
  pauseAtId_ = link_.post(ms - elapsed, [this] {
    pauseAtId_ = 0;
    Pause();
  });
}

// Needs basePos_ to be the position at this moment, since the delay runs from now: 12.5 s of media
// at 2.5 s and rate 2 ends in 5000 ms. When not playing it only cancels what was queued.
void SimPlayer::scheduleEnd() {
  link_.cancel(endId_);
  schedulePauseAt();
  if (state_ != PlayState::Playing) return;
  endId_ = link_.post(MsToPlay(length_ - basePos_, rate_), [this] {
    endId_ = 0;
    basePos_ = length_;
    baseTime_ = link_.now();
    // As the real engine: the end is announced, then the player reports
    // itself stopped, still at the end. Both at the exact moment.
    state_ = PlayState::MediaEnded;
    // Set directly and not through setState(), which would post the event for a later advance
    // instead of raising it here.
    states_.push_back(state_);
    if (PlayStateChange) PlayStateChange(static_cast<int>(PlayState::MediaEnded));
    if (state_ != PlayState::MediaEnded) return;  // a handler played or stopped it
    state_ = PlayState::Stopped;
    states_.push_back(state_);
    if (PlayStateChange) PlayStateChange(static_cast<int>(PlayState::Stopped));
  });
}

void SimPlayer::setURL(const Str& path) {
  if (!ok_) return;
  clearPauseAt();
  link_.cancel(endId_);
  url_ = path;
  basePos_ = 0;
  baseTime_ = link_.now();
  // The length is read once, at loading; changing it on the host later does not affect a file
  // already open.
  const std::optional<double> len = link_.host() ? link_.host()->mediaLength(path) : std::nullopt;
  if (path.empty() || !len) {
    open_ = false;
    length_ = 0;
    error_ = path.empty() ? media::MediaError::None : media::MediaError::OpenFailed;
    // Posted before Error, so a missing file reports the state change first. An empty path unloads
    // without any Error.
    setState(PlayState::Undefined);
    if (!path.empty())
      link_.post(0, [this] {
        if (Error) Error(media::MediaError::OpenFailed);
      });
    return;
  }
  open_ = true;
  length_ = *len;
  error_ = media::MediaError::None;
  if (autoStart_) {
    setState(PlayState::Playing);
    scheduleEnd();
  } else {
    setState(PlayState::Ready);
  }
}

void SimPlayer::Play() {
  if (!ok_) return;
  clearPauseAt();
  if (!open_ || state_ == PlayState::Playing) return;
  if (basePos_ >= length_) basePos_ = 0;  // at the end: from the start again
  baseTime_ = link_.now();
  setState(PlayState::Playing);
  scheduleEnd();
}

// An armed pause is dropped even if the player is not playing.
void SimPlayer::Pause() {
  if (!ok_) return;
  clearPauseAt();
  if (state_ != PlayState::Playing) return;
  // Must come before the state changes: outside Playing, CurrentPosition() returns the old
  // basePos_ and the time played would be lost.
  rebase();
  link_.cancel(endId_);
  setState(PlayState::Paused);
}

void SimPlayer::Stop() {
  if (!ok_) return;
  clearPauseAt();
  if (!open_) return;
  link_.cancel(endId_);
  basePos_ = 0;
  baseTime_ = link_.now();
  setState(PlayState::Stopped);
}

double SimPlayer::CurrentPosition() const {
  if (!ok_ || !open_) return 0;
  if (state_ != PlayState::Playing) return basePos_;
  const double p = basePos_ + static_cast<double>(link_.now() - baseTime_) * rate_ / 1000.0;
  // The end event falls on a whole millisecond, rounded up, so the raw value can run slightly past
  // the length before it.
  return std::min(p, length_);
}

// Keeps the current state: a playing file goes on from the new place with a new end event, a
// paused one stays paused there.
void SimPlayer::setCurrentPosition(double seconds) {
  if (!ok_) return;
  clearPauseAt();
  if (!open_) return;
  basePos_ = std::clamp(seconds, 0.0, length_);
  baseTime_ = link_.now();
  scheduleEnd();
}

void SimPlayer::setRate(double rate) {
  if (!ok_ || rate <= 0) return;
  // Time already played is settled at the old rate. Without this, 2 s played at rate 1 would jump
  // to 4 s on switching to rate 2.
  rebase();
  rate_ = rate;
  scheduleEnd();
}

// ---- SimMci -----------------------------------------------------------------------

SimMci::SimMci(SimHost* host) : link_(host), noDriver_(host != nullptr && host->failEngine2) {}

SimMci::~SimMci() {
  link_.cancelAll();
  if (link_.host()) link_.host()->media().forget(this);
}

bool SimMci::isWave() const { return LowerAscii(deviceType_) == u"waveaudio"; }

// While recording, length_ holds only what was there before this stretch, so the elapsed time is
// added to it; the rate plays no part.
std::int32_t SimMci::Position() const {
  const std::int64_t elapsed = link_.now() - baseTime_;
  if (mode_ == MciMode::Playing)
    return static_cast<std::int32_t>(std::min(length_, base_ + static_cast<std::int64_t>(elapsed * rate_)));
  if (mode_ == MciMode::Recording) return static_cast<std::int32_t>(length_ + elapsed);
  return static_cast<std::int32_t>(base_);
}

std::int32_t SimMci::Length() const {
  if (mode_ == MciMode::Recording) return static_cast<std::int32_t>(length_ + (link_.now() - baseTime_));
  return static_cast<std::int32_t>(length_);
}

// Folds the time since baseTime_ into the stored values and restarts the count, leaving the mode
// alone. It must run before mode_ changes, as the mode decides how the elapsed time counts. A
// second call at the same moment adds nothing.
void SimMci::settle() {
  if (mode_ == MciMode::Recording) {
    length_ += link_.now() - baseTime_;
    base_ = length_;
  } else if (mode_ == MciMode::Playing) {
    base_ = Position();
  }
  baseTime_ = link_.now();
}

void SimMci::raiseDone(MciNotify code) {
  done_.push_back(code);
  if (Done) Done(code);
}

// Ends the wait of a play that asked to be notified, at most once per play. The code is posted, so
// Done runs at the next advance and not inside the command that caused it.
void SimMci::interrupt(MciNotify why) {
  link_.cancel(endId_);
  if (!notifyPending_) return;
  notifyPending_ = false;
  link_.post(0, [this, why] { raiseDone(why); });
}

void SimMci::scheduleEnd() {
  link_.cancel(endId_);
  endId_ = link_.post(MsToPlay(static_cast<double>(length_ - base_) / 1000.0, rate_), [this] {
    endId_ = 0;
    base_ = length_;
    baseTime_ = link_.now();
    // The mode and the pending flag are settled before Done is raised, so a handler that starts
    // another play from there keeps its own flag and end event.
    mode_ = MciMode::Stopped;
    if (notifyPending_) {
      notifyPending_ = false;
      raiseDone(MciNotify::Successful);
    }
  });
}

void SimMci::failPlay() {
  if (mode_ != MciMode::Playing) return;
  settle();
  mode_ = MciMode::Stopped;
  interrupt(MciNotify::Failure);
}

void SimMci::setRate(double rate) {
  if (rate <= 0) return;
  settle();
  rate_ = rate;
  if (mode_ == MciMode::Playing) scheduleEnd();
}

// Failures show only in error_, which each command resets. The command is logged as given, then
// matched without regard to ASCII case or outer spaces.
void SimMci::Command(const Str& command) {
  commands_.push_back(command);
  if (noDriver_) {
    error_ = media::mcierr::CannotLoadDriver;
    return;
  }
  Str cmd = LowerAscii(command);
  while (!cmd.empty() && cmd.back() == u' ') cmd.pop_back();
  while (!cmd.empty() && cmd.front() == u' ') cmd.erase(cmd.begin());
  error_ = 0;
  if (cmd == u"open") {
    // The nested call also logs a "close" after the "open", and a play still waiting for its
    // notification gets Aborted.
    if (mode_ != MciMode::NotOpen) Command(u"close");
    base_ = length_ = 0;
    baseTime_ = link_.now();
    if (isWave() && (!link_.host() || !link_.host()->captureAvailable)) {
      error_ = media::mcierr::WaveInputsUnsuitable;  // as the real recorder without an input device
      mode_ = MciMode::NotOpen;
      return;
    }
    if (isWave()) {
      mode_ = MciMode::Stopped;  // a new, empty recording
      return;
    }
    const std::optional<double> len = link_.host() ? link_.host()->mediaLength(fileName_) : std::nullopt;
    if (!len) {
      error_ = media::mcierr::FileNotFound;
      mode_ = MciMode::NotOpen;
      return;
    }
    length_ = static_cast<std::int64_t>(std::llround(*len * 1000.0));
    mode_ = MciMode::Stopped;
    return;
  }
  // Closing a device that is not open is no error.
  if (cmd == u"close") {
    if (mode_ == MciMode::NotOpen) return;
    interrupt(MciNotify::Aborted);
    mode_ = MciMode::NotOpen;
    base_ = length_ = 0;
    return;
  }
  // Checked before the open test, so an unknown word gives UnrecognizedCommand even on a closed
  // device.
  if (cmd != u"play" && cmd != u"pause" && cmd != u"stop" && cmd != u"seek" && cmd != u"record") {
    error_ = media::mcierr::UnrecognizedCommand;
    return;
  }
  if (mode_ == MciMode::NotOpen) {
    error_ = media::mcierr::InvalidDeviceId;
    return;
  }
  if (cmd == u"record" && !isWave()) {
    error_ = media::mcierr::UnsupportedFunction;
    return;
  }
  settle();
  if (cmd == u"play") {
    // A new play replaces a waiting one with Superseded; the other commands below report Aborted.
    interrupt(MciNotify::Superseded);
    // The start point serves one play only; without it, play goes on from the current position. At
    // the end of the media that leaves nothing to play, so it finishes at the next advance and
    // does not start over as SimPlayer does.
    if (from_) base_ = std::clamp<std::int64_t>(*from_, 0, length_);
    from_.reset();
    mode_ = MciMode::Playing;
    notifyPending_ = notify_;
    scheduleEnd();
    return;
  }
  interrupt(MciNotify::Aborted);
  if (cmd == u"pause") {
    if (mode_ == MciMode::Playing || mode_ == MciMode::Recording) mode_ = MciMode::Paused;
  } else if (cmd == u"stop") {
    // Noted before mode_ is overwritten. A recording longer than the room is dropped whole: with
    // room for 5000 ms, 5000 is kept and 5001 leaves an empty device and OutOfMemory.
    const bool endsRecording = mode_ == MciMode::Recording;
    mode_ = MciMode::Stopped;
    const auto room = link_.host() ? link_.host()->captureRoomMs : std::nullopt;
    if (endsRecording && room && length_ > *room) {
      base_ = length_ = 0;
      error_ = media::mcierr::OutOfMemory;
    }
  } else if (cmd == u"seek") {
    // Without a target, seek goes back to the start. It leaves the device stopped even if it was
    // playing.
    base_ = std::clamp<std::int64_t>(from_.value_or(0), 0, length_);
    from_.reset();
    mode_ = MciMode::Stopped;
  } else {  // record: appends to the recording
    base_ = length_;
    mode_ = MciMode::Recording;
  }
}


// ---- SimSounds ----------------------------------------------------------------------

void SimSounds::Play(const Str& path) {
  const std::int64_t now = host_->now();
  const std::optional<double> len = host_->mediaLength(path);
  // Missing files are logged too, marked as not found, so a test can see what was asked for.
  requests_.push_back({path, now, len.has_value()});
  if (!len) return;  // a missing file plays nothing and cuts nothing short
  current_ = Current{path, now, now + static_cast<std::int64_t>(std::llround(*len * 1000.0))};
}

void SimSounds::Stop() {
  ++stops_;
  current_.reset();
}

std::vector<Str> SimSounds::paths() const {
  std::vector<Str> out;
  for (const SoundRequest& r : requests_) out.push_back(r.path);
  return out;
}

Str SimSounds::playing() const {
  // The end time is exclusive: a 500 ms sound started at 1000 still plays at 1499 and no longer at
  // 1500.
  if (!current_ || host_->now() >= current_->endsAt) return Str();
  return current_->path;
}

// ---- SimCapture -----------------------------------------------------------------------

SimCapture::SimCapture(SimHost* host) : link_(host) {}

SimCapture::~SimCapture() {
  // There is nothing to cancel, as a capture posts no events.
  if (link_.host()) link_.host()->media().forget(this);
}

// No event marks the end of playback, so mode_ may still say Playing after the last millisecond.
// Code that needs the true mode asks here.
SimCapture::Mode SimCapture::mode() const {
  if (mode_ == Mode::Playing && playFrom_ + (link_.now() - startTime_) >= length_) return Mode::Stopped;
  return mode_;
}

// Ends whatever is running and stores its result. The mode becomes Stopped, so a second call
// changes nothing. A recording over the host's room is emptied and flagged as lost.
void SimCapture::settle() {
  const std::int64_t elapsed = link_.now() - startTime_;
  if (mode_ == Mode::Recording) {
    length_ += elapsed;
    const auto room = link_.host() ? link_.host()->captureRoomMs : std::nullopt;
    if (room && length_ > *room) {
      length_ = 0;
      lost_ = true;
    }
    position_ = length_;
  } else if (mode_ == Mode::Playing) {
    position_ = std::min(length_, playFrom_ + elapsed);
  }
  mode_ = Mode::Stopped;
}

// Starts with an empty recording but keeps the format set earlier.
bool SimCapture::Open() {
  Close();
  if (!link_.host() || !link_.host()->captureAvailable) return false;
  open_ = true;
  length_ = position_ = 0;
  lost_ = false;
  mode_ = Mode::Stopped;
  return true;
}

void SimCapture::Close() {
  open_ = false;
  mode_ = Mode::Stopped;
  length_ = position_ = 0;
}

bool SimCapture::SetFormat(int bits, int rate, int channels) {
  // A recording under way or already held is passed on as a condition; a refused format leaves the
  // old one in place.
  if (!media::TakesFormat({bits_, rate_, channels_}, {bits, rate, channels},
                          mode() == Mode::Recording || LengthMs() > 0))
    return false;
  bits_ = bits;
  rate_ = rate;
  channels_ = channels;
  return true;
}

// Appends to what is already recorded, since settle() keeps length_. Calling it during a recording
// just lets that go on.
bool SimCapture::Record() {
  if (!open_) return false;
  if (mode() == Mode::Recording) return true;
  settle();
  lost_ = false;
  mode_ = Mode::Recording;
  startTime_ = link_.now();
  return true;
}

void SimCapture::Stop() {
  if (open_) settle();
}

bool SimCapture::Play(std::int32_t fromMs) {
  if (!open_) return false;
  // Ends a recording in progress first, so that the start point is clamped against its full
  // length.
  settle();
  playFrom_ = std::clamp<std::int64_t>(fromMs, 0, length_);
  position_ = playFrom_;
  startTime_ = link_.now();
  mode_ = Mode::Playing;
  return true;
}

std::int32_t SimCapture::PositionMs() const {
  if (!open_) return 0;
  const std::int64_t elapsed = link_.now() - startTime_;
  if (mode_ == Mode::Recording) return static_cast<std::int32_t>(length_ + elapsed);
  // The limit also covers playback that has run out but has not been settled yet.
  if (mode_ == Mode::Playing) return static_cast<std::int32_t>(std::min(length_, playFrom_ + elapsed));
  return static_cast<std::int32_t>(position_);
}

std::int32_t SimCapture::LengthMs() const {
  if (!open_) return 0;
  if (mode_ == Mode::Recording) return static_cast<std::int32_t>(length_ + (link_.now() - startTime_));
  return static_cast<std::int32_t>(length_);
}

std::int64_t SimCapture::LengthBytes() const {
  // Divides down to whole sample frames before multiplying by the frame size, so the data never
  // ends in mid-frame: 1500 ms at 11025 Hz is 16537 frames, not 16537.5.
  return std::int64_t{rate_} * LengthMs() / 1000 * BlockAlign();
}

Str SimCapture::ModeWord() const {
  if (!open_) return u"not ready";
  switch (mode()) {
    case Mode::Recording: return u"recording";
    case Mode::Playing: return u"playing";
    case Mode::Stopped: break;
  }
  return u"stopped";
}

// Builds a whole WAV file in memory: a 44-byte header with little-endian numbers, then dataBytes
// of silence.
std::string SimCapture::WavBytes(int bits, int rate, int channels, std::int64_t dataBytes) {
  std::string out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  const int align = channels * bits / 8;
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  u32(static_cast<std::uint32_t>(36 + dataBytes));
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * align));
  u16(static_cast<std::uint16_t>(align));
  u16(static_cast<std::uint16_t>(bits));
  out += "data";
  u32(static_cast<std::uint32_t>(dataBytes));
  // Silence: 0x80 for unsigned 8-bit samples, 0 otherwise.
  out.append(static_cast<size_t>(dataBytes), bits == 8 ? '\x80' : '\0');
  return out;
}

bool SimCapture::Save(const Str& path) {
  if (!open_ || path.empty()) return false;
  // Ends the recording so that the length written is final. If that overran the room, the file
  // gets a header and no samples.
  if (mode() == Mode::Recording) Stop();
  try {
    platform::sys::WriteFileAtomic(path, WavBytes(bits_, rate_, channels_, LengthBytes()));
  } catch (const platform::RuntimeError&) {
    return false;
  }
  saved_.push_back(path);
  return true;
}

// ---- SimMediaFactory -------------------------------------------------------------------

std::unique_ptr<media::MediaPlayer> SimMediaFactory::CreatePlayer() {
  // The failure switch is read at creation, so changing it later does not touch existing players.
  auto p = std::make_unique<SimPlayer>(&host_, !host_.failEngine1);
  players_.push_back(p.get());
  return p;
}

std::unique_ptr<media::MciDevice> SimMediaFactory::CreateMci() {
  auto m = std::make_unique<SimMci>(&host_);
  mcis_.push_back(m.get());
  return m;
}

std::unique_ptr<media::CaptureDevice> SimMediaFactory::CreateCapture() {
  auto c = std::make_unique<SimCapture>(&host_);
  captures_.push_back(c.get());
  return c;
}

// Called from the destructors; it compares addresses only and never looks into the dying object.
// An address not in a list leaves that list unchanged.
void SimMediaFactory::forget(const void* object) {
  auto drop = [object](auto& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [object](const void* p) { return p == object; }),
               list.end());
  };
  drop(players_);
  drop(mcis_);
  drop(captures_);
}

// For objects that outlive the host: with no host in their link, their destructors no longer call
// forget() on this factory.
void SimMediaFactory::detachAll() {
  for (SimPlayer* p : players_) p->detach();
  for (SimMci* m : mcis_) m->detach();
  for (SimCapture* c : captures_) c->detach();
  players_.clear();
  mcis_.clear();
  captures_.clear();
}

}  // namespace sim
