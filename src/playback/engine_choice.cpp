#include "playback/engine_choice.h"

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/resume_next.h"
#include "playback/find.h"
#include "reading/close_icon.h"

namespace playback {

namespace screen = app::screen;
namespace {

using platform::ui::Button;
using platform::ui::OptionButton;
using platform::ui::PictureBox;


// The panel is as large as what it holds: its label on top, the close icon
// at the top right, and under them the frame "发音引擎" with the two options
// side by side. The layouts keep its right edge 600 from the window's; it
// stands under the screen's settings gear, clear of it and of the window's own
// buttons.
constexpr double kPanelTop = 1440, kPanelWidth = 3600, kPanelHeight = 1380;

PictureBox& Panel(platform::ui::Form& form) {
  PictureBox& p = find::Element(find::Array<PictureBox>(form, u"Picture7"), 12);
  p.setVisible(false);
  p.setBackColor(platform::ui::kSysButtonFace);
  p.setBorderStyle(1);
  p.Move(p.Left(), kPanelTop, kPanelWidth, kPanelHeight);
  return p;
}

platform::ui::Label& PanelLabel(platform::ui::Form& form, PictureBox& panel) {
  platform::ui::Label& l = find::One<platform::ui::Label>(form, u"EngineChoiceLabel", &panel);
  l.setBackStyle(platform::ui::BackStyle::Transparent);
  l.setAutoSize(true);
  l.setCaption(u"选择发音引擎");
  l.Move(120, 90);
  l.setVisible(true);
  return l;
}

platform::ui::Frame& OptionFrame(platform::ui::Form& form, PictureBox& panel) {
  platform::ui::Frame& f = find::One<platform::ui::Frame>(form, u"EngineFrame", &panel);
  f.setCaption(u"发音引擎");
  f.Move(120, 420, kPanelWidth - 240, 840);
  f.setVisible(true);
  return f;
}

OptionButton& Option(platform::ui::Form& form, const Str& name, const Str& caption, platform::ui::Frame& frame,
                     double left) {
  OptionButton& o = find::One<OptionButton>(form, name, &frame);
  o.setCaption(caption);
  o.Move(left, 330, 1400, 300);
  o.setVisible(true);
  return o;
}

// A close icon at the top right of a panel: element `index` of the
// window-wide array Command12, whose handler closes the panel. It lies in
// the panel and shows and hides with it.
Button& CloseIcon(platform::ui::Form& form, int index, PictureBox& panel, double panelWidth, double top) {
  Button& b = find::Element(find::Array<Button>(form, u"Command12"), index);
  b.setContainer(panel);
  b.Move(panelWidth - 360, top, 300, 300);
  reading::DressCloseIcon(b);
  b.setVisible(true);
  return b;
}

// The backup engine's floating picture: a strip along the top to drag the
// panel by, the close icon at its right end, and under it the picture in the
// lesson videos' 4:3. The picture is black until the video draws in it.
constexpr double kFloatWidth = 3300, kFloatHeight = 2820, kFloatStrip = 360, kFloatEdge = 60;

PictureBox& FloatingPanel(platform::ui::Form& form) {
  PictureBox& p = find::One<PictureBox>(form, u"Picture13");
  p.setVisible(false);
  p.setBackColor(platform::ui::kSysButtonFace);
  p.setBorderStyle(1);
  p.Move(p.Left(), p.Top(), kFloatWidth, kFloatHeight);
  return p;
}

PictureBox& FloatingPicture(platform::ui::Form& form, PictureBox& panel) {
  PictureBox& p = find::One<PictureBox>(form, u"Picture12", &panel);
  p.setBackColor(platform::ui::kBlack);
  const double width = kFloatWidth - 2 * kFloatEdge;
  p.Move(kFloatEdge, kFloatStrip, width, width * 3 / 4);
  p.setVisible(true);
  return p;
}

// Only a web address is handed to the desktop: the page is a setting, and a
// setting must not be able to start a program or open a local file.
bool IsWebAddress(const Str& target) {
  return target.starts_with(u"https://") || target.starts_with(u"http://");
}

}  // namespace

EngineChoice::EngineChoice(app::MainWindow& w)
    : EngineChoicePanel(Panel(w.Form1)),
      EngineChoiceLabel(PanelLabel(w.Form1, EngineChoicePanel)),
      EngineFrame(OptionFrame(w.Form1, EngineChoicePanel)),
      Option4(Option(w.Form1, u"Option4", u"默认引擎", EngineFrame, 240)),
      Option3(Option(w.Form1, u"Option3", u"备用引擎", EngineFrame, 1800)),
      EngineCloseButton(CloseIcon(w.Form1, 4, EngineChoicePanel, kPanelWidth, 60)),
      Picture13(FloatingPanel(w.Form1)),
      Picture12(FloatingPicture(w.Form1, Picture13)),
      VideoPanelCloseButton(CloseIcon(w.Form1, 1, Picture13, kFloatWidth, 30)),
      Picture9(find::One<PictureBox>(w.Form1, u"Picture9", find::Find<PictureBox>(w.Form1, u"Picture8"))),
      SelectPlayer(find::Menu(w.Form2, u"SelectPlayer", u"选择发音引擎",
                              &find::Menu(w.Form2, u"AllModeSet", u"全文模式设置"))),
      w_(w) {
  SelectPlayer.on().Click = [this](int) { ShowPanel(); };
  // Until the start-up reads the saved choice, the default engine is in use.
  Option4.setValue(true);
  SenFrist = [&w] { w.lessons.SenFrist(); };
  // The switch happens when the mouse is released on a button: by then that
  // button is the chosen one.
  Option3.on().MouseUp = [this](int, int, int, double, double) {
    Option3.setValue(true);
    ChangePlayMode();
  };
  Option4.on().MouseUp = [this](int, int, int, double, double) { ChangeToDefaultEngine(); };
  EngineCloseButton.on().Click = [this](int) { EngineCloseButton_Click(); };
}

void EngineChoice::FocusModeInput() { w_.screens.FocusModeInput(); }

void EngineChoice::ShowPanel() {
  // In front of the screen, which was made before it.
  EngineChoicePanel.ZOrder(0);
  EngineChoicePanel.setVisible(true);
}

// The lesson's end, LessonStartPos + LessonSpan, is the end time of the
// lesson's last record in the active engine's unit; it is measured from the
// current sentence's start.
void EngineChoice::SetLessonEnd() {
  const Str& text = w_.LessonText;
  const std::int64_t from = w_.LastFieldPos3, to = w_.LastFieldPos4;  // 1-based "#" places
  Str endTime;
  if (from >= 1 && to > from && to <= static_cast<std::int64_t>(text.size()))
    endTime = text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from - 1));
  const double unit = w_.engine.BackupEngine() ? 1000 : 1;
  const double end = platform::rt::Val(endTime) * unit;
  w_.LessonStartPos = w_.S1;
  w_.LessonSpan = end - w_.S1;
}

