// The mini window's and the video subtitles' levels. Both act on their
// controls by name, as the layout's rows do: a control the window lacks is
// skipped and the step goes on. Each ends by showing the sentence again,
// which sizes the mini window or stacks the subtitle strips around the new
// text, and by settling the current word.
//
// The line probe that a wrapped text measures its lines with follows that
// text's level: MiniEnglishProbe and MiniChineseProbe the mini level, and
// SenLineProbe2, the line height of the wrapped Chinese subtitle, the
// subtitle level, so that an enlarged subtitle is not clipped and a shrunk
// one not left too tall.
#include "app/main_window.h"
#include "fonts/font_levels.h"
#include "layout/rows.h"
#include "platform/runtime/resume_next.h"

namespace fonts {

namespace {

using layout::Ref;
using layout::Resolve;

constexpr int kPool = 100;  // subtitle word labels made at start

}  // namespace

void FontSizes::MiniStep(int dir) {
  app::MainWindow& w = w_;
  const double s = dir * 3 * w.DpiRatio;
  platform::rt::ResumeNext rn;
  rn([&] { StepLevel(w, w.MiniFontLevel, dir, u"MiniBigFont", u"MiniSmallFont"); });
  const Ref group[] = {{u"Label1", 75},  // MiniEnglishProbe
                       {u"Label1", 76},  // MiniChineseProbe
                       {u"MiniEnglishTextLabel"},
                       {u"MiniChineseTextLabel"},
                       {u"Text3"}};
  for (const Ref& r : group) rn([&] { Grow(Resolve(w, r), s); });
  rn([&] { w.lessons.ShowSentence(); });
  rn([&] { w.drills.GetWord(); });
}

void FontSizes::VideoStep(int dir) {
  app::MainWindow& w = w_;
  const double s = dir * 3 * w.DpiRatio;
  platform::rt::ResumeNext rn;
  rn([&] { StepLevel(w, w.VideoFontLevel, dir, u"VideoSetBig", u"VideoSetSmall"); });
  rn([&] { Grow(Resolve(w, {u"VideoWordLabel", 0}), s); });
  // Every subtitle word label takes the template's size, used or not.
  for (int i = 1; i <= kPool; ++i)
    rn([&] { Resolve(w, {u"VideoWordLabel", i}).setFontSize(Resolve(w, {u"VideoWordLabel", 0}).font().size); });
  rn([&] { Grow(Resolve(w, {u"VideoChineseLabel"}), s); });
  rn([&] { Grow(Resolve(w, {u"Label1", 55}), s); });  // SenLineProbe2
  // The Chinese subtitle keeps the left edge of the first word as the last
  // layout placed it.
  rn([&] { Resolve(w, {u"VideoChineseLabel"}).setLeft(Resolve(w, {u"VideoWordLabel", 1}).Left()); });
  rn([&] { w.lessons.ShowSentence(); });
  rn([&] { w.drills.GetWord(); });
}

}  // namespace fonts
