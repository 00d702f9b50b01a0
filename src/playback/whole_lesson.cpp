#include "playback/whole_lesson.h"

#include "app/main_window.h"
#include "platform/runtime/numbers.h"
#include "playback/find.h"

namespace playback {

using platform::Str;
namespace {

constexpr platform::StrView kStart = u"全文朗读";   // AllReadLesson while the reading is off
constexpr platform::StrView kStop = u"停止朗读";    // ... while it is on
constexpr platform::StrView kPause = u"暂停朗读";   // PauseReadLesson while reading (and off)
constexpr platform::StrView kResume = u"继续朗读";  // ... while paused
constexpr double kThumbTop = 255;                  // top of a scroll thumb's track, twips

platform::ui::Menu& Item(platform::ui::Form& menus, const Str& name, platform::StrView caption, bool enabled) {
  platform::ui::Menu& popup = find::Menu(menus, u"AllModeSet", u"全文模式设置");
  const bool made = menus.find(name) == nullptr;
  platform::ui::Menu& item = find::Menu(menus, name, Str(caption), &popup);
  if (made) item.setEnabled(enabled);
  return item;
}

}  // namespace

WholeLesson::WholeLesson(app::MainWindow& w)
    : AllReadLesson(Item(w.Form2, u"AllReadLesson", kStart, true)),
      PauseReadLesson(Item(w.Form2, u"PauseReadLesson", kPause, false)),
      w_(w) {
  AllReadLesson.on().Click = [this](int) { AllReadCom(); };
  PauseReadLesson.on().Click = [this](int) { PauseReadCom(); };
  // The whole-text screen's follow-up belongs with its screen; until the
  // screen brings its own, the lesson's reading brings this one.
  if (!w_.repeat.Timer5.on().Timer) w_.repeat.Timer5.on().Timer = [this](int) { Timer5Tick(); };
}

// Seek to S1, play, ReadTimer on, CloseTimer: the count is the caller's.
void WholeLesson::ReadCurrent() { w_.repeat.StartReading(); }

void WholeLesson::AllReadCom() {
  if (AllReadLesson.Caption() == kStart) {
    AllReadLesson.setCaption(Str(kStop));
    PauseReadLesson.setCaption(Str(kPause));
    PauseReadLesson.setEnabled(true);
    w_.CurrentSenIndex = 1;
    w_.lessons.ShowSentence();
    w_.CurrentReadCount = 0;
    w_.drills.GetWord();
    // Sentence 1 is read whatever the screen's count, even 0.
    ReadCurrent();
  } else {
    AllReadLesson.setCaption(Str(kStart));
    PauseReadLesson.setCaption(Str(kPause));
    PauseReadLesson.setEnabled(false);
    w_.engine.VoicePause();
    // No reading may end, and so none be counted or followed up, after the stop.
    w_.repeat.ReadTimer.setEnabled(false);
    w_.CurrentSenIndex = 1;
    w_.lessons.ShowSentence();
    w_.CurrentReadCount = 0;
    w_.drills.GetWord();
    // Showing sentence 1 has underlined it in the masking view; a stopped
    // reading marks no sentence there.
    auto& lines = w_.drills.SenLine;
    for (int i = 1; i <= w_.AllSenCount && lines.Exists(i); ++i) lines[i].setVisible(false);
  }
  ScrollToTop();
  FocusCombo2();
}

void WholeLesson::PauseReadCom() {
  if (PauseReadLesson.Caption() == kPause) {
    // ReadTimer stays on: a pause inside a sentence takes up where it stopped.
    w_.engine.VoicePause();
    PauseReadLesson.setCaption(Str(kResume));
  } else {
    // A pause taken while the follow-up waited left the media at the
    // sentence's end with nothing armed: playing on from there would run
    // past it. The follow-up step runs instead (the next reading, or the
    // next sentence). Inside the sentence the reading goes on, watched.
    w_.engine.VoiceGetPosition();
    if (w_.PlayerPosition >= w_.S2) {
      Timer5Tick();
    } else {
      w_.engine.VoicePlay();
      w_.repeat.ReadTimer.setEnabled(true);
    }
    PauseReadLesson.setCaption(Str(kPause));
  }
  FocusCombo2();
}

void WholeLesson::PauseOnEngineFailure() {
  if (AllReadLesson.Caption() != kStop || PauseReadLesson.Caption() != kPause) return;
  w_.engine.VoicePause();
  PauseReadLesson.setCaption(Str(kResume));
}

void WholeLesson::Timer5Tick() {
  auto& t5 = w_.repeat.Timer5;
  t5.setEnabled(false);
  if (w_.CurrentReadCount < w_.AllReadCount) {
    w_.lessons.ShowSentence();
    w_.drills.GetWord();
    ReadCurrent();
  }
  const int count = static_cast<int>(platform::rt::Val(w_.lessons.SenCountLabel.Caption()));
  if (w_.CurrentSenIndex < count && AllReadLesson.Caption() == kStop && w_.CurrentReadCount == w_.AllReadCount) {
    ++w_.CurrentSenIndex;
    w_.lessons.ShowSentence();
    w_.CurrentReadCount = 0;
    w_.drills.GetWord();
    if (w_.AllReadCount > 0) ReadCurrent();
    w_.words.WordPicture.setVisible(false);
  }
  if (w_.CurrentSenIndex == count) {
    // The last sentence: its readings still play out, but the lesson's
    // reading is over.
    AllReadLesson.setCaption(Str(kStart));
    PauseReadLesson.setCaption(Str(kPause));
    PauseReadLesson.setEnabled(false);
  }
  w_.reading.AllKeepInView();
}

void WholeLesson::ScrollToTop() {
  const double thumb = kThumbTop * w_.DpiRatio;
  w_.reading.AllWordMainPicture.setTop(0);
  w_.reading.AllWordMoveImage.setTop(thumb);
  w_.drills.MainPicture.setTop(0);
  w_.drills.MoveImage.setTop(thumb);
}

void WholeLesson::FocusCombo2() {
  if (w_.reading.Combo2.CanFocus()) w_.reading.Combo2.SetFocus();
}

}  // namespace playback
