#pragma once
// Engine 2, the multimedia control, on Qt Multimedia: QMediaPlayer with a
// QAudioOutput for lesson media, and the capture device for the "WaveAudio"
// recorder. Lives on the GUI thread; every Done arrives there, queued, after
// the handler that caused it has returned.
//
// Behaviour the program relies on:
// - "open" reports truthfully: a missing file fails at once (Error 275); a
//   file the backend cannot read fails once the backend says so. The command
//   waits for that answer in a local event loop, at most 2 s, with user input
//   held back (timers may fire meanwhile, as they would while any dialog is
//   up). A file the backend takes is judged by what it can decode: one with
//   no length, or of sound alone whose first sound does not decode within
//   1.5 s more, fails too (Error 296, InvalidFile): the FFmpeg backend takes
//   random bytes for an MP3 and plays nothing. Opening an open device closes
//   it first.
// - "stop" holds the position, like "pause" (the program pauses a sentence
//   with "stop" and goes on with a plain "play"); only the mode differs.
//   The sound output plays on for up to a tenth of a second after either:
//   a "play" that comes sooner (a sentence read again with no pause) starts
//   the backend once that sound has ended, up to 0.15 s after the stop, so
//   that the new play's position keeps with its own sound.
//   "play" starts at From when set (From is then cleared), else goes on from
//   the position; a plain "play" at the end plays nothing and completes.
//   "seek" goes to From (cleared) or to 0 and leaves the device stopped.
// - With Notify on, each "play" is answered by exactly one Done: Successful
//   at the end of the media, Superseded when another "play" comes first,
//   Aborted when "stop", "pause", "seek", "close" or "open" interrupts it,
//   Failure when the backend fails while playing, and at once when the
//   machine has no sound output (the media opens all the same).
// - An end of the media that comes well short of its length (the file was
//   cut while it played, or could not be read on) is a failure too: the
//   device stops where the sound stopped and a notified play is answered
//   with Failure. How far a play has got is told by the clock (the backend
//   reports any end at the media's length). A length that was only an
//   estimate may lie past the true end: an end once the whole file, as it
//   was opened, has been read is the media's end.
// - Position() asks the backend for its position: tens of microseconds, no
//   waiting on the media thread. The backend moves its figure about every
//   100 ms; between two moves of a play under way the position goes on with
//   the clock (at the rate, never more than one step ahead), so that a
//   sentence's end is seen within a poll, not up to a tenth of a second late.
//   The figure counts the sound handed to the output, which at the start of
//   a play runs up to a tenth of a second ahead of the sound: the position
//   of a play goes no further than the time since the backend was set
//   playing, and never back while it plays.
//   Once the media has played to its end the position is its length.
// - "open" reads the file through the program's own file object, so that a
//   path in any script opens (the backend's own file reading refuses a
//   path with Chinese characters), and tells the backend what the file
//   holds by its bytes, in a form the backend plays at the file's level
//   (media_source.h): whatever its name, MPEG audio of any layer and WAV
//   play as such, and a mono MP3 or WAV is heard at its level on each
//   channel (a mono video's sound, or mono MPEG audio of layer I or II, 3 dB
//   under it: the backend spreads it, and cannot be given it otherwise).
//   Only the file's head is read to tell, so an open costs the same for a
//   lesson of any length.
// - A play whose position stands still for about two seconds while the
//   device is playing is set going again (pause, then play from where it
//   stands), at most three times per "play": the GStreamer backend on a
//   PulseAudio sink has been seen to leave a play started after a seek stuck
//   at its start point, and a learner would wait on a silent sentence
//   (qtmedia/backend.h: the engines use the FFmpeg backend where it is
//   there; the watch stays for any backend left stuck).
//   A play still stalled after its last restart has failed: the device
//   stops where it stands (mode "stopped") and a notified play is answered
//   with Failure, as a play the backend broke off is.
// - setDisplay(window) draws the video into that window of the program,
//   filling it. While no play goes on, the window the picture moves into
//   shows at once the frame where the media stands, also before the first
//   play since the media opened; the position and the mode stay as they
//   are, and at the end of the media nothing changes.
// - setRate(0.5) slows the media down; Qt Multimedia 6.4 does not keep the
//   pitch (both of its backends play a 440 Hz tone at 220 Hz at half speed).
//
// DeviceType "WaveAudio" makes the device a recorder on the capture device:
// "open" starts a new, empty recording in memory (FileName is neither read
// nor written), "record" records from the default input, "stop" ends the
// recording, which stays in memory until the device is opened again or
// closed ("stop" fails with OutOfMemory when the capture could not keep it),
// "play" plays the recording (from From, or on from the position), "save"
// writes it to FileName as a WAV. It does not play files it did not record.
// Other device types ("", "MPEGVideo", ...) play files through the media
// player.
//
// File names are program paths (platform/system/files.h).
#include <functional>
#include <memory>
#include <optional>

#include <QElapsedTimer>
#include <QPointer>

#include "platform/media/mci_device.h"
#include "qtmedia/module_api.h"  // qtmedia::WidgetResolver
#include "qtmedia/stall_watch.h"

