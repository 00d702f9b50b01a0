#pragma once
// The program's media on the Qt host: engine 1 (libmpv, hosts/mpv), engine 2,
// the interface sounds and the capture device (Qt Multimedia, hosts/qtmedia).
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

// The engines built into this program. `resolveWidget` gives the widget that
// stands for a control (made on demand), where engine 1 draws its picture.
std::unique_ptr<platform::media::MediaFactory> CreateProgramMedia(
    std::function<QWidget*(platform::ui::Control*)> resolveWidget);

}  // namespace qthost
