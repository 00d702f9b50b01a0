#include "modes/screens.h"

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "platform/runtime/resume_next.h"

#include <tuple>

namespace modes {

using lesson::make::El;

Screens::Screens(app::MainWindow& w)
    : Label1(lesson::make::Array<Label>(w.Form1, u"Label1")),
      Picture7(lesson::make::Array<PictureBox>(w.Form1, u"Picture7")),
      IconImage(lesson::make::Array<platform::ui::Image>(w.Form1, u"IconImage")),
      ModeShape(lesson::make::Array<platform::ui::Shape>(w.Form1, u"ModeShape")),
      Image10(lesson::make::Array<platform::ui::Image>(w.Form1, u"Image10")),
      SetFocusTimer(lesson::make::One<platform::ui::Timer>(w.Form1, u"SetFocusTimer")),
      w_(w) {
  SetFocusTimer.setInterval(1000);
  SetFocusTimer.setEnabled(false);
  SetFocusTimer.on().Timer = [this](int) {
    SetFocusTimer.setEnabled(false);
    platform::rt::ResumeNext rn;
    rn([&] { FocusModeInput(); });
  };
  // The normal label background of the screens is the fill of ModeShape(8).
  El(ModeShape, 8).setFillColor(platform::ui::RGB(255, 255, 255));
  El(ModeShape, 9).setVisible(true);
  El(Image10, 4).setVisible(true);
  // Labels of the screens' own captions and counters, shown at design time.
  lesson::make::Design(Label1, {1, 2, 3, 4, 5, 6, 7, 9, 10, 13, 20, 27, 43, 45, 69, 71, 83});
  L1(2).setCaption(u"注释：");
  L1(3).setCaption(u"英文：");
  L1(4).setCaption(u"中文：");
  L1(5).setCaption(u"拼写：");
  L1(6).setCaption(u"A:");
  for (int i : {9, 10, 20, 43, 71, 83}) L1(i).setAutoSize(true);
  // Hidden probes holding one line of text at the sentence screens' fonts.
  for (auto [i, size, text] : {std::tuple{53, 12.0, u"中"}, {55, 12.0, u"中"}, {57, 14.0, u"A"}}) {
    Label& probe = L1(i);
    probe.setAutoSize(true);
    probe.setFontSize(size);
    probe.setCaption(text);
  }
  L1(131).setAutoSize(true);
}

Label& Screens::L1(int i) { return El(Label1, i); }
PictureBox& Screens::P7(int i) { return El(Picture7, i); }

PictureBox* Screens::Panel(int mode) const {
  switch (mode) {
    case 1: return &w_.reading.AllWordTextPicture;
    case 2: return &w_.reading.SenModePicture;
    case 3: return &w_.drills.TextPicture;
    case 4: return &w_.dictation.WriteWordModePicture;
    case 5: return &w_.video.VideoModePicture;
    case 6: return &w_.drills.VoiceModePicture;
    case 7: return &w_.dictation.WriteModePicture;
    case 8: return &w_.drills.ClickWordModePicture;
    case 9: return &w_.drills.CurrentWordModePicture;
    case 10: return &w_.drills.OrderModePicture;
    case 11: return &w_.dictation.BackModePicture;
    case 12: return &w_.reading.MiniModePicture;
    default: return nullptr;
  }
}

void Screens::ModeSelect() {
  platform::rt::ResumeNext rn;
  rn([&] {
    if (w_.ModeIndex == 5 && !lesson::IsVideoLesson(w_.CurrentBook, w_.CurrentLesson)) w_.ModeIndex = 1;
  });
  rn([&] {
    for (int m = 1; m <= 12; ++m)
      if (PictureBox* p = Panel(m)) p->setVisible(m == w_.ModeIndex);
  });
  rn([&] {
    if (w_.ModeIndex == 2) {
      w_.reading.ABReadCommand.setCaption(u"A-B");
      w_.ABState = 0;
      P7(39).setVisible(false);  // ABReadTip
    }
  });
  rn([&] { w_.repeat.CloseTimer(); });
}

void Screens::FocusModeInput() {
  platform::ui::Control* box = nullptr;
  switch (w_.ModeIndex) {
    case 1: box = &w_.reading.Combo2; break;
    case 3: box = &w_.drills.Combo1; break;
    case 4: if (w_.dictation.WriteWordText.Visible()) box = &w_.dictation.WriteWordText; break;
    case 6: box = &w_.drills.Text1[3]; break;
    case 7: box = &w_.dictation.WriteText; break;
    case 9: if (w_.drills.CurrentWordWriteText.Visible()) box = &w_.drills.CurrentWordWriteText; break;
    case 11: box = &w_.dictation.BackText; break;
    default: break;
  }
  if (box != nullptr && box->CanFocus()) box->SetFocus();
}

}  // namespace modes
