#include "playback/engine.h"

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"

namespace playback {

Engine::Engine(app::MainWindow& w) : w_(w) {}

Engine::~Engine() = default;

void Engine::EnsurePlayers() {
  if (main_) return;
  platform::Host* host = platform::CurrentHost();
  if (host == nullptr) return;
  main_ = host->Media().CreatePlayer();
  preview_ = host->Media().CreatePlayer();
  main_->setDisplay(&w_.VoiceForm);
  preview_->setDisplay(&w_.VideoForm);
}

void Engine::Prepare(platform::StrView course, std::int64_t lesson) {
  EnsurePlayers();
  if (!main_) return;
  main_->setAutoStart(false);
  preview_->setAutoStart(false);
  main_->setVolume(lesson::MainPlayerVolume(course, lesson));
  // The preview only shows the picture; the sound comes from the main player.
  preview_->setVolume(0);
}

void Engine::VoiceSet() { Prepare(w_.CurrentBook, w_.CurrentLesson); }

void Engine::NoteVoiceSet() {
  // The tag's lesson as a number; a damaged tag reads as 0 and takes the
  // course's ordinary settings.
  const double lesson = platform::rt::Val(w_.NoteSrcLesson);
  Prepare(w_.NoteSrcBook, lesson >= 1 && lesson < 1e9 ? static_cast<std::int64_t>(lesson) : 0);
}

void Engine::VoiceOpen() {
  EnsurePlayers();
  if (!main_) return;
  main_->setURL(w_.MediaFile);
  preview_->setURL(w_.MediaFile);
}

}  // namespace playback
