#pragma once
// The media engine facade: the nine operations through which the lesson
// media and the word sounds are prepared, opened, positioned, played, paused
// and read back. Each one looks at the engine chosen at the moment of the
// call (the option pair of the engine panel: Option3 on = the backup engine)
// and drives that engine; callers never test the engine themselves.
//
//   engine 1 (default): the main player of VoiceForm (sound, and the large
//     video), its muted twin in VideoForm (the small preview) and the word
//     player of VoiceForm. Seconds.
//   engine 2 (backup): MMControl2 (the lesson media, drawing any picture into
//     a picture box of the main window) and MMControl3 (word sounds).
//     Milliseconds.
//
// The operations take no arguments: they read the main window's state (S1,
// MediaFile, the open lesson ...) and VoiceGetPosition leaves its result in
// PlayerPosition. Callers keep this order: VoiceSet (or NoteVoiceSet), then
// MediaFile, then VoiceOpen; to read a sentence VoiceSetPosition, VoicePlay,
// then ReadTimer on.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "platform/media/mci_device.h"
#include "platform/media/media_player.h"
#include "platform/str.h"

namespace app {
class MainWindow;
}

namespace platform::ui {
class Button;
}

namespace playback {

// The A-B button's fore colour doubles as the "lesson media is playing" flag.
inline constexpr std::uint32_t kPlayingMark = 0x000000;   // RGB 0, 0, 0
inline constexpr std::uint32_t kStoppedMark = 0x0A0A0A;   // RGB 10, 10, 10
inline constexpr platform::StrView kABResetCaption = u"重置";  // an A-B span repeats

class Engine {
 public:
  explicit Engine(app::MainWindow& w);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Prepares the engine for the open lesson (CurrentBook, CurrentLesson).
  // Engine 1: no auto-start, so that opening a file never starts it; the
  // course's volume on the main player; a silent preview placed by the
  // course's geometry; the word player at 70. Engine 2: both devices closed,
  // notifying, not shared, in milliseconds.
  void VoiceSet();
  // The same for the source lesson of the notebook sentence being shown
  // (NoteSrcBook, NoteSrcLesson).
  void NoteVoiceSet();
  // Opens MediaFile. An empty MediaFile closes the media: the lesson then has
  // none, and nothing of an earlier lesson plays under its sentence times.
  // Engine 1 plays at the speed the speed menus show. Only a file goes to an
  // engine: what is no file (a folder, a pipe, a device, a socket) closes
  // the media as an empty MediaFile does, and the lesson is silent
  // (LessonMediaSilent).
  void VoiceOpen();
  // The next play starts at S1.
  void VoiceSetPosition();
  // Plays, and marks the A-B button as playing (unless a span repeats).
  void VoicePlay();
  // Pauses, marks the A-B button as not playing (unless a span repeats) and
  // cancels every pending follow-up timer (CloseTimer).
  void VoicePause();
  // The reading under way stops its sound by itself just past S2 (engine 1,
  // main player and preview), instead of up to a position poll later; the
  // poll still decides what the end means. Engine 2 is left to the poll.
  // Play, pause and seek clear it: ReadTimer arms it again while it watches.
  void VoiceSetEnd();
  // PlayerPosition := the play position (seconds, or whole milliseconds).
  void VoiceGetPosition();
  // Plays the sound of the word on the word card: \Word\<first letter>\<word>.wav.
  void WordSoundOpen();
  void WordSoundStop();
  // The same for any word (the word card's phrase parts).
  void PlayWordSound(const platform::Str& word);
  // Plays a file of the program folder on the word player of the active
  // engine, replacing the sound it plays; a file that is not there plays
  // nothing and stops the word player. The lesson media plays on.
  void PlayOnWordPlayer(const platform::Str& path);
  // "\Word\<first letter>\<word>.wav", or empty for a word that could
  // name another folder (empty, ".", "..", or holding "/" or "\").
  static platform::Str WordSoundPath(const platform::Str& word);

  // True while the backup engine is chosen (Option3 on).
  bool BackupEngine() const;
  // True when the lesson media has played to its end and stands there. The
  // sentence-end poller counts this as passing the sentence's end, so that
  // a sentence whose end time lies beyond the media still ends.
  bool MediaAtEnd() const;

