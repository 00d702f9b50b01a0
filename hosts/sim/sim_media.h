#pragma once
// Simulated media engines of the test host. They run on the host's virtual
// clock and know file lengths only from the test (SimHost::setMediaLength);
// a path without a length does not open. Events caused by a call (state
// changes, errors, Superseded/Aborted notifications) are posted at the
// current virtual time and run at the next SimHost::advance (advance(0)
// included), "between handlers"; the end of a play is queued at its exact
// virtual moment and raises its event there.
//
// SimPlayer (engine 1, seconds). Position = start + elapsed virtual time x
// rate while playing; at the length it raises MediaEnded, then Stopped, and
// the position stays at the length. States it takes: Ready after opening (or
// Playing with AutoStart, the default), Playing, Paused, Stopped (Stop goes
// back to 0; the end stays at the end), MediaEnded; Undefined when closed (empty URL) or when a file did
// not open (LastError OpenFailed, Error raised). Play() at the end starts
// again from 0. setPauseAt(t) pauses it at the first virtual millisecond at
// which the position has passed t. Every state change raises PlayStateChange once, in order
// (states() keeps them all). With SimHost::failEngine1 set when the player is
// created, Ok() is false, calls do nothing and reads give zeros.
//
// SimMci (engine 2, milliseconds). Command words are case-insensitive:
//   open   FileName with a length -> Stopped, position 0; a "WaveAudio" device
//          opens a new, empty recording whatever its FileName (the file is
//          neither read nor written); anything else sets Error 275 (file not
//          found) and mode NotOpen. Opening an open device closes it first.
//   close  -> NotOpen (a notified play gets Done(Aborted)).
//   play   from From (then cleared) or from the current position; at the
//          length -> Stopped at the length, and with Notify Done(Successful)
//          at that exact moment. A "play" that interrupts a notified play
//          gives it Done(Superseded).
//   pause  Playing/Recording -> Paused (position kept); "play" or "record"
//          goes on from there (a second "pause" does not resume).
//   stop   -> Stopped, position kept (no rewind).
//   seek   to From (then cleared) or to 0; -> Stopped.
//   record only on a "WaveAudio" device: appends to the recording; Length
//          and Position grow with the virtual clock. A recording that grows
//          past SimHost::captureRoomMs cannot be kept: the "stop" that ends
//          it sets Error 264 (out of memory) and leaves the recording empty.
// pause, stop, seek, record and close interrupt a notified play with
// Done(Aborted). Commands other than open/close on a device that is not open
// set Error 257 (invalid device); an unknown command sets 261. Wait is stored
// but does not block. With SimHost::failEngine2 set when the device is
// created, every command sets Error 266 (the driver cannot be loaded) and does
// nothing else. MCI error numbers: platform/media/mci_strings.h.
//
// SimSounds: requests() keeps every Play {path, time, found} (found: the path
// has a length). A found sound plays for its length and cuts the one that
// was playing; a missing one plays nothing and cuts nothing. playing() is the
// path heard now ("" for silence); Stop() silences and is counted.
//
// SimCapture: Open() fails when SimHost::captureAvailable is false. Default
// format 8 bits, 11025 samples/s, mono (the waveaudio default). Recording
// appends: LengthMs grows with the virtual clock; LengthBytes = samples x
// block align with samples = rate x ms / 1000. Play(from) runs from `from` to
// the end of the capture and then stops. Save(path) writes a canonical
// 44-byte-header PCM WAV of LengthBytes of silence through
// platform::sys::WriteFileAtomic — a program path, resolved in the program
// folder as every data file of the program is (tests point the program folder
// at a temp folder with sys::SetAppPath). saved() lists the saved paths.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/media/media_factory.h"
#include "platform/media/mci_strings.h"  // the MCI error numbers

namespace sim {

using platform::Str;
class SimHost;

// The events one simulated object keeps in the host's queue; cancelled when
// the object goes, forgotten when the host goes first.
class HostLink {
 public:
  explicit HostLink(SimHost* host) : host_(host) {}
  ~HostLink() { cancelAll(); }
  HostLink(const HostLink&) = delete;
  HostLink& operator=(const HostLink&) = delete;
  SimHost* host() const { return host_; }
  std::int64_t now() const;
  std::uint64_t post(std::int64_t delayMs, std::function<void()> fn);  // 0 without a host
  void cancel(std::uint64_t& id);  // and sets id to 0
  void cancelAll();
  void detach();

