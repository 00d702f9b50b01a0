#include "playback/engine.h"

#include <cmath>
#include <limits>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/media/mci_strings.h"
#include "platform/ui/controls.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "playback/find.h"

namespace playback {
namespace {

using platform::media::MciMode;
using platform::media::PlayState;

constexpr int kWordPlayerVolume = 70;
constexpr platform::StrView kLessonPlayFailed =
    u"备用发音引擎无法继续播放，朗读已停止。您可以再试一次，或在“选择发音引擎”中改用默认引擎。";
constexpr platform::StrView kBackupEngineUnusable =
    u"您系统中的备用发音引擎出现问题，备用发音引擎无法使用。您可以在“选择发音引擎”中改用默认引擎。";
constexpr platform::StrView kMediaUnplayable = u"当前课程的语音文件无法播放（文件已损坏，或不是能识别的声音、视频格式）：";
constexpr platform::StrView kMediaUnplayableGoesOn = u"\n本课将没有声音，各句仍按原有的时间进行。";
// How close to its end engine 1 reports a file that has played out (its
// last position report may fall a little short of the duration).
constexpr double kEndTolerance = 0.25;

// A position in milliseconds for the backup engine's 32-bit start point: a
// time that is no number starts at 0, one beyond the range at its edge.
std::int32_t MciTime(double ms) {
  if (std::isnan(ms)) return 0;
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  return platform::rt::CLng(ms < lo ? lo : ms > hi ? hi : ms);
}

}  // namespace

Engine::Engine(app::MainWindow& w) : w_(w) {
  // The preview's window loads only when engine 1 can start: its load is the
  // proof the engine choice and the start-up rely on.
  w_.VideoForm.onForm().Load = [this] {
    if (!preview_) {
      platform::Host* host = platform::CurrentHost();
      if (host == nullptr) platform::Raise(platform::ErrorCode::ObjectMissing, "no host");
      preview_ = host->Media().CreatePlayer();
      preview_->setDisplay(&w_.VideoForm);
      preview_->setRate(previewRate_);
    }
    if (!preview_->Ok()) {
      preview_.reset();
      platform::Raise(platform::ErrorCode::ObjectMissing, "the default engine cannot start");
    }
    w_.WmpEnable = 1;
  };
}

Engine::~Engine() = default;

bool Engine::BackupEngine() const { return w_.engineChoice.Option3.Value(); }

platform::ui::Button* Engine::ABReadCommand() const {
  return find::Find<platform::ui::Button>(w_.Form1, u"ABReadCommand");
}

bool Engine::LoadVideoForm() {
  if (w_.VideoForm.Loaded() && preview_) return true;
  return w_.VideoForm.Load();
}

void Engine::EnsurePlayers() {
  platform::Host* host = platform::CurrentHost();
  if (host == nullptr) return;
  if (!main_) {
    if (!w_.VoiceForm.Loaded()) w_.VoiceForm.Load();
    main_ = host->Media().CreatePlayer();
    main_->setDisplay(&w_.VoiceForm);
    word_ = host->Media().CreatePlayer();  // hidden; it starts by itself when given a file
    // Said, not assumed: a player made by an engine whose default is not to
    // start would load every word and never sound it.
    word_->setAutoStart(true);
    word_->PlayStateChange = [this](int state) {
      if (state == static_cast<int>(PlayState::Stopped) && WordSoundEnded) WordSoundEnded();
    };
    word_->Error = [this](platform::media::MediaError) {
      if (WordSoundEnded) WordSoundEnded();
    };
    main_->Error = [this](platform::media::MediaError) { MainPlayerFailed(); };
    if (PlayersMade) PlayersMade();
  }
  if (!preview_) LoadVideoForm();
}

void Engine::UnloadPlayerWindows() {
  w_.VoiceForm.Unload();
  main_.reset();
  word_.reset();
  w_.VideoForm.Unload();
  preview_.reset();
}

void Engine::EnsureMci() {
  platform::Host* host = platform::CurrentHost();
  if (host == nullptr || mci2_) return;
  mci2_ = host->Media().CreateMci();
  mci2_->Done = [this](platform::media::MciNotify why) {
    if (why == platform::media::MciNotify::Failure) LessonPlayFailed();
  };
  mci3_ = host->Media().CreateMci();
  // Only a play that ran out is a word's end; a play cut by the next word's
  // "close" is followed by that word's own end.
  mci3_->Done = [this](platform::media::MciNotify why) {
    if (why != platform::media::MciNotify::Aborted && why != platform::media::MciNotify::Superseded &&
        WordSoundEnded)
      WordSoundEnded();
  };
}

void Engine::SetPlayerRate(double rate) {
  // A silent reading goes on at the new speed from where it stands.
  if (!BackupEngine() && rate > 0) {
    RebaseClock();
    clock_.rate = rate;
  }
  previewRate_ = rate;
  if (main_) main_->setRate(rate);
  if (preview_) preview_->setRate(rate);
}

void Engine::Prepare(platform::StrView course, std::int64_t lesson) {
  if (BackupEngine()) {
    EnsureMci();
    if (!mci2_) return;
    mci2_->Command(u"close");
    mci2_->setNotify(true);
    mci2_->setShareable(false);
    mci2_->setTimeFormat(0);
    mci2_->setDisplay(&w_.engineChoice.Picture9);  // until the display is routed elsewhere
    mci3_->Command(u"close");
    mci3_->setNotify(true);
    mci3_->setShareable(false);
    mci3_->setTimeFormat(0);
    return;
  }
  EnsurePlayers();
  if (!main_) return;
  main_->setAutoStart(false);
  if (preview_) preview_->setAutoStart(false);
  main_->setVolume(lesson::MainPlayerVolume(course, lesson));
  if (preview_) {
    // The preview only shows the picture; the sound comes from the main player.
    preview_->setVolume(0);
    const lesson::PreviewRect r = lesson::PreviewGeometry(course, lesson);
    const double k = w_.DpiRatio;
    preview_->setRect({r.left * k, r.top * k, r.width * k, r.height * k});
  }
  word_->setVolume(kWordPlayerVolume);
}

void Engine::VoiceSet() {
  // A lesson opens: a file it cannot play is told again.
  silentTold_.clear();
  Prepare(w_.CurrentBook, w_.CurrentLesson);
}

void Engine::NoteVoiceSet() {
  // The tag's lesson as a number; a damaged tag reads as 0 and takes the
  // course's ordinary settings.
  const double lesson = platform::rt::Val(w_.NoteSrcLesson);
  Prepare(w_.NoteSrcBook, lesson >= 1 && lesson < 1e9 ? static_cast<std::int64_t>(lesson) : 0);
}

void Engine::VoiceOpen() {
  // A file opens at its start, paused, and plays until found unplayable.
  silent_ = false;
  clock_ = ReadingClock{};
  // A pipe that nothing writes would hold an engine's opening for ever, a
  // device could feed it without end: only a file is given to an engine.
  const bool noFile = !w_.MediaFile.empty() && platform::sys::NotAFileAt(w_.MediaFile) != 0;
  const Str file = noFile ? Str() : w_.MediaFile;
  if (BackupEngine()) {
    EnsureMci();
    if (!mci2_) return;
    mci2_->setFileName(file);
    mci2_->Command(u"Open");
    // The device judges a file by what it can decode as it opens it. A
    // device that cannot start at all is told when it is first asked to play.
    const int error = mci2_->Error();
    const bool undecodable = error != 0 && error != platform::media::mcierr::CannotLoadDriver &&
                             platform::sys::FileExists(w_.MediaFile);
    if (noFile || undecodable) MediaSilent(undecodable);
    return;
  }
  EnsurePlayers();
  if (!main_) return;
  main_->setURL(file);
  if (preview_) preview_->setURL(file);
  // The main player takes the chosen speed on every open; the preview keeps
  // the rate the speed menus last gave it (SetPlayerRate).
  main_->setRate(w_.speed.Rate());
  clock_.rate = w_.speed.Rate();
  if (noFile) MediaSilent(false);
}

void Engine::MainPlayerFailed() {
  // Only news of the file open now counts: an earlier file's error may come
  // after the next file was given.
  if (BackupEngine() || !main_ || silent_ || w_.MediaFile.empty()) return;
  if (main_->URL() != w_.MediaFile || main_->LastError() == platform::media::MediaError::None) return;
  // A missing file was told as the lesson opened, and plays nothing as ever.
  if (!platform::sys::FileExists(w_.MediaFile)) return;
  MediaSilent(true);
}

void Engine::MediaSilent(bool tell) {
  // A reading asked for before the engine gave up goes on by the clock from
  // where it was asked to start.
  silent_ = true;
  if (!tell || !silentTold_.insert(w_.MediaFile).second) return;
  if (platform::Host* host = platform::CurrentHost())
    host->MessageBox(Str(kMediaUnplayable) + platform::sys::ShownPath(w_.MediaFile) + Str(kMediaUnplayableGoesOn),
                     u"提示");
}

double Engine::ClockPosition() const {
  if (!clock_.running) return clock_.from;
  platform::Host* host = platform::CurrentHost();
  const double ms = host ? static_cast<double>(host->NowMs() - clock_.since) * clock_.rate : 0;
  // Engine 2 counts whole milliseconds, engine 1 seconds.
  return BackupEngine() ? clock_.from + std::floor(ms) : clock_.from + ms / 1000;
}

void Engine::RebaseClock() {
  clock_.from = ClockPosition();
  if (platform::Host* host = platform::CurrentHost()) clock_.since = host->NowMs();
}

void Engine::VoiceSetPosition() {
  RebaseClock();
  clock_.from = BackupEngine() ? MciTime(w_.S1) : std::isnan(w_.S1) ? 0 : w_.S1;
  if (BackupEngine()) {
    EnsureMci();
    if (mci2_) mci2_->setFrom(MciTime(w_.S1));  // the next "play" starts there
    return;
  }
  EnsurePlayers();
  if (!main_) return;
  main_->setCurrentPosition(w_.S1);
  if (preview_) preview_->setCurrentPosition(w_.S1);
}

void Engine::VoicePlay() {
  if (!clock_.running) {
    RebaseClock();
    clock_.running = true;
  }
  if (BackupEngine()) {
    EnsureMci();
    // A device with nothing open has nothing to play.
    if (mci2_ && !silent_) mci2_->Command(u"play");
    if (mci2_ && !silent_ && mci2_->Error() == platform::media::mcierr::CannotLoadDriver) BackupEngineUnusable();
  } else {
    EnsurePlayers();
    if (main_) main_->Play();
    if (preview_) preview_->Play();
  }
  platform::ui::Button* ab = ABReadCommand();
  if (ab && ab->Caption() != kABResetCaption) ab->setForeColor(kPlayingMark);
  // Engine 1's windows hear of a start as they would from a player that
  // plays (some screens only cue the media and stop a start at once); last,
  // as the player's news comes after the start.
  if (silent_ && !BackupEngine() && main_ && main_->PlayStateChange)
    main_->PlayStateChange(static_cast<int>(PlayState::Playing));
}

void Engine::VoicePause() {
  RebaseClock();
  clock_.running = false;
  if (BackupEngine()) {
    EnsureMci();
    if (mci2_) mci2_->Command(u"stop");
  } else {
    EnsurePlayers();
    if (main_) main_->Pause();
    if (preview_) preview_->Pause();
  }
  // While an A-B span repeats the button keeps its span between readings.
  platform::ui::Button* ab = ABReadCommand();
  if (ab && ab->Caption() != kABResetCaption) {
    ab->setForeColor(kStoppedMark);
    ab->setCaption(u"A-B");
  }
  w_.repeat.CloseTimer();
}

void Engine::VoiceSetEnd() {
  // On the 10 ms polling path too: nothing made, and an end that is no
  // number arms nothing (the poll ends such a reading at once).
  if (BackupEngine() || silent_ || !main_ || std::isnan(w_.S2)) return;
  main_->setPauseAt(w_.S2);
  if (preview_) preview_->setPauseAt(w_.S2);
}

void Engine::LessonPlayFailed() {
  w_.wholeLesson.PauseOnEngineFailure();
  if (w_.videoMode.VideoTimer.Enabled()) w_.videoMode.VideoPauseCommand_Click();
  // No poll may count the stopped reading as read, nor a follow-up start it again.
  w_.repeat.ReadTimer.setEnabled(false);
  VoicePause();
  if (platform::Host* host = platform::CurrentHost()) host->MessageBox(Str(kLessonPlayFailed), u"提示");
}

void Engine::BackupEngineUnusable() {
  // Every reading afterwards finds it so again: once is enough.
  if (backupUnusableTold_) return;
  backupUnusableTold_ = true;
  if (platform::Host* host = platform::CurrentHost()) host->MessageBox(Str(kBackupEngineUnusable), u"提示");
}

void Engine::VoiceGetPosition() {
  // On the 10 ms polling path: one read, nothing made.
  if (silent_) {
    w_.PlayerPosition = ClockPosition();
  } else if (BackupEngine()) {
    if (mci2_) w_.PlayerPosition = mci2_->Position();
  } else if (main_) {
    w_.PlayerPosition = main_->CurrentPosition();
  }
}

bool Engine::MediaAtEnd() const {
  if (silent_) return false;  // no length to end at: each reading ends at its S2
  if (BackupEngine()) {
    if (!mci2_) return false;
    const std::int32_t length = mci2_->Length();
    return mci2_->Mode() == MciMode::Stopped && length > 0 && mci2_->Position() >= length;
  }
  if (!main_) return false;
  const PlayState state = main_->playState();
  const double duration = main_->Duration();
  // The state alone may still tell of an earlier end while a new play from
  // S1 is starting; the position tells them apart.
  return (state == PlayState::MediaEnded || state == PlayState::Stopped) && duration > 0 &&
         main_->CurrentPosition() >= duration - kEndTolerance;
}

void Engine::WordSoundOpen() {
  const auto* card = find::Find<platform::ui::Label>(w_.Form1, u"WordEnglishTextLabel");
  PlayWordSound(card ? card->Caption() : Str());
}

Str Engine::WordSoundPath(const Str& word) {
  // The file is named from a word of lesson or dictionary text: a word that
  // could name another folder has no sound.
  const bool usable = !word.empty() && word != u"." && word != u".." && word.find_first_of(u"/\\") == Str::npos;
  return usable ? u"\\Word\\" + word.substr(0, 1) + u"\\" + word + u".wav" : Str();
}

void Engine::PlayWordSound(const Str& word) { PlayOnWordPlayer(WordSoundPath(word)); }

void Engine::PlayOnWordPlayer(const Str& path) {
  if (path.empty() || !platform::sys::FileExists(path)) {
    WordSoundStop();
    // No sound is as good as a sound that has ended.
    if (WordSoundEnded) WordSoundEnded();
    return;
  }
  if (BackupEngine()) {
    EnsureMci();
    if (!mci3_) return;
    mci3_->Command(u"close");
    mci3_->setFileName(path);
    mci3_->Command(u"open");
    mci3_->Command(u"play");
    // A file the device cannot play never notifies.
    if (mci3_->Error() != 0 && WordSoundEnded) WordSoundEnded();
    return;
  }
  EnsurePlayers();
  if (!word_) return;
  word_->setURL(path);
  word_->setCurrentPosition(0);
}

void Engine::WordSoundStop() {
  if (BackupEngine()) {
    EnsureMci();
    if (mci3_) mci3_->Command(u"stop");
    return;
  }
  EnsurePlayers();
  if (word_) word_->Stop();
}

}  // namespace playback