  // The player windows of engine 1. Loading VideoForm proves that engine 1
  // can start: its load sets WmpEnable to 1 and fails when the player cannot
  // be made. Unloading both windows drops their players (engine 2 is then in
  // use, and nothing of engine 1 may be made again until it is chosen).
  bool LoadVideoForm();
  void UnloadPlayerWindows();
  // The speed of engine 1's main and preview players (when they exist).
  void SetPlayerRate(double rate);

  // The backup engine gave up on the lesson media's play (a backend error,
  // or a stall that no restart mended): the reading stops where it stands,
  // whatever was following it (sentence repeats, whole-lesson reading, the
  // video screen's play), and the learner is told, so that nothing shows as
  // playing while nothing plays.
  void LessonPlayFailed();
  // The backup engine cannot start at all (its device's driver cannot be
  // loaded: the machine lacks what it plays with): the learner is told once
  // in the program's run, when it is first asked to play the lesson media,
  // and everything goes on without its sound.
  void BackupEngineUnusable();

  // The lesson media is there but cannot be played on the active engine: a
  // file the engine cannot decode (empty, random bytes: engine 2 judges it
  // when it opens, engine 1 reports it a moment later), or no file at all at
  // its name. The readings are then timed by the clock as if the media
  // played without sound (from S1, at the speed, paused and sought as asked),
  // so that each reading still ends at S2 and the screens' repeats and
  // advances go on. A file that cannot be played is told to the learner once
  // for each lesson opened (VoiceSet forgets what was told); what is no file
  // is told by the lesson's opening, a missing file too, and a missing file
  // plays nothing as before.
  bool LessonMediaSilent() const { return silent_; }

  // The engines' objects, made on first use (null before). For the hosts'
  // windows and for tests.
  platform::media::MediaPlayer* MainPlayer() const { return main_.get(); }
  platform::media::MediaPlayer* PreviewPlayer() const { return preview_.get(); }
  platform::media::MediaPlayer* WordPlayer() const { return word_.get(); }
  platform::media::MciDevice* MMControl2() const { return mci2_.get(); }
  platform::media::MciDevice* MMControl3() const { return mci3_.get(); }

  // The end of a word sound on either engine: the word player reporting
  // itself stopped, the word device's notice of a play played out, or a
  // word that has no sound to play (so that what waits for the end goes on).
  std::function<void()> WordSoundEnded;

  // Runs once the main player has been made, so that its window can take
  // the player's events and size it (the player windows' code sets it).
  std::function<void()> PlayersMade;

 private:
  void EnsurePlayers();
  void EnsureMci();
  void Prepare(platform::StrView course, std::int64_t lesson);
  platform::ui::Button* ABReadCommand() const;
  // Engine 1 reports that the main player's file did not open or play.
  void MainPlayerFailed();
  // The lesson media cannot be played: from now on the clock times the
  // readings; `tell` says so to the learner (once for the file this lesson).
  void MediaSilent(bool tell);

  // Where a reading stands by the clock: at `from` (the engine's units) at
  // `since` (host milliseconds), moving on at `rate` while it runs. Kept
  // whatever the engine, as the engine is asked to seek, play and pause, so
  // that it can take over the moment the media is found unplayable.
  struct ReadingClock {
    double from = 0;
    std::int64_t since = 0;
    double rate = 1.0;
    bool running = false;
  };
  double ClockPosition() const;
  void RebaseClock();

  app::MainWindow& w_;
  std::unique_ptr<platform::media::MediaPlayer> main_;
  std::unique_ptr<platform::media::MediaPlayer> preview_;
  std::unique_ptr<platform::media::MediaPlayer> word_;
  std::unique_ptr<platform::media::MciDevice> mci2_;
  std::unique_ptr<platform::media::MciDevice> mci3_;
  double previewRate_ = 1.0;  // what the speed menus last gave the preview
  bool backupUnusableTold_ = false;
  bool silent_ = false;             // LessonMediaSilent
  ReadingClock clock_;
  std::set<platform::Str> silentTold_;  // files told unplayable since the lesson opened
};

}  // namespace playback