 private:
  SimHost* host_;
  std::int64_t frozen_ = 0;
  std::vector<std::uint64_t> ids_;
};

class SimPlayer : public platform::media::MediaPlayer {
 public:
  using PlayState = platform::media::PlayState;
  SimPlayer(SimHost* host, bool ok);
  ~SimPlayer() override;

  bool Ok() const override { return ok_; }
  void setURL(const Str& path) override;
  Str URL() const override { return ok_ ? url_ : Str(); }
  void setAutoStart(bool v) override { if (ok_) autoStart_ = v; }
  bool AutoStart() const override { return ok_ && autoStart_; }
  void Play() override;
  void Pause() override;
  void Stop() override;
  double CurrentPosition() const override;
  void setCurrentPosition(double seconds) override;
  double Duration() const override { return ok_ && open_ ? length_ : 0; }
  double Rate() const override { return ok_ ? rate_ : 0; }
  void setRate(double rate) override;
  int Volume() const override { return ok_ ? volume_ : 0; }
  void setVolume(int volume) override { if (ok_) volume_ = volume; }
  bool Mute() const override { return ok_ && mute_; }
  void setMute(bool v) override { if (ok_) mute_ = v; }
  PlayState playState() const override { return ok_ ? state_ : PlayState::Undefined; }
  platform::media::MediaError LastError() const override {
    return ok_ ? error_ : platform::media::MediaError::CreateFailed;
  }
  void setDisplay(platform::ui::Control* window) override { if (ok_) display_ = window; }
  void setRect(const platform::ui::Rect& twips) override { if (ok_) rect_ = twips; }
  platform::ui::Rect rect() const override { return ok_ ? rect_ : platform::ui::Rect{}; }
  void setVisible(bool v) override { if (ok_) visible_ = v; }
  void setPauseAt(double seconds) override;
  double PauseAt() const override { return pauseAt_; }

  // For assertions.
  platform::ui::Control* display() const { return display_; }
  bool visible() const { return visible_; }
  const std::vector<PlayState>& states() const { return states_; }
  void detach() { link_.detach(); }

 private:
  void setState(PlayState s);
  void rebase();  // folds elapsed play time into the start position
  void scheduleEnd();  // and the armed pause; from a position just rebased
  void schedulePauseAt();
  void clearPauseAt();

  HostLink link_;
  bool ok_;
  Str url_;
  bool autoStart_ = true, open_ = false, mute_ = false, visible_ = true;
  double length_ = 0, basePos_ = 0, rate_ = 1.0;
  std::int64_t baseTime_ = 0;
  int volume_ = 100;
  PlayState state_ = PlayState::Undefined;
  platform::media::MediaError error_ = platform::media::MediaError::None;
  platform::ui::Control* display_ = nullptr;
  platform::ui::Rect rect_;
  std::uint64_t endId_ = 0;
  double pauseAt_ = -1;
  std::uint64_t pauseAtId_ = 0;
  std::vector<PlayState> states_;
};

class SimMci : public platform::media::MciDeviceSettings {
 public:
  using MciMode = platform::media::MciMode;
  using MciNotify = platform::media::MciNotify;
  explicit SimMci(SimHost* host);
  ~SimMci() override;

  std::int32_t Position() const override;
  std::int32_t Length() const override;
  void setRate(double rate) override;
  void setVolume(int volume) override { volume_ = volume; }
  void setDisplay(platform::ui::Control* window) override { display_ = window; }
  void Command(const Str& command) override;
  MciMode Mode() const override { return mode_; }

  // For tests: the backend gives up on the play under way, as a real one
  // does on a broken stream or a stall it cannot mend: the device stops where
  // it stands and a notified play gets Done(Failure). Nothing when not playing.
  void failPlay();

  // For assertions (and notify(), shareable(), wait(), from()).
  double rate() const { return rate_; }
  int volume() const { return volume_; }
  platform::ui::Control* display() const { return display_; }
  const std::vector<Str>& commands() const { return commands_; }  // as given
  const std::vector<MciNotify>& notifications() const { return done_; }  // Done codes raised
  void detach() { link_.detach(); }

