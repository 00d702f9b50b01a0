#pragma once
// Engine 1: the media-player control. Positions are seconds (double). The
// program keeps three: the main player (sound, and video in its window), a
// muted preview twin kept in lock-step, and the word player, which starts by
// itself when given a file.
#include <functional>

#include "platform/str.h"
#include "platform/ui/types.h"

namespace platform::ui { class Control; }

namespace platform::media {

// Play states as the engine reports them.
enum class PlayState {
  Undefined = 0, Stopped = 1, Paused = 2, Playing = 3, ScanForward = 4, ScanReverse = 5,
  Buffering = 6, Waiting = 7, MediaEnded = 8, Transitioning = 9, Ready = 10, Reconnecting = 11,
};

enum class MediaError { None = 0, CreateFailed, OpenFailed, Unsupported };

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;

  // False when the engine could not be created; every other call then does
  // nothing and reads give zeros, and the program reports the engine unusable.
  virtual bool Ok() const = 0;

  // Opening: setting the URL opens the file (and plays it when AutoStart is
  // on). An empty URL closes. A file that does not open sets LastError to
  // OpenFailed and raises Error; the position reads 0.
  virtual void setURL(const Str& path) = 0;
  virtual Str URL() const = 0;
  virtual void setAutoStart(bool v) = 0;
  virtual bool AutoStart() const = 0;

  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;  // back to 0, Stopped

  // Current position in seconds. Reads happen every 10 ms while a sentence
  // plays: they are cheap and never block on the engine's thread. Seeking is
  // exact (to the sample), not to the nearest key frame.
  virtual double CurrentPosition() const = 0;
  virtual void setCurrentPosition(double seconds) = 0;
  virtual double Duration() const = 0;  // 0 until known

  // The end of the span being read. While playing, the player pauses by
  // itself as soon as its position has passed `seconds` (just past it, never
  // short of it), as Pause() would, so that the sound stops on time rather
  // than when the next position poll notices. The poll still decides what
  // the end means. One end at a time; a negative or NaN value clears it, and
  // so do Play(), Pause(), Stop(), a seek and a new URL: whoever arms it arms
  // it again after those. A rate change moves the moment, not the place. An
  // end at or beyond the media's own end is left to that end. An engine that
  // cannot do this ignores it (the poll then stops the sound, a poll late).
  virtual void setPauseAt(double seconds) { (void)seconds; }
  // The armed end, or a negative value for none.
  virtual double PauseAt() const { return -1; }

  virtual double Rate() const = 0;
  virtual void setRate(double rate) = 0;  // 1.0 or 0.5; pitch is kept
  virtual int Volume() const = 0;
  // 0..100: the share of the file's amplitude that is heard (50: half, -6 dB).
  virtual void setVolume(int volume) = 0;
  virtual bool Mute() const = 0;
  virtual void setMute(bool v) = 0;

  // At the end of the media the player raises MediaEnded and then Stopped,
  // and stays Stopped with the position at the end; Play starts it over.
  virtual PlayState playState() const = 0;
  virtual MediaError LastError() const = 0;

  // Where the picture goes: a window (form or picture box) and the player's
  // rectangle inside it, in twips. Negative offsets and sizes larger than the
  // window crop the picture, as the window clips its child.
  virtual void setDisplay(ui::Control* window) = 0;
  virtual void setRect(const ui::Rect& twips) = 0;
  virtual ui::Rect rect() const = 0;
  virtual void setVisible(bool v) = 0;

  // Events, raised on the program's thread between handlers.
  std::function<void(int newState)> PlayStateChange;
  std::function<void(MediaError)> Error;
  std::function<void(int button, int shift, double x, double y)> MouseDown, MouseUp, MouseMove;
};

}  // namespace platform::media
