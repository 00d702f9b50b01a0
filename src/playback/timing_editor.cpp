#include "playback/timing_editor.h"

#include "app/main_window.h"
#include "lesson/lesson_text.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "playback/find.h"
#include "reading/close_icon.h"

namespace playback {

using platform::Str;
using platform::StrView;
using platform::ui::Button;
using platform::ui::Label;
using platform::ui::PictureBox;

namespace {

constexpr double kStep = 0.1;        // seconds a "-" or "+" moves a time
constexpr int kNudgeDecimals = 10;   // drops the binary noise of repeated steps (0.2 - 0.1 - 0.1)
constexpr int kCaptureDecimals = 3;  // a captured position to the millisecond
constexpr platform::StrView kBadTime = u"开始点和结束点须为不小于0的数字（单位：秒）";
constexpr platform::StrView kEndNotAfterStart = u"结束点须在开始点之后";

// Command12 elements.
constexpr int kVideoPanelClose = 1, kMiniClose = 2, kMiniMinimize = 3, kNoteImportClose = 9, kNoteImportCloseIcon = 10,
              kOpenNotebook = 11, kNoteClose = 12, kEngineClose = 4, kStartMinus = 16, kStartPlus = 17,
              kEndMinus = 18, kEndPlus = 19, kRead = 20, kSave = 21, kClose = 22, kCapture = 23,
              kPrevLesson = 24, kNextLesson = 25;

// A grey panel with a sunken edge, which stands out on the white pages as
// on the grey window.
PictureBox& Panel(platform::ui::Form& form) {
  PictureBox& p = find::Element(find::Array<PictureBox>(form, u"Picture7"), 20);
  p.setVisible(false);
  p.setBackColor(platform::ui::kSysButtonFace);
  p.setBorderStyle(1);
  p.Move(0, 0, 3600, 1500);
  return p;
}

Label& PanelLabel(platform::ui::Form& form, const Str& name, const Str& caption, PictureBox& panel, double left,
                  double top) {
  Label& l = find::One<Label>(form, name, &panel);
  l.setBackStyle(platform::ui::BackStyle::Transparent);
  l.setCaption(caption);
  l.setAutoSize(true);
  l.Move(left, top);
  l.setVisible(true);
  return l;
}

// The panel's boxes and buttons are elements of window-wide arrays; they sit
// in the panel, and show and hide with it.
platform::ui::TextBox& Box(platform::ui::ControlArray<platform::ui::TextBox>& text1, int i, double top,
                           PictureBox& panel) {
  platform::ui::TextBox& box = find::Element(text1, i);
  box.setContainer(panel);
  box.Move(900, top, 1000, 300);
  box.setVisible(true);
  return box;
}

Button& PanelButton(platform::ui::ControlArray<Button>& array, int i, PictureBox& panel, const Str& caption,
                    double left, double top, double width = 300) {
  Button& b = find::Element(array, i);
  b.setContainer(panel);
  b.setCaption(caption);
  b.Move(left, top, width, 300);
  b.setVisible(true);
  return b;
}

// The whole text's previous- and next-lesson buttons, side by side at the
// bottom right of the screen's panel: they show and hide with that screen.
constexpr double kLessonButtonWidth = 900;
Button& LessonButton(platform::ui::ControlArray<Button>& array, int i, PictureBox& panel, const Str& caption) {
  const bool next = i == kNextLesson;
  const double right = panel.Width() - kLessonButtonWidth - 305;
  const double left = next ? right : right - kLessonButtonWidth - 45;
  Button& b = PanelButton(array, i, panel, caption, left, panel.Height() - 465, kLessonButtonWidth);
  b.ZOrder(0);
  return b;
}

}  // namespace

bool IsTimeText(StrView text) {
  bool digits = false, point = false;
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      digits = true;
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits && text.back() != u'.';
}

std::optional<Str> WithTimes(StrView record, StrView start, StrView end) {
  const auto pos = lesson::FieldPositions(record);
  // pos[1], pos[2], pos[3]: the 2nd, 3rd and 4th "#" (1-based): field 3 lies
  // between the 2nd and 3rd, field 4 between the 3rd and 4th.
  if (pos[3] == 0) return std::nullopt;
  Str out(record.substr(0, static_cast<size_t>(pos[1])));
  out += start;
  out += u"#";
  out += end;
  out += record.substr(static_cast<size_t>(pos[3] - 1));
  return out;
}

TimingEditor::TimingEditor(app::MainWindow& w)
    : SenTimePanel(Panel(w.Form1)),
      SenTimeTitleLabel(PanelLabel(w.Form1, u"SenTimeTitleLabel", u"语音调节", SenTimePanel, 120, 60)),
      SenTimeStartLabel(PanelLabel(w.Form1, u"SenTimeStartLabel", u"开始点：", SenTimePanel, 120, 450)),
      SenTimeEndLabel(PanelLabel(w.Form1, u"SenTimeEndLabel", u"结束点：", SenTimePanel, 120, 810)),
      StartBox(Box(w.drills.Text1, 0, 420, SenTimePanel)),
      EndBox(Box(w.drills.Text1, 1, 780, SenTimePanel)),
      Command12(find::Array<Button>(w.Form1, u"Command12")),
      StartMinusButton(PanelButton(Command12, kStartMinus, SenTimePanel, u"-", 1950, 420)),
      StartPlusButton(PanelButton(Command12, kStartPlus, SenTimePanel, u"+", 2280, 420)),
      EndMinusButton(PanelButton(Command12, kEndMinus, SenTimePanel, u"-", 1950, 780)),
      EndPlusButton(PanelButton(Command12, kEndPlus, SenTimePanel, u"+", 2280, 780)),
      SenTimeReadButton(PanelButton(Command12, kRead, SenTimePanel, u"朗读", 120, 1140, 700)),
      SenTimeSaveButton(PanelButton(Command12, kSave, SenTimePanel, u"保存", 900, 1140, 700)),
      SenTimeCloseIcon(PanelButton(Command12, kClose, SenTimePanel, u"", 3240, 60)),
      SenTimeCaptureButton(PanelButton(Command12, kCapture, SenTimePanel, u"截取", 1680, 1140, 700)),
      AllPrevLessonButton(LessonButton(Command12, kPrevLesson, w.reading.AllWordModePicture, u"上一课")),
      AllNextLessonButton(LessonButton(Command12, kNextLesson, w.reading.AllWordModePicture, u"下一课")),
      SetReadSound(find::Menu(w.Form2, u"SetReadSound", u"语音调节",
                              &find::Menu(w.Form2, u"AllModeSet", u"全文模式设置"))),
      w_(w) {
  // One handler for the whole array: it serves the other panels' buttons too.
  Command12.on().Click = [this](int index) { Command12_Click(index); };
  reading::DressCloseIcon(SenTimeCloseIcon);
  SetReadSound.on().Click = [this](int) { ShowPanel(); };
}

void TimingEditor::ShowPanel() {
  // Where it stands, but over the screen: the screens' panels were made
  // before it, and the controls of the window made earlier lie in front.
  SenTimePanel.ZOrder(0);
  SenTimePanel.setVisible(true);
}

void TimingEditor::FocusModeInput() { w_.screens.FocusModeInput(); }

void TimingEditor::Command12_Click(int index) {
  const double d = w_.DpiRatio;
  switch (index) {
    case kVideoPanelClose: {
      // The backup engine's floating picture slides out of sight to the left.
      PictureBox& p = w_.engineChoice.Picture13;
      p.setLeft(-p.Width() - 60 * d);
      FocusModeInput();
      break;
    }
    case kMiniMinimize: w_.reading.MiniMinimize(); break;
    case kMiniClose: w_.reading.MiniClose(); break;
    case kNoteImportClose:
    case kNoteImportCloseIcon:
      w_.reading.NoteImportPanel.setVisible(false);
      FocusModeInput();
      break;
    case kOpenNotebook: w_.reading.OpenNotebook(); break;
    case kNoteClose: w_.reading.NotePanelClose(); break;
    case kEngineClose: w_.engineChoice.EngineCloseButton_Click(); break;
    case kStartMinus: Nudge(StartBox, -kStep); break;
    case kStartPlus: Nudge(StartBox, kStep); break;
    case kEndMinus: Nudge(EndBox, -kStep); break;
    case kEndPlus: Nudge(EndBox, kStep); break;
    case kRead: ReadSpan(); break;
    case kSave: Save(); break;
    case kClose: SenTimePanel.setVisible(false); break;
    case kCapture: Capture(); break;
    case kPrevLesson: w_.lessons.IntoBackLesson(); break;
    case kNextLesson: w_.lessons.IntoNextLesson(); break;
    default: break;
  }
}

void TimingEditor::Nudge(platform::ui::TextBox& box, double by) {
  // Text that does not start with a number counts as 0.
  const double value = platform::rt::Val(box.Text()) + by;
  box.setText(platform::rt::CStr(platform::rt::Round(value, kNudgeDecimals)));
}

bool TimingEditor::TimesValid() {
  const Str start = StartBox.Text(), end = EndBox.Text();
  StrView refusal;
  if (!IsTimeText(start) || !IsTimeText(end)) {
    refusal = kBadTime;
  } else if (platform::rt::Val(end) <= platform::rt::Val(start)) {
    // A span that ends where or before it starts has nothing to play: the
    // sentence would stop as soon as it started, on every screen.
    refusal = kEndNotAfterStart;
  } else {
    return true;
  }
  if (platform::Host* host = platform::CurrentHost()) host->MessageBox(Str(refusal), u"提示");
  return false;
}

void TimingEditor::ReadSpan() {
  // Refused before anything plays: a time that is no number has no span to hear.
  if (!TimesValid()) return;
  const double unit = w_.engine.BackupEngine() ? 1000 : 1;
  w_.S1 = platform::rt::Val(StartBox.Text()) * unit;
  w_.S2 = platform::rt::Val(EndBox.Text()) * unit;
  w_.repeat.SenPlayCommand_Click();
  FocusModeInput();
  Save();
}

void TimingEditor::Capture() {
  double seconds = 0;
  if (w_.engine.BackupEngine()) {
    if (const auto* mci = w_.engine.MMControl2()) seconds = mci->Position() / 1000.0;
  } else if (const auto* player = w_.engine.MainPlayer()) {
    seconds = player->CurrentPosition();
  }
  // S2 keeps the old end until the span is read or the sentence changes.
  EndBox.setText(platform::rt::CStr(platform::rt::Round(seconds, kCaptureDecimals)));
  Save();
}

bool TimingEditor::Save() {
  if (!TimesValid()) return false;
  const int i = w_.CurrentSenIndex;
  auto& records = w_.lessons.BasicLabel;
  if (i < 1 || i > w_.AllSenCount || !records.Exists(i)) return false;
  const Str start = StartBox.Text(), end = EndBox.Text();
  const auto record = WithTimes(records[i].Caption(), start, end);
  if (!record) return false;  // a damaged record: its times have no place to go
  // While only key sentences show, the full copy takes the times too: it is
  // what the file is written from.
  w_.lessons.SetRecord(i, *record);
  // A write that fails is said, every time; the new times live on in memory
  // and go out with the next save that succeeds.
  lesson::DataFiles::ByHand byHand(w_.files);
  w_.lessons.SaveLesson();
  // What the record now holds is what a next save of this sentence starts from.
  w_.OldStartText = start;
  w_.OldEndText = end;
  FocusModeInput();
  return true;
}

}  // namespace playback
