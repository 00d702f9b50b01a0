#pragma once
// The sentence-timing editor: the floating panel "语音调节" (SenTimePanel,
// Picture7(20)) where the learner corrects where the current sentence starts
// and ends in the lesson media, tries the span and writes it into the lesson
// file. The start box is Text1(0), the end box Text1(1), both in seconds;
// showing a sentence fills them.
//
// Its buttons are elements of the window-wide button array Command12, whose
// one click handler (Command12_Click) also carries the close buttons and
// lesson buttons of other panels.
#include <optional>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/textbox.h"

namespace app {
class MainWindow;
}

namespace playback {

class TimingEditor {
 public:
  explicit TimingEditor(app::MainWindow& w);
  TimingEditor(const TimingEditor&) = delete;
  TimingEditor& operator=(const TimingEditor&) = delete;

  // --- controls of Form1 ---------------------------------------------------------
  platform::ui::PictureBox& SenTimePanel;      // Picture7(20)
  platform::ui::Label& SenTimeTitleLabel;      // "语音调节"
  platform::ui::Label& SenTimeStartLabel;      // "开始点："
  platform::ui::Label& SenTimeEndLabel;        // "结束点："
  platform::ui::TextBox& StartBox;             // Text1(0)
  platform::ui::TextBox& EndBox;               // Text1(1)
  platform::ui::ControlArray<platform::ui::Button>& Command12;
  platform::ui::Button& StartMinusButton;      // Command12(16) "-"
  platform::ui::Button& StartPlusButton;       // Command12(17) "+"
  platform::ui::Button& EndMinusButton;        // Command12(18) "-"
  platform::ui::Button& EndPlusButton;         // Command12(19) "+"
  platform::ui::Button& SenTimeReadButton;     // Command12(20) "朗读"
  platform::ui::Button& SenTimeSaveButton;     // Command12(21) "保存"
  platform::ui::Button& SenTimeCloseIcon;      // Command12(22)
  platform::ui::Button& SenTimeCaptureButton;  // Command12(23) "截取"
  // The whole text's lesson buttons, at the bottom right of its panel.
  platform::ui::Button& AllPrevLessonButton;   // Command12(24) "上一课"
  platform::ui::Button& AllNextLessonButton;   // Command12(25) "下一课"
  // --- controls of Form2 ---------------------------------------------------------
  platform::ui::Menu& SetReadSound;            // "语音调节" of the whole-text settings: shows the panel

  // "语音调节": the panel shows where it stands, in front of the screen.
  void ShowPanel();
  // The click of any Command12 element.
  void Command12_Click(int index);

  // The panel's steps.
  void Nudge(platform::ui::TextBox& box, double by);
  void ReadSpan();  // try the edited span, then save
  void Capture();   // the end box := the play position, then save
  // Writes the boxes' times into the current record (fields 3 and 4) and the
  // lesson file. Refuses, with a message, a time that is not a decimal
  // number of zero or more, and an end that does not come after the start;
  // the record keeps its old times then. True when the lesson was written.
  bool Save();

 private:
  bool TimesValid();
  void FocusModeInput();

  app::MainWindow& w_;
};

// A time the editor accepts: a decimal number of zero or more ("12", "12.3",
// ".5"), nothing else (no sign, exponent, separator or record punctuation).
bool IsTimeText(platform::StrView text);

// The record with its start (field 3) and end (field 4) replaced, found by
// the position of its "#" separators; nullopt for a record with fewer than
// four of them.
std::optional<platform::Str> WithTimes(platform::StrView record, platform::StrView start, platform::StrView end);

}  // namespace playback
