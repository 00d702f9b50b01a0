#pragma once
// Players whose engine starts after the program's window is up. At start-up
// the program makes its players, tells them their file, volume, speed and
// window, and only then shows the window; starting libmpv at that point
// (loading the library, then an engine a player) would hold the first
// picture back by a few hundred milliseconds. A deferred player keeps what
// it is told (settings, file, position, whether to play) and starts its
// engine when StartDeferredPlayers() is called, handing it everything in
// the order it would have had it. Until then its position stands where it
// was put, its duration is 0 and its file counts as still opening
// (Transitioning), as for a file that takes a moment to open.
#include <memory>

#include "mpv/mpv_player.h"

namespace mpvhost {

// True while players are made deferred (from DeferEngineStarts() until
// StartDeferredPlayers()).
bool DeferringStarts();
std::unique_ptr<platform::media::MediaPlayer> CreateDeferredPlayer(const MpvOptions& options);
// The player that runs the engine: a deferred player's own once started
// (null before), any other player itself.
const platform::media::MediaPlayer* RunningPlayer(const platform::media::MediaPlayer& player);
// The player with its engine started at once (mpv_player.cpp).
std::unique_ptr<platform::media::MediaPlayer> CreateStartedPlayer(const MpvOptions& options);

}  // namespace mpvhost
