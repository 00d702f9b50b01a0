/*
 * Makes the program's media objects and puts a failing or silent object in place of one that
 * cannot be made, so callers get an object instead of null. CreateProgramMedia fills a table of
 * maker functions with the engines compiled in and leaves the other entries empty. ProgramMedia
 * runs an entry when an object is asked for, and MakeOr turns an empty entry or a null result into
 * the matching fallback. Players, devices and captures are made anew at each call, while the sound
 * player is made once and shared.
 */
#include "qt/media.h"

#include "platform/media/capture.h"
#include "platform/media/mci_device.h"
#include "platform/media/mci_strings.h"
#include "platform/media/media_player.h"
#include "platform/media/sound.h"

#if TAWEI_WITH_MPV
#include "mpv/mpv_player.h"
#endif
#include "qtmedia/module_api.h"
#if TAWEI_WITH_QTMEDIA
#include "qtmedia/backend.h"
#endif

namespace qthost {

namespace media = platform::media;
using platform::Str;

namespace {

// Only the rectangle is remembered, so code that lays out the player reads back what it set. Other
// setters do nothing, and their getters answer fixed values: a rate set to 2.0 still reads 1.0.
class FailedPlayer : public media::MediaPlayer {
 public:
  bool Ok() const override { return false; }
  void setURL(const Str&) override {}
  Str URL() const override { return {}; }
  void setAutoStart(bool) override {}
  bool AutoStart() const override { return false; }
  void Play() override {}
  void Pause() override {}
  void Stop() override {}
  double CurrentPosition() const override { return 0; }
  void setCurrentPosition(double) override {}
  double Duration() const override { return 0; }
  double Rate() const override { return 1.0; }
  void setRate(double) override {}
  int Volume() const override { return 0; }
  void setVolume(int) override {}
  bool Mute() const override { return false; }
  void setMute(bool) override {}
  media::PlayState playState() const override { return media::PlayState::Undefined; }
  media::MediaError LastError() const override { return media::MediaError::CreateFailed; }
  void setDisplay(platform::ui::Control*) override {}
  void setRect(const platform::ui::Rect& r) override { rect_ = r; }
  platform::ui::Rect rect() const override { return rect_; }
  void setVisible(bool) override {}

 private:
  platform::ui::Rect rect_;
};

// An engine-2 device that could not be made: every command fails with "cannot
// load the driver", so the program reports the engine unusable.
constexpr int kNoDriver = media::mcierr::CannotLoadDriver;

// Type, file name and time format read back as set, but no file is opened. The error is 0 until
// the first Command; from then on it stays at kNoDriver, since nothing here clears it. A caller
// therefore learns of the failure by sending a command and then reading Error().
class FailedMci : public media::MciDevice {
 public:
  void setDeviceType(const Str& t) override { type_ = t; }
  Str DeviceType() const override { return type_; }
  void setFileName(const Str& f) override { file_ = f; }
  Str FileName() const override { return file_; }
  void setFrom(std::int32_t) override {}
  std::int32_t Position() const override { return 0; }
  std::int32_t Length() const override { return 0; }
  void setTimeFormat(int f) override { format_ = f; }
  int TimeFormat() const override { return format_; }
  void setNotify(bool) override {}
  void setShareable(bool) override {}
  void setWait(bool) override {}
  void setRate(double) override {}
  void setVolume(int) override {}
  void setDisplay(platform::ui::Control*) override {}
  void Command(const Str&) override { error_ = kNoDriver; }
  int Error() const override { return error_; }
  Str ErrorMessage() const override {
    return error_ ? Str(u"The media device cannot be used: its driver is not installed.") : Str();
  }
  media::MciMode Mode() const override { return media::MciMode::NotOpen; }