 private:
  void settle();  // folds elapsed play or record time into position/length
  void interrupt(MciNotify why);
  void scheduleEnd();
  void raiseDone(MciNotify code);
  bool isWave() const;

  HostLink link_;
  bool noDriver_ = false;
  int volume_ = 100;
  bool notifyPending_ = false;
  double rate_ = 1.0;
  platform::ui::Control* display_ = nullptr;
  MciMode mode_ = MciMode::NotOpen;
  std::int64_t length_ = 0, base_ = 0, baseTime_ = 0;
  std::uint64_t endId_ = 0;
  std::vector<Str> commands_;
  std::vector<MciNotify> done_;
};

struct SoundRequest {
  Str path;
  std::int64_t time = 0;
  bool found = false;
};

class SimSounds : public platform::media::SoundPlayer {
 public:
  explicit SimSounds(SimHost* host) : host_(host) {}
  void Play(const Str& path) override;
  void Stop() override;
  const std::vector<SoundRequest>& requests() const { return requests_; }
  // The paths requested, in order (found or not).
  std::vector<Str> paths() const;
  Str playing() const;  // the sound heard now, "" for none
  int stops() const { return stops_; }
  void clear() { requests_.clear(); current_.reset(); stops_ = 0; }

 private:
  SimHost* host_;
  std::vector<SoundRequest> requests_;
  struct Current { Str path; std::int64_t start = 0, endsAt = 0; };
  std::optional<Current> current_;
  int stops_ = 0;
};

class SimCapture : public platform::media::CaptureDevice {
 public:
  explicit SimCapture(SimHost* host);
  ~SimCapture() override;
  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  bool SetFormat(int bitsPerSample, int samplesPerSec, int channels) override;
  int BitsPerSample() const override { return bits_; }
  int SamplesPerSec() const override { return rate_; }
  int Channels() const override { return channels_; }
  bool Record() override;
  void Stop() override;
  bool Play(std::int32_t fromMs) override;
  std::int32_t PositionMs() const override;
  std::int32_t LengthMs() const override;
  std::int64_t LengthBytes() const override;
  Str ModeWord() const override;
  bool Save(const Str& path) override;
  // A recording longer than SimHost::captureRoomMs is lost at its stop.
  bool Lost() const override { return lost_; }

  int BlockAlign() const { return channels_ * bits_ / 8; }
  const std::vector<Str>& saved() const { return saved_; }
  // A canonical PCM WAV: 44-byte header, `dataBytes` of silence.
  static std::string WavBytes(int bits, int rate, int channels, std::int64_t dataBytes);
  void detach() { link_.detach(); }

 private:
  enum class Mode { Stopped, Recording, Playing };
  Mode mode() const;  // a play that ran to its end reads Stopped
  void settle();

  HostLink link_;
  bool open_ = false;
  int bits_ = 8, rate_ = 11025, channels_ = 1;
  Mode mode_ = Mode::Stopped;
  std::int64_t length_ = 0, position_ = 0, startTime_ = 0, playFrom_ = 0;
  bool lost_ = false;
  std::vector<Str> saved_;
};

class SimMediaFactory : public platform::media::MediaFactory {
 public:
  explicit SimMediaFactory(SimHost& host) : host_(host), sounds_(&host) {}
  std::unique_ptr<platform::media::MediaPlayer> CreatePlayer() override;
  std::unique_ptr<platform::media::MciDevice> CreateMci() override;
  std::unique_ptr<platform::media::CaptureDevice> CreateCapture() override;
  SimSounds& Sounds() override { return sounds_; }
  SimSounds& sounds() { return sounds_; }

  const std::vector<SimPlayer*>& players() const { return players_; }
  const std::vector<SimMci*>& mcis() const { return mcis_; }
  const std::vector<SimCapture*>& captures() const { return captures_; }
  // Bookkeeping of the objects themselves.
  void forget(const void* object);
  void detachAll();  // the host goes before its objects

 private:
  SimHost& host_;
  SimSounds sounds_;
  std::vector<SimPlayer*> players_;
  std::vector<SimMci*> mcis_;
  std::vector<SimCapture*> captures_;
};

}  // namespace sim