class QAudioOutput;
class QFile;
class QIODevice;
class QMediaPlayer;
class QObject;
class QTimer;
class QVideoWidget;
class QWidget;

namespace qtmedia {

class QtCapture;
class VideoFit;

// Error() reports the numbers of platform::media::mcierr when a command
// fails: UnrecognizedCommand, UnsupportedFunction, FileNotFound,
// DeviceNotReady, FileNotSaved, InvalidFile, OutOfMemory, and
// WaveInputsUnsuitable when the recorder has no input device.
class QtMci : public platform::media::MciDeviceSettings {
 public:
  // `resolver` may be null: video then plays nowhere (the sound still plays).
  explicit QtMci(WidgetResolver resolver = {});
  ~QtMci() override;

  std::int32_t Position() const override;
  std::int32_t Length() const override;
  void setRate(double rate) override;
  void setVolume(int volume) override;
  void setDisplay(platform::ui::Control* window) override;

  void Command(const platform::Str& command) override;
  platform::media::MciMode Mode() const override;

  // The widget the picture is drawn into, or null (for tests and the host).
  QVideoWidget* VideoWidget() const;
  // The backend's player, for tests that must upset it behind the device's
  // back.
  QMediaPlayer* BackendPlayer() const { return player_.get(); }
  // The WaveAudio recorder's capture (null before its first "open"), for
  // tests that limit what it may keep.
  QtCapture* Recorder() const { return capture_.get(); }
  // How many times a stalled play has been set going again since the device
  // was made.
  int StallRestarts() const { return stallRestarts_; }

 private:
  bool IsWave() const;
  void Open();
  void Close();
  void Play();
  void Halt(platform::media::MciMode mode);  // "stop" and "pause"
  void Seek();
  void Record();
  void Fail(int code);
  // Ends the outstanding play notification (if any) with `code`.
  void Finish(platform::media::MciNotify code);
  void Post(platform::media::MciNotify code);
  void OnMediaStatus(int status);
  void OnPlayerError();
  void AttachVideo();
  // Has the backend draw the frame where the media stands, when no play
  // draws frames.
  void ShowHeldFrame();
  // Sets the backend playing, and the watch for a stall.
  void StartPlayer();
  void WatchPlay();
  void CheckStall();
  void RenewAudioOutput();
  // Gives the player the audio output when the machine has a sound output,
  // and none when it has not; true when it has.
  bool AttachAudioOutput();
  // The play position was just set: the backend's figure now is where the
  // play starts, not a step of a moving play.
  void ForgetPositionStep();
  // The play under way starts, or is set going again, at `from`.
  void StartPlayClock(qint64 from);
  // How far the play under way has got by the clock, at the rate: never
  // short of the sound, a start's own delay counting as played.
  qint64 PlayedTo() const;
  // Whether the end of the media just reported came well before its length.
  bool EndedEarly() const;
  bool FileAsOpened() const;
  // What the backend reads: a view of the file, or the file itself.
  QIODevice* Source() const;

  WidgetResolver resolver_;
  double rate_ = 1.0;
  int volume_ = 100;
  platform::ui::Control* display_ = nullptr;

  bool open_ = false;
  platform::media::MciMode mode_ = platform::media::MciMode::NotOpen;
  bool notifyPending_ = false;  // a play with Notify on has not been answered yet
  std::optional<std::int32_t> wavePosition_;  // a "seek" on the recorder
  StallWatch stall_;
  int kicks_ = 0;  // restarts of the current play
  int stallRestarts_ = 0;

  // The backend's last figure, when it was first seen, and whether it was
  // seen move while playing (only then does the position go on from it).
  mutable qint64 seenPosition_ = -1;
  mutable QElapsedTimer seenAt_;
  mutable bool seenMoving_ = false;
  // Where the play under way started (or restarted), since when the
  // backend has played it, and the last position read of it.
  qint64 playFrom_ = 0;
  QElapsedTimer playClock_;
  mutable qint64 lastRead_ = 0;
  qint64 playStart_ = 0;  // where the play asked for starts, once the backend plays
  bool atEnd_ = false;  // played to the end, no new position set since
  QElapsedTimer haltedAt_;  // when a play was last paused or stopped

  qint64 openedSize_ = -1;     // the media file's size when it was opened
  std::optional<qint64> cutShortAt_;  // where the sound stopped, at an end that came early

  std::unique_ptr<QFile> file_;       // the open media
  std::unique_ptr<QIODevice> view_;  // what the backend reads of the file, when not the file itself
  std::unique_ptr<QObject> context_;  // receiver of Qt signals and queued Dones
  std::unique_ptr<QAudioOutput> audio_;
  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QtCapture> capture_;
  std::unique_ptr<QTimer> stallTimer_;
  std::unique_ptr<QTimer> startTimer_;  // a play waiting for the last one's sound to end
  QPointer<QVideoWidget> video_;
  std::unique_ptr<VideoFit> videoFitter_;
};

}  // namespace qtmedia