 private:
  Str type_, file_;
  int format_ = 0, error_ = 0;
};

// The format getters answer 16 bits, 22050 samples a second and one channel whatever SetFormat was
// given, because SetFormat refuses every format.
class FailedCapture : public media::CaptureDevice {
 public:
  bool Open() override { return false; }
  void Close() override {}
  bool IsOpen() const override { return false; }
  bool SetFormat(int, int, int) override { return false; }
  int BitsPerSample() const override { return 16; }
  int SamplesPerSec() const override { return 22050; }
  int Channels() const override { return 1; }
  bool Record() override { return false; }
  void Stop() override {}
  bool Play(std::int32_t) override { return false; }
  std::int32_t PositionMs() const override { return 0; }
  std::int32_t LengthMs() const override { return 0; }
  std::int64_t LengthBytes() const override { return 0; }
  Str ModeWord() const override { return u"not ready"; }
  bool Save(const Str&) override { return false; }
};

class SilentSounds : public media::SoundPlayer {
 public:
  void Play(const Str&) override {}
  void Stop() override {}
};

// Calling an empty std::function throws, so `make` is tested before it is called. The fallback
// runs only when there is no maker or the maker returned null; an exception from the maker passes
// through to the caller.
template <class T, class F>
std::unique_ptr<T> MakeOr(const std::function<std::unique_ptr<T>()>& make, F fallback) {
  std::unique_ptr<T> made = make ? make() : nullptr;
  return made ? std::move(made) : fallback();
}

}  // namespace

std::unique_ptr<media::MediaPlayer> MakeFailedPlayer() { return std::make_unique<FailedPlayer>(); }
std::unique_ptr<media::MciDevice> MakeFailedMci() { return std::make_unique<FailedMci>(); }
std::unique_ptr<media::CaptureDevice> MakeFailedCapture() { return std::make_unique<FailedCapture>(); }
std::unique_ptr<media::SoundPlayer> MakeSilentSounds() { return std::make_unique<SilentSounds>(); }

ProgramMedia::ProgramMedia(Engines engines) : engines_(std::move(engines)) {}
ProgramMedia::~ProgramMedia() = default;

std::unique_ptr<media::MediaPlayer> ProgramMedia::CreatePlayer() { return MakeOr(engines_.player, MakeFailedPlayer); }
std::unique_ptr<media::MciDevice> ProgramMedia::CreateMci() { return MakeOr(engines_.mci, MakeFailedMci); }
std::unique_ptr<media::CaptureDevice> ProgramMedia::CreateCapture() {
  return MakeOr(engines_.capture, MakeFailedCapture);
}

media::SoundPlayer& ProgramMedia::Sounds() {
  // The first call decides for the life of this factory: if the engine gives nothing then, the
  // silent player is kept and the engine is not asked again. The returned reference is valid only
  // as long as the factory.
  if (!sounds_) sounds_ = MakeOr(engines_.sounds, MakeSilentSounds);
  return *sounds_;
}

void UseQtMedia(ProgramMedia::Engines& engines, std::function<const qtmedia::ModuleApi*()> api,
                std::function<QWidget*(platform::ui::Control*)> resolveWidget) {
  // The makers capture copies, because they are stored in the table and run after this function
  // has returned. Each asks `api` again at every call, and a null table becomes a null object,
  // which MakeOr replaces.
  engines.mci = [api, resolveWidget]() -> std::unique_ptr<media::MciDevice> {
    const qtmedia::ModuleApi* m = api();
    return m ? m->createMci(resolveWidget) : nullptr;
  };
  engines.capture = [api]() -> std::unique_ptr<media::CaptureDevice> {
    const qtmedia::ModuleApi* m = api();
    return m ? m->createCapture() : nullptr;
  };
  engines.sounds = [api]() -> std::unique_ptr<media::SoundPlayer> {
    const qtmedia::ModuleApi* m = api();
    return m ? m->createSounds() : nullptr;
  };
}

void ChooseMediaBackend() {
#if TAWEI_WITH_QTMEDIA
  qtmedia::ChooseBackend();
#endif
}

std::unique_ptr<media::MediaFactory> CreateProgramMedia(std::function<QWidget*(platform::ui::Control*)> resolveWidget) {
  ProgramMedia::Engines engines;
#if TAWEI_WITH_MPV
  // The options are built afresh for each player, from a copy of resolveWidget held by the maker.
  engines.player = [resolveWidget] {
    mpvhost::MpvOptions options;
    options.resolveWidget = resolveWidget;
    return mpvhost::CreateMpvPlayer(options);
  };
#endif
#if TAWEI_WITH_QTMEDIA
  // QtMediaApi is handed over as a function and not called here; calling it would load the module
  // while the factory is being made.
  UseQtMedia(engines, QtMediaApi, resolveWidget);
#endif
  (void)resolveWidget;
  return std::make_unique<ProgramMedia>(std::move(engines));
}

}  // namespace qthost
