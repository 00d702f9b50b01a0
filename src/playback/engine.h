#pragma once
// The media engine facade: the operations through which the lesson media is
// prepared and opened. Callers never look at which engine plays; they set the
// main window's MediaFile (or the course and lesson it belongs to) and call
// these in the order VoiceSet / NoteVoiceSet, then VoiceOpen.
//
// So far the facade drives the default engine's two players: the main player
// (sound, and the large video in VoiceForm) and the muted preview twin in
// VideoForm. Seeking, playing, pausing, the backup engine, the speed and the
// players' placement belong here too and come with the sentence playback.
#include <cstdint>
#include <memory>

#include "platform/media/media_player.h"
#include "platform/str.h"

namespace app {
class MainWindow;
}

namespace playback {

class Engine {
 public:
  explicit Engine(app::MainWindow& w);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Prepares the players for the open lesson (CurrentBook, CurrentLesson):
  // no auto-start, so that opening a file never starts it; the course's
  // volume on the main player; a silent preview.
  void VoiceSet();
  // The same for the source lesson of the notebook sentence being shown
  // (NoteSrcBook, NoteSrcLesson).
  void NoteVoiceSet();
  // Opens MediaFile in both players. An empty MediaFile closes them: the
  // lesson then has no media, and nothing of an earlier lesson plays under
  // its sentence times.
  void VoiceOpen();

  // The players, made on first use (null before). For the host's windows and
  // for tests.
  platform::media::MediaPlayer* MainPlayer() const { return main_.get(); }
  platform::media::MediaPlayer* PreviewPlayer() const { return preview_.get(); }

 private:
  void EnsurePlayers();
  void Prepare(platform::StrView course, std::int64_t lesson);

  app::MainWindow& w_;
  std::unique_ptr<platform::media::MediaPlayer> main_;
  std::unique_ptr<platform::media::MediaPlayer> preview_;
};

}  // namespace playback
