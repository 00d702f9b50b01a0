#pragma once
// The program's media on the Qt host: engine 1 (libmpv, hosts/mpv), engine 2,
// the interface sounds and the capture device (Qt Multimedia, hosts/qtmedia,
// reached through qtmedia/module_api.h).
// An engine that is not built into this program, or cannot start, still
// gives objects: a player whose Ok() is false, a device whose commands fail
// with an error code, a capture that does not open, sounds that stay silent;
// the program reports the engine unusable and goes on.
#include <functional>
#include <memory>

#include "platform/media/media_factory.h"

class QWidget;

namespace platform::ui {
class Control;
}

namespace qtmedia {
struct ModuleApi;
}

namespace qthost {

class ProgramMedia : public platform::media::MediaFactory {
 public:
  struct Engines {
    std::function<std::unique_ptr<platform::media::MediaPlayer>()> player;
    std::function<std::unique_ptr<platform::media::MciDevice>()> mci;
    std::function<std::unique_ptr<platform::media::CaptureDevice>()> capture;
    std::function<std::unique_ptr<platform::media::SoundPlayer>()> sounds;
  };
  explicit ProgramMedia(Engines engines);
  ~ProgramMedia() override;

  std::unique_ptr<platform::media::MediaPlayer> CreatePlayer() override;
  std::unique_ptr<platform::media::MciDevice> CreateMci() override;
  std::unique_ptr<platform::media::CaptureDevice> CreateCapture() override;
  platform::media::SoundPlayer& Sounds() override;

 private:
  Engines engines_;
  std::unique_ptr<platform::media::SoundPlayer> sounds_;
};

// Stand-ins for an engine that is missing.
std::unique_ptr<platform::media::MediaPlayer> MakeFailedPlayer();
std::unique_ptr<platform::media::MciDevice> MakeFailedMci();
std::unique_ptr<platform::media::CaptureDevice> MakeFailedCapture();
std::unique_ptr<platform::media::SoundPlayer> MakeSilentSounds();

// The engines on Qt Multimedia: the table linked into this binary
// (media_linked.cpp: tests and benchmarks), or the module's, opened beside
// the executable on the first call (media_module.cpp: the program). Null
// when the module cannot be had; the program then goes on with the
// stand-ins above.
const qtmedia::ModuleApi* QtMediaApi();

// Engine 2, capture and sounds made through the table `api` answers, asked
// for when the first such object is needed, not when the factory is made:
// a program that never needs them never loads them.
void UseQtMedia(ProgramMedia::Engines& engines, std::function<const qtmedia::ModuleApi*()> api,
                std::function<QWidget*(platform::ui::Control*)> resolveWidget);

// Chooses Qt Multimedia's backend for engine 2, the recorder and the
// interface sounds (qtmedia/backend.h), when they are built. It sets the
// environment: call it at the start of main, before any thread starts.
void ChooseMediaBackend();

// The engines built into this program. `resolveWidget` gives the widget that
// stands for a control (made on demand), where engine 1 draws its picture.
std::unique_ptr<platform::media::MediaFactory> CreateProgramMedia(
    std::function<QWidget*(platform::ui::Control*)> resolveWidget);

}  // namespace qthost
