/*
 * Lets a media player be handed out before its libmpv engine is started. Until then it keeps the
 * latest value of most settings, the last transport command and any seek, and answers getters from
 * those or from defaults. Starting it creates the real player, links its events to the handlers
 * held here and replays what was kept; from then on calls are forwarded. Waiting players sit in a
 * shared list, which StartDeferredPlayers() empties as it ends the deferring.
 */
#include "mpv/deferred_player.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "mpv/mpv_api.h"

namespace mpvhost {
namespace {

using platform::Str;
using platform::media::MediaError;
using platform::media::MediaPlayer;
using platform::media::PlayState;

class DeferredPlayer;
bool g_deferring = false;
// Pointers without ownership: the constructor adds a player, and Start() or the destructor takes
// it off, so no entry outlives its player.
std::vector<DeferredPlayer*> g_waiting;  // made deferred, engine not started yet

class DeferredPlayer final : public MediaPlayer {
 public:
  explicit DeferredPlayer(const MpvOptions& options) : options_(options) { g_waiting.push_back(this); }
  ~DeferredPlayer() override { Unlist(); }

  // Whether the engine can start is known without starting it: the library
  // is there or not.
  bool Ok() const override { return real_ ? real_->Ok() : MpvInstalled(); }
  MediaError LastError() const override {
    if (real_) return real_->LastError();
    return MpvInstalled() ? MediaError::None : MediaError::CreateFailed;
  }

  // An empty optional means never set, so Start() leaves the engine's own default alone. Volume()
  // reads 100 both when untouched and after setVolume(100), but only the second is replayed. The
  // void casts give both branches of the conditional the same type.
  void setURL(const Str& path) override { real_ ? real_->setURL(path) : void(url_ = path); }
  Str URL() const override { return real_ ? real_->URL() : url_.value_or(Str()); }
  void setAutoStart(bool v) override { real_ ? real_->setAutoStart(v) : void(autoStart_ = v); }
  bool AutoStart() const override { return real_ ? real_->AutoStart() : autoStart_.value_or(false); }
  double Rate() const override { return real_ ? real_->Rate() : rate_.value_or(1.0); }
  void setRate(double rate) override { real_ ? real_->setRate(rate) : void(rate_ = rate); }
  int Volume() const override { return real_ ? real_->Volume() : volume_.value_or(100); }
  void setVolume(int volume) override { real_ ? real_->setVolume(volume) : void(volume_ = volume); }
  bool Mute() const override { return real_ ? real_->Mute() : mute_.value_or(false); }
  void setMute(bool v) override { real_ ? real_->setMute(v) : void(mute_ = v); }
  void setDisplay(platform::ui::Control* window) override {
    if (real_) return real_->setDisplay(window);
    display_ = window;
    // A null window is a value that can be set too, so a flag, not the pointer, tells whether
    // Start() has to pass it on.
    displaySet_ = true;
  }
  void setRect(const platform::ui::Rect& twips) override { real_ ? real_->setRect(twips) : void(rect_ = twips); }
  platform::ui::Rect rect() const override { return real_ ? real_->rect() : rect_.value_or(platform::ui::Rect{}); }
  void setVisible(bool v) override { real_ ? real_->setVisible(v) : void(visible_ = v); }

  // Until the engine runs, the last of play, pause and stop is what it will
  // be told; the position stands where it was put, and the file counts as
  // still opening.
  void Play() override { real_ ? real_->Play() : void(intent_ = Intent::Play); }
  void Pause() override { real_ ? real_->Pause() : void(intent_ = Intent::Pause); }
  // A stop also drops a seek made before it: after setCurrentPosition(12.5) and Stop(), the
  // position reads 0.0 and no seek is replayed.
  void Stop() override {
    if (real_) return real_->Stop();
    intent_ = Intent::Stop;
    position_.reset();
  }
  double CurrentPosition() const override { return real_ ? real_->CurrentPosition() : position_.value_or(0.0); }
  void setCurrentPosition(double seconds) override {
    real_ ? real_->setCurrentPosition(seconds) : void(position_ = seconds);
  }
  double Duration() const override { return real_ ? real_->Duration() : 0.0; }
  // Nothing plays before the engine runs, and its first play clears an end.
  void setPauseAt(double seconds) override { if (real_) real_->setPauseAt(seconds); }
  double PauseAt() const override { return real_ ? real_->PauseAt() : -1.0; }
  PlayState playState() const override {
    if (real_) return real_->playState();
    return url_ && !url_->empty() ? PlayState::Transitioning : PlayState::Undefined;
  }