void EngineChoice::RouteBackupPicture(bool video) {
  if (!video) {
    Picture13.setVisible(false);
    return;
  }
  platform::media::MciDevice* mci = w_.engine.MMControl2();
  if (w_.ModeIndex == screen::kVideo) {
    Picture13.setVisible(false);
    if (mci) mci->setDisplay(&Picture9);
  } else {
    // In front of the screen, on its own layer: still behind every popup
    // the learner opens (app/window_layers.cpp).
    Picture13.ZOrder(0);
    Picture13.setVisible(true);
    if (mci) mci->setDisplay(&Picture12);
  }
}

void EngineChoice::ChangePlayMode() {
  w_.PlayEngine = 1;
  if (SetBookTreeView) SetBookTreeView();
  w_.reading.SetNoteTreeView();
  w_.engine.VoiceSet();
  w_.engine.VoiceOpen();
  // An audio lesson routes no picture.
  if (lesson::IsVideoLesson(w_.CurrentBook, w_.CurrentLesson)) RouteBackupPicture(true);
  if (SenFrist) SenFrist();
  // After SenFrist S1 is in milliseconds, as the media's positions now are.
  SetLessonEnd();
  w_.engine.UnloadPlayerWindows();
  EngineChoicePanel.setVisible(false);
  FocusModeInput();
  if (SetDat) SetDat();
  w_.speed.PlayRate.setVisible(false);
}

