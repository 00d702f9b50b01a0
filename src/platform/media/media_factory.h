#pragma once
// What a host provides of media: engine 1 players, engine 2 devices, the
// interface-sound player and capture devices.
#include <memory>

#include "platform/media/capture.h"
#include "platform/media/mci_device.h"
#include "platform/media/media_player.h"
#include "platform/media/sound.h"

namespace platform::media {

class MediaFactory {
 public:
  virtual ~MediaFactory() = default;
  // Never null: an engine that cannot start gives a player whose Ok() is false.
  virtual std::unique_ptr<MediaPlayer> CreatePlayer() = 0;
  virtual std::unique_ptr<MciDevice> CreateMci() = 0;
  virtual std::unique_ptr<CaptureDevice> CreateCapture() = 0;
  virtual SoundPlayer& Sounds() = 0;
};

}  // namespace platform::media
