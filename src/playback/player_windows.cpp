#include "playback/player_windows.h"

#include <algorithm>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/resume_next.h"
#include "playback/find.h"

namespace playback {

namespace screen = app::screen;
namespace {

using platform::media::MediaPlayer;
using platform::ui::Form;
using platform::ui::PictureBox;
using platform::ui::Rect;
using platform::ui::Timer;

constexpr int kPlaying = 3;

// Design sizes of the two windows and of the main player inside VoiceForm.
constexpr double kVideoFormWidth = 2955, kVideoFormHeight = 2310;
constexpr double kVoiceFormWidth = 12675, kVoiceFormHeight = 7215;
constexpr Rect kMainPlayerRect{0, 0, 11580, 6975};

PictureBox& PreviewPlace(Form& form) {
  PictureBox& p = find::One<PictureBox>(form, u"Picture6");
  p.setVisible(false);
  p.Move(30, 1020, kVideoFormWidth, kVideoFormHeight);
  return p;
}

Timer& OneShot(Form& form, const platform::Str& name, int ms) {
  Timer& t = find::One<Timer>(form, name);
  t.setEnabled(false);
  t.setInterval(ms);
  return t;
}

}  // namespace

PlayerWindows::PlayerWindows(app::MainWindow& w)
    : Picture6(PreviewPlace(w.Form1)), Timer8(OneShot(w.Form1, u"Timer8", 100)), w_(w) {
  w.VideoForm.Move(w.VideoForm.Left(), w.VideoForm.Top(), kVideoFormWidth, kVideoFormHeight);
  w.VoiceForm.Move(w.VoiceForm.Left(), w.VoiceForm.Top(), kVoiceFormWidth, kVoiceFormHeight);
  w.VoiceForm.setBackColor(platform::ui::kBlack);
  designFontSize_ = w.VideoForm.font().size;

  Timer8.on().Timer = [this](int) { Timer8_Timer(); };
  w.Form1.onForm().Resize = [this] { Form1_Resize(); };
  w.VoiceForm.onForm().Resize = [this] { VoiceFormResized(); };
  // The engine's own load of VideoForm proves the engine; the window's
  // scaling follows it.
  auto engineLoad = w.VideoForm.onForm().Load;
  w.VideoForm.onForm().Load = [this, engineLoad] {
    if (engineLoad) engineLoad();
    VideoFormLoaded();
  };
  w.engine.PlayersMade = [this] { PlayersMade(); };

  w.SetPlayerFormPos = [this] { SetPlayerFormPos(); };
  w.SetNoteVideo = [this] { SetNoteVideo(); };
  w.imk = [this] { imk(); };
  w.engineChoice.SetBookTreeView = [this] { SetBookTreeView(); };
}

bool PlayerWindows::Backup() const { return w_.engine.BackupEngine(); }

void PlayerWindows::HideBoth() {
  w_.VideoForm.Hide();
  w_.VoiceForm.Hide();
}

void PlayerWindows::ShowOwned(Form& window) {
  // Owned by the main window: it stays above it and is minimised with it.
  window.Show(&w_.Form1);
}

void PlayerWindows::Route(bool video) {
  platform::rt::ResumeNext rn;
  if (w_.ModeIndex == screen::kMini) {
    rn([&] { w_.VideoForm.Hide(); });
    rn([&] { w_.VoiceForm.Hide(); });
    return;
  }
  if (!video) {
    rn([&] { w_.VideoForm.Hide(); });
    rn([&] { w_.VoiceForm.Hide(); });
  } else if (w_.ModeIndex == screen::kVideo) {
    rn([&] { w_.VideoForm.Hide(); });
    rn([&] { ShowOwned(w_.VoiceForm); });
  } else {
    rn([&] { w_.VoiceForm.Hide(); });
    rn([&] { ShowOwned(w_.VideoForm); });
  }
}

void PlayerWindows::SetPlayerFormPos() {
  platform::rt::ResumeNext rn;
  if (rn.Cond([&] { return Backup(); })) return;
  if (w_.ModeIndex == screen::kMini) {
    rn([&] { w_.VideoForm.Hide(); });
    rn([&] { w_.VoiceForm.Hide(); });
    return;
  }
  const double r = w_.DpiRatio;
  Form& f = w_.Form1;
  Form& preview = w_.VideoForm;
  Form& voice = w_.VoiceForm;
  const auto& vd = w_.video;
  rn([&] { preview.Move(f.Left() + 30 * r, preview.Top(), preview.Width(), preview.Height()); });
  rn([&] { preview.Move(preview.Left(), f.Top() + 1020 * r, preview.Width(), preview.Height()); });
  rn([&] { voice.Move(f.Left() + vd.VideoModePicture.Left() + 75 * r, voice.Top(), voice.Width(), voice.Height()); });
  rn([&] { voice.Move(voice.Left(), f.Top() + 1385 * r, voice.Width(), voice.Height()); });
  rn([&] { voice.Move(voice.Left(), voice.Top(), vd.Picture8.Width(), voice.Height()); });
  rn([&] { voice.Move(voice.Left(), voice.Top(), voice.Width(), vd.Picture8.Height()); });
}

void PlayerWindows::Form1_Resize() {
  platform::rt::ResumeNext rn;
  if (!rn.Cond([&] { return Backup(); })) {
    // The notebook course is no video course: both hide here, and the next
    // sentence's SetNoteVideo shows the right one again.
    bool video = false;
    rn([&] { video = lesson::IsVideoLesson(w_.CurrentBook, w_.CurrentLesson); });
    Route(video);
  }
  const auto state = w_.Form1.windowState();
  if (state == platform::ui::WindowState::Minimized || state == platform::ui::WindowState::Maximized) return;
  rn([&] { Timer8.setEnabled(true); });
}

void PlayerWindows::SetNoteVideo() {
  platform::rt::ResumeNext rn;
  if (!rn.Cond([&] { return lesson::IsNotebookCourse(w_.CurrentBook); })) return;
  if (rn.Cond([&] { return Backup(); })) return;
  const double lesson = platform::rt::Val(w_.NoteSrcLesson);
  const bool video = lesson >= 1 && lesson < 1e9 &&
                     lesson::IsVideoLesson(w_.NoteSrcBook, static_cast<std::int64_t>(lesson));
  // A sentence from a lesson without video hides both windows, so that the
  // picture of an earlier video sentence does not stay over the new sound.
  Route(video);
}

void PlayerWindows::imk() {
  w_.dictation.ResultsPicture.setVisible(false);
  w_.screens.FocusModeInput();
  if (Backup()) return;
  if (w_.ModeIndex == screen::kMini) {
    HideBoth();
    return;
  }
  // The results panel hid the preview in the normal layout only.
  if (lesson::IsVideoLesson(w_.CurrentBook, w_.CurrentLesson) && w_.WindowMaxState == u"0")
    ShowOwned(w_.VideoForm);
}

void PlayerWindows::Timer8_Timer() {
  Timer8.setEnabled(false);
  platform::rt::ResumeNext rn;
  if (rn.Cond([&] { return Backup(); })) return;
  bool video = false;
  rn([&] { video = lesson::IsVideoLesson(w_.CurrentBook, w_.CurrentLesson); });
  // In the notebook course each sentence's source lesson decides (SetNoteVideo).
  if (!video && w_.ModeIndex != screen::kMini && lesson::IsNotebookCourse(w_.CurrentBook)) return;
  Route(video);
}

void PlayerWindows::SetBookTreeView() {
  PlaceTreeUnderPreview(lesson::IsVideoLesson(w_.CurrentBook, w_.CurrentLesson));
}

void PlayerWindows::PlaceTreeUnderPreview(bool videoLesson) {
  const double r = w_.DpiRatio;
  const bool backup = Backup();
  const bool video = !backup && videoLesson;
  platform::ui::TreeView& tree = w_.lessons.TreeView1;
  platform::rt::ResumeNext rn;  // a window that cannot show is passed over
  if (video && w_.ModeIndex == screen::kVideo) {
    Picture6.setVisible(false);
    rn([&] { w_.VideoForm.Hide(); });
    tree.setTop(1020 * r);
  } else if (video) {
    Picture6.setVisible(true);
    if (w_.ModeIndex == screen::kMini) {
      rn([&] { w_.VideoForm.Hide(); });
      rn([&] { w_.VoiceForm.Hide(); });
    } else {
      rn([&] { ShowOwned(w_.VideoForm); });
    }
    tree.setTop(Picture6.Top() + Picture6.Height() + 15 * r);
  } else {
    Picture6.setVisible(false);
    if (!backup) rn([&] { w_.VideoForm.Hide(); });
    tree.setTop(1020 * r);
  }
  if (w_.ModeIndex == screen::kMini) return;
  tree.setHeight(std::max(0.0, w_.Form1.Height() - 400 * r - tree.Top()));
  if (auto* panel = find::Find<PictureBox>(w_.Form1, u"AllWordModePicture"))
    w_.screens.L1(51).setHeight(std::max(0.0, panel->Height() - 30 * r));
}

// --- the main player inside VoiceForm -------------------------------------------

void PlayerWindows::PlayersMade() {
  MediaPlayer* main = w_.engine.MainPlayer();
  if (main == nullptr) return;
  main->setRect(kMainPlayerRect);
  main->PlayStateChange = [this](int state) { PlayStateChange(state); };
  main->MouseUp = [this](int, int, double, double) { PlayerClick(); };
  main->MouseDown = [this](int button, int, double, double) { PlayerMouseDown(button); };
  main->MouseMove = [this](int, int, double, double) { PlayerMouseMove(); };
}

void PlayerWindows::VideoFormLoaded() {
  if (MediaPlayer* preview = w_.engine.PreviewPlayer())
    preview->PlayStateChange = [this](int state) { PlayStateChange(state); };
  platform::Host* host = platform::CurrentHost();
  const int dpi = host ? host->Screen().dpi : 96;
  const double r = w_.DpiRatio;
  if (dpi == 96 || r == 1) return;  // at the design scale the window stays hidden
  // From the design size: a window loaded again after an engine switch keeps
  // its earlier size here, and must not shrink once more.
  Form& f = w_.VideoForm;
  f.Move(f.Left() * r, f.Top() * r, kVideoFormWidth * r, kVideoFormHeight * r);
  f.setFontSize(designFontSize_ * r);
  f.setVisible(true);
}

void PlayerWindows::VoiceFormResized() {
  // The player takes the window's size; where the picture sits inside it
  // (moved by the enlarge and shrink items) stays.
  MediaPlayer* main = w_.engine.MainPlayer();
  if (main == nullptr) return;
  const Rect now = main->rect();
  main->setRect({now.left, now.top, w_.VoiceForm.Width(), w_.VoiceForm.Height()});
}

void PlayerWindows::VideoBig() {
  MediaPlayer* main = w_.engine.MainPlayer();
  if (main == nullptr) return;
  const double r = w_.DpiRatio;
  const Rect now = main->rect();
  main->setRect({now.left - 500 * r, now.top - 500 * r, now.width + 1000 * r, now.height + 1000 * r});
}

void PlayerWindows::VideoSmall() {
  MediaPlayer* main = w_.engine.MainPlayer();
  if (main == nullptr) return;
  const double r = w_.DpiRatio;
  const Rect now = main->rect();
  // The picture shrinks to a smallest size and no further; whatever it does
  // shrink, it stays centred.
  const double least = kMinVideoSize * r;
  const double width = std::max(std::min(now.width, least), now.width - 1000 * r);
  const double height = std::max(std::min(now.height, least), now.height - 1000 * r);
  main->setRect({now.left + (now.width - width) / 2, now.top + (now.height - height) / 2, width, height});
}

void PlayerWindows::PlayerClick() {
  if (w_.video.VideoReadCommand.Visible())
    w_.videoMode.VideoReadCommand_Click();
  else
    w_.videoMode.VideoPauseCommand_Click();
  w_.words.WordPicture.setVisible(false);
}

void PlayerWindows::PlayerMouseDown(int button) {
  if (button != platform::ui::kRightButton) return;
  if (auto* menu = find::Find<platform::ui::Menu>(w_.Form2, u"VideoModeSet")) w_.VoiceForm.PopupMenu(*menu);
}

void PlayerWindows::PlayerMouseMove() {
  w_.screens.P7(36).setVisible(false);  // VideoSenTooltip
  w_.screens.P7(18).setVisible(false);  // SubtitleTip
}

void PlayerWindows::PlayStateChange(int newState) {
  // The word-sentence link, the cloze screen and the notebook only cue the
  // player; unless a sentence is meant to be heard, a start is stopped at once.
  if (newState != kPlaying || w_.NoteReadSen) return;
  if (w_.ModeIndex == screen::kWordLink || w_.ModeIndex == screen::kCloze || lesson::IsNotebookCourse(w_.CurrentBook))
    w_.engine.VoicePause();
}

}  // namespace playback
