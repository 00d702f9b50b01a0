#include "app/window_layers.h"

#include "app/main_window.h"
#include "modes/tips.h"
#include "platform/ui/layers.h"

namespace app {
namespace {

// Layer 0 holds the screens' panels and everything else the window is made
// of; the floating picture stands over it, the popups over both.
constexpr int kFloatingLayer = 1, kPopupLayer = 2;

}  // namespace

void SetWindowLayers(MainWindow& w) {
  // The picture floats over whichever screen shows; a screen switch, a
  // layout or a new lesson that brings a panel forward leaves it in front.
  platform::ui::SetLayer(w.engineChoice.Picture13, kFloatingLayer);
  // What the learner opens over a screen: each may be opened where the
  // picture floats, and it must be read whole. A popup that lies in a
  // screen's panel stays in front of that panel's own controls.
  modes::Screens& sc = w.screens;
  platform::ui::Control* popups[] = {
      &w.words.WordPicture,
      &w.hints.WordCuePicture,
      &sc.P7(modes::Tips::kFillAgainTip),
      &sc.P7(modes::Tips::kPhraseRightClickTip),
      &sc.LastSenTip(),
      &sc.VideoLessonEndTip(),
      &sc.P7(18),  // SubtitleTip
      &w.abRepeat.ABReadTip,
      &w.engineChoice.EngineChoicePanel,
      &w.timingEditor.SenTimePanel,
      &w.reading.NotePanel,
      &w.reading.NoteImportPanel,
      &w.dictation.ResultsPicture,
  };
  for (platform::ui::Control* c : popups) platform::ui::SetLayer(*c, kPopupLayer);
}

}  // namespace app
