// The restore: the normal layout of the window and of every screen, shown or
// not, in five stages; the minimise button; and the double-clicks of the
// title bar that switch between the two layouts.
#include "app/main_window.h"
#include "layout/bar_rows.h"
#include "layout/max_layout.h"
#include "layout/normal_layout.h"
#include "platform/runtime/resume_next.h"

namespace layout {

void Layout::NormalCommand_Click() {
  // Views the start held are laid out first, at the size it left them.
  w_.startup.LayOutHeldViews();
  platform::rt::ResumeNext rn;
  skippedRows.clear();
  rn([&] { w_.WindowMaxState = u"0"; });
  // The focus first, before anything moves; stage 5 gives it again.
  rn([&] { w_.screens.FocusModeInput(); });
  rn([&] { NormalCommand.setVisible(false); });
  rn([&] { MaxCommand.setVisible(true); });
  // The title picture at the right end of the bar shows again: the
  // maximised layout hid it for its own tiles, which the rows hide.
  rn([&] { FaceImage[0].setVisible(true); });
  // Skipped rows are kept as stage × 1000 + row.
  auto run = [&](int stage, std::span<const Row> rows) { RunRows(w_, rows, &skippedRows, stage * 1000); };
  // The bars first: the video strip's Top in stage 4 reads its Height.
  RunRows(w_, BarRows());
  run(1, Stage1Rows());
  // The frame's bottom and right pieces follow the window back from the
  // maximised edges, where they would lie outside the normal window.
  rn([&] { AnchorFrame(w_); });
  rn([&] { ReflowWordLabels(); });
  run(2, Stage2Rows());
  run(3, Stage3Rows());
  run(4, Stage4Rows());
  run(5, Stage5Rows());
  // The key-word list back to the whole text's width: the maximised layout
  // widened it.
  RunRows(w_, WordListRows(), &skippedRows);
  // The normal panel is lower than the maximised one: a long sentence at a
  // large level may have to be drawn smaller in it.
  rn([&] { w_.fontSizes.FitSentenceLevel(); });
}

void Layout::MiniCommand_Click() {
  w_.Form1.setWindowState(platform::ui::WindowState::Minimized);
  if (w_.UsesBackupEngine && w_.UsesBackupEngine()) return;
  w_.VoiceForm.setVisible(false);
  w_.VideoForm.setVisible(false);
}

void Layout::TitleDblClick() {
  if (MaxCommand.Visible())
    SetMaxWindow();
  else
    NormalCommand_Click();
}

}  // namespace layout