void EngineChoice::ChangeToDefaultEngine() {
  platform::rt::ResumeNext rn;
  rn([&] { Option4.setValue(true); });
  bool loaded = false;
  rn([&] { loaded = w_.engine.LoadVideoForm(); });
  if (!loaded || w_.WmpEnable != 1) {
    // The default engine cannot start: the backup engine stays in use.
    rn([&] { Option3.setValue(true); });
    rn([&] {
      platform::Host* host = platform::CurrentHost();
      if (host == nullptr) return;
      host->MessageBox(
          u"您系统中的默认发音引擎出现问题，默认发音引擎无法使用，您可以在点击“确定”后查看修复方法，"
          u"完成修复后再点击“默认引擎”选项。",
          u"提示");
      if (IsWebAddress(w_.EngineRepairPage)) host->ShellOpen(w_.EngineRepairPage);
    });
    rn([&] { FocusModeInput(); });
    rn([&] { if (SetDat) SetDat(); });
    return;
  }
  w_.PlayEngine = 2;
  const double k = w_.DpiRatio;
  rn([&] { w_.VideoForm.Move(w_.Form1.Left() + 30 * k, w_.Form1.Top() + 1020 * k, w_.VideoForm.Width(),
                                  w_.VideoForm.Height()); });
  rn([&] {
    const auto* videoMode = find::Find<PictureBox>(w_.Form1, u"VideoModePicture");
    const auto* area = find::Find<PictureBox>(w_.Form1, u"Picture8");
    if (videoMode == nullptr || area == nullptr) platform::Raise(platform::ErrorCode::ObjectMissing);
    w_.VoiceForm.Move(w_.Form1.Left() + videoMode->Left() + 75 * k, w_.Form1.Top() + 1385 * k, area->Width(),
                      area->Height());
  });
  rn([&] { if (SetBookTreeView) SetBookTreeView(); });
  rn([&] { w_.reading.SetNoteTreeView(); });
  if (rn.Cond([&] { return lesson::IsVideoLesson(w_.CurrentBook, w_.CurrentLesson); })) {
    rn([&] {
      if (w_.ModeIndex == screen::kVideo)
        w_.VoiceForm.Show(&w_.Form1);
      else
        w_.VideoForm.Show(&w_.Form1);
    });
  }
  rn([&] { Picture13.setVisible(false); });
  rn([&] { if (auto* mci = w_.engine.MMControl2()) mci->Command(u"close"); });
  rn([&] { w_.engine.VoiceSet(); });
  rn([&] { w_.engine.VoiceOpen(); });
  rn([&] { if (SenFrist) SenFrist(); });
  // The lesson's end in seconds again, or a video lesson would never end.
  rn([&] { SetLessonEnd(); });
  rn([&] { EngineChoicePanel.setVisible(false); });
  rn([&] { FocusModeInput(); });
  rn([&] { if (SetDat) SetDat(); });
  rn([&] { w_.speed.PlayRate.setVisible(true); });
}

void EngineChoice::EngineCloseButton_Click() {
  EngineChoicePanel.setVisible(false);
  FocusModeInput();
  if (!w_.engine.BackupEngine() && w_.ModeIndex == screen::kVideo) w_.VoiceForm.Show(&w_.Form1);
}

}  // namespace playback
