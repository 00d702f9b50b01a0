// The views of the screens that the first picture does not show, laid out
// once the window has shown; and the rest of the start that waits for it.
#include "app/main_window.h"
#include "app/screen_numbers.h"
#include "app/startup.h"
#include "platform/runtime/resume_next.h"

#include <utility>

namespace app {
namespace {

int ScreenOf(StartUp::View v) { return v == StartUp::View::MaskingRows ? screen::kMasking : screen::kWholeText; }

// Clears the flag that held views are being laid out, however that ends.
struct Laying {
  bool& flag;
  ~Laying() { flag = false; }
};

}  // namespace

// Not when the start lays the whole lesson out again before the first
// picture anyway: a saved maximised window (WinTimer's maximised layout) or
// a saved key-sentence view (the lesson opens a second time with those
// sentences only).
bool StartUp::ViewsMayWait() const {
  const Settings& st = w_.settings;
  const std::optional<Str> max = st.Field(6), keyOnly = st.Field(41);
  return !(max && *max == u"1") && !(keyOnly && Setting(ReadNumber(*keyOnly)) == 1);
}

bool StartUp::AnyViewHeld() const {
  for (const auto& call : held_)
    if (call) return true;
  return false;
}

bool StartUp::HoldsView(View v, std::function<void()> layOut) {
  if (laying_) return false;
  if (starting_) {
    if (!mayHold_ || w_.ModeIndex == ScreenOf(v)) return false;
    held_[static_cast<int>(v)] = std::move(layOut);
    return true;
  }
  LayOutHeldViews();
  return false;
}

void StartUp::ScreenShowing(int mode) {
  if (!starting_) return LayOutHeldViews();
  // A saved screen that the lesson cannot show gives way to the whole text
  // while the lesson opens; the rest of the start then lays it out as usual.
  laying_ = true;
  const Laying done{laying_};
  platform::rt::ResumeNext rn;
  for (View v : {View::KeyWordList, View::WholeText}) {
    if (mode != ScreenOf(v)) continue;
    const std::function<void()> call = std::exchange(held_[static_cast<int>(v)], nullptr);
    if (call) rn([&] { call(); });
  }
}

void StartUp::LayOutHeldViews() {
  if (starting_ || !AnyViewHeld()) return;
  MainWindow& w = w_;
  std::function<void()> calls[3];
  for (int k = 0; k < 3; ++k) calls[k] = std::exchange(held_[k], nullptr);
  const auto& list = calls[static_cast<int>(View::KeyWordList)];
  const auto& rows = calls[static_cast<int>(View::MaskingRows)];
  const auto& text = calls[static_cast<int>(View::WholeText)];
  laying_ = true;
  const Laying done{laying_};
  platform::rt::ResumeNext rn;
  // In the order the start lays them: the key-word list in its study mode
  // as the lesson opens, then the normal layout's masking rows and whole
  // text.
  if (list) {
    rn([&] { list(); });
    rn([&] { w.words.ListMode(); });
  }
  if (rows) rn([&] { rows(); });
  if (text) rn([&] { text(); });
  // What the start does after them: the masking view reset to its sub-mode
  // and the top, the bars, both views at the current sentence, and the
  // first speakers in their start places.
  if (rows) rn([&] { w.drills.ResetTextMode(); });
  rn([&] { w.layout.SetVScroll(); });
  if (rows) rn([&] { w.drills.TextSen(); });
  if (text) {
    rn([&] { w.reading.AllSen(); });
    rn([&] { w.reading.AllVoiceImage.Ensure(1).setTop(150 * w.DpiRatio); });
  }
  rn([&] { PlaceFirstSpeaker(); });
}

void StartUp::AfterShowTimer_Timer() {
  platform::rt::ResumeNext rn;
  rn([&] { AfterShowTimer.setEnabled(false); });
  rn([&] { LayOutHeldViews(); });
  // Writes cut short in an earlier run: nothing the window shows depends on
  // their leftovers, which no write of this run can be.
  rn([&] { RemoveLeftoverWrites(); });
}

}  // namespace app
