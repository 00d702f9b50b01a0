#pragma once
// Engine 1 on libmpv: platform::media::MediaPlayer for the main player, its
// muted preview twin and the word player.
//
//   mpvhost::MpvOptions options;
//   options.resolveWidget = [](platform::ui::Control* c) { return widgetOf(c); };
//   std::unique_ptr<platform::media::MediaPlayer> player = mpvhost::CreateMpvPlayer(options);
//
// Never null: when libmpv cannot start, the player's Ok() is false and every
// call does nothing (reads give zeros, LastError() is CreateFailed).
//
// THREADS. libmpv runs its own threads; the player hands their news to the
// thread that created it (the program's main thread) through the Qt event
// loop, so PlayStateChange and Error run there, between handlers. Create and
// use players on that thread only. Without a QCoreApplication nothing is
// delivered by itself: call ProcessEvents() to take in what libmpv reported.
//
// LOCALE. libmpv refuses to start unless LC_NUMERIC is "C"; CreateMpvPlayer
// sets it (Qt sets the user's locale when the application object is made).
//
// POSITION. CurrentPosition() reads the player's own clock: the player
// watches the engine's position (reported every ~50 ms) and carries it on
// with a steady clock times the rate while playing, so a read costs
// nanoseconds. Only a read past an armed end (setPauseAt) asks libmpv where
// the sound itself is, and stays short of the end until the sound has got
// there, for two seconds at the most (sound_wait.h: an output that has
// stalled never gets there). Reads never go back while the media plays on.
// After Pause() the position is where the clock stood when the sound
// stopped, or the armed end for a sound that stalled short of it; after a
// seek it is the target until the engine has arrived there.
// A file with sound is timed by its sound as it reaches the output (not by
// its picture, which the engine shows ahead of it), on the time the sound
// was made at: positions, seeks, the end of a span and Duration() leave out
// the lag of a codec whose sound lies behind its time stamps (sound_lag.h).
//
// END OF A SPAN. setPauseAt(t) sets a precise timer on the program's thread
// for the moment the position clock passes t, and pauses there; without a
// QCoreApplication it does nothing (no event loop to fire the timer).
//
// VOLUME. setVolume(v) is the share of the file's amplitude that is heard:
// 100 the file as it is, 50 half of it (-6 dB), 0 nothing.
//
// FILES. setURL takes a program path ("\Book\1.mp3", found without regard to
// case below the program folder, see platform/system/files.h) or a real
// file-system path that exists as given.
//
// STATES. setURL: Transitioning, then Ready (opened, not started) or Playing
// (AutoStart); Play: Playing; Pause: Paused; Stop: Stopped (at 0); the end of
// the file: MediaEnded (paused at the end, the position stays readable; Play
// starts again from 0); a file that does not open, or an empty URL: Undefined.
// PlayStateChange is raised once for each change, after the engine confirms it.
//
// VIDEO. setDisplay(control) places the picture in a native child widget of
// the control's widget (from resolveWidget) at rect() (twips, converted at the
// widget's logical DPI); the control's widget clips it, so negative offsets
// and oversized rectangles crop. resolveWidget may return null until the host
// has made the widget: the player asks again at setRect, setVisible, setURL
// and when a file with a picture has been loaded. Mouse input on the picture
// raises MouseDown/MouseUp/MouseMove (buttons 1/2/4, shift 1/2/4, twips
// relative to the picture). Embedding needs an X11 window system (xcb).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/media_player.h"

class QWidget;

namespace platform::ui { class Control; }

namespace mpvhost {

struct MpvOptions {
  // The Qt widget that stands for a control; may be null (no picture).
  std::function<QWidget*(platform::ui::Control*)> resolveWidget;
  // libmpv's audio and video outputs ("null" for headless runs). Empty means
  // the environment's TAWEI_MPV_AO / TAWEI_MPV_VO when set, else libmpv's own
  // choice.
  std::string audioOutput;
  std::string videoOutput;
};

std::unique_ptr<platform::media::MediaPlayer> CreateMpvPlayer(const MpvOptions& options);

// For the program's start: players made from now on keep what they are told
// and start their engine only when first needed or at StartDeferredPlayers()
// (see deferred_player.h), so that libmpv is not loaded before the window
// shows. Ok() of such a player says whether libmpv is installed.
void DeferEngineStarts();
// Starts the engines of the players still waiting; players made afterwards
// start at once.
void StartDeferredPlayers();

// Takes in what libmpv has reported so far and raises the events it brings.
// Only needed where no Qt event loop runs; harmless otherwise. Does nothing
// for players that were not made by CreateMpvPlayer.
void ProcessEvents(platform::media::MediaPlayer& player);

// The engine's own position, asked of libmpv now, for measurements: once a
// pause has taken effect, where the engine stopped (CurrentPosition() then
// gives where the clock stood when the pause was asked), on the same time as
// CurrentPosition(). Nothing when the player was not made by
// CreateMpvPlayer, its engine has not started or could not, or the engine
// has no position (no file open). Reads only: the player goes on as it
// would have.
std::optional<double> EnginePosition(const platform::media::MediaPlayer& player);

}  // namespace mpvhost