  const MediaPlayer* running() const { return real_.get(); }

  void Start() {
    if (real_) return;
    Unlist();
    // The handlers are linked before anything is replayed, so events raised by the replayed calls
    // are forwarded too.
    real_ = CreateStartedPlayer(options_);
    // Its news reaches whatever handlers this player holds at the time.
    real_->PlayStateChange = [this](int state) { if (PlayStateChange) PlayStateChange(state); };
    real_->Error = [this](MediaError e) { if (Error) Error(e); };
    real_->MouseDown = [this](int b, int s, double x, double y) { if (MouseDown) MouseDown(b, s, x, y); };
    real_->MouseUp = [this](int b, int s, double x, double y) { if (MouseUp) MouseUp(b, s, x, y); };
    real_->MouseMove = [this](int b, int s, double x, double y) { if (MouseMove) MouseMove(b, s, x, y); };
    // The settings first, the file last: it opens as it would have.
    if (autoStart_) real_->setAutoStart(*autoStart_);
    if (volume_) real_->setVolume(*volume_);
    if (mute_) real_->setMute(*mute_);
    if (rate_) real_->setRate(*rate_);
    if (displaySet_) real_->setDisplay(display_);
    if (rect_) real_->setRect(*rect_);
    if (visible_) real_->setVisible(*visible_);
    if (url_) real_->setURL(*url_);
    // The seek follows the file it belongs to, and the transport command comes last. Only the
    // latest command is sent: Play() and then Pause() before the start gives one Pause().
    if (position_) real_->setCurrentPosition(*position_);
    switch (intent_) {
      case Intent::Play: real_->Play(); break;
      case Intent::Pause: real_->Pause(); break;
      case Intent::Stop: real_->Stop(); break;
      case Intent::None: break;
    }
  }

 private:
  enum class Intent { None, Play, Pause, Stop };
  // Does nothing when the player is no longer listed, as when one that was started is destroyed.
  void Unlist() { g_waiting.erase(std::remove(g_waiting.begin(), g_waiting.end(), this), g_waiting.end()); }

  MpvOptions options_;
  std::unique_ptr<MediaPlayer> real_;
  std::optional<Str> url_;
  std::optional<bool> autoStart_, mute_, visible_;
  std::optional<double> rate_;
  std::optional<int> volume_;
  std::optional<platform::ui::Rect> rect_;
  std::optional<double> position_;
  Intent intent_ = Intent::None;
  platform::ui::Control* display_ = nullptr;
  bool displaySet_ = false;
};

}  // namespace

bool DeferringStarts() { return g_deferring; }

void DeferEngineStarts() { g_deferring = true; }

void StartDeferredPlayers() {
  // Start() erases from the vector, which would invalidate an iterator, so the loop takes the
  // front afresh each time.
  g_deferring = false;
  // Starting a player takes it off the list.
  while (!g_waiting.empty()) g_waiting.front()->Start();
}

// Null while a deferred player still waits for its engine; a player of another kind is returned
// itself. The caller gets no ownership.
const MediaPlayer* RunningPlayer(const MediaPlayer& player) {
  if (const auto* deferred = dynamic_cast<const DeferredPlayer*>(&player)) return deferred->running();
  return &player;
}

// Does not look at g_deferring: a player made here waits for the next StartDeferredPlayers(), even
// if one has already run.
std::unique_ptr<MediaPlayer> CreateDeferredPlayer(const MpvOptions& options) {
  return std::make_unique<DeferredPlayer>(options);
}

}  // namespace mpvhost
