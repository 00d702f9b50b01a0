// The maximised layout: the window over the screen's work area, its frame
// extended with tiles to the new edges, every screen stretched and its
// texts flowed again (the tables of max_rows_*.cpp); the taskbar's height
// that the window leaves free; and the frame put back against the edges of
// whichever layout is on.
#include "layout/max_layout.h"

#include "app/main_window.h"
#include "layout/bar_rows.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/resume_next.h"

namespace layout {

namespace {

using platform::ui::Control;
using platform::ui::ControlArray;
using platform::ui::Image;

// A frame that would need more tiles than this is not tiled further.
constexpr int kMostTiles = 400;

ControlArray<Image>& Frame(app::MainWindow& w, const char16_t* name) {
  auto* a = w.Form1.findArrayAs<Image>(name);
  if (!a) platform::Raise(platform::ErrorCode::ObjectMissing, "no frame array");
  return *a;
}

// Tile i of a frame array: a copy of element 0, shown, one tile length
// less 60 (the tiles overlap) after tile i − 1 along the edge. The loop
// ends after the first tile for which `ends` holds. A tile that would not
// advance (a length of 60 or less) ends it too, rather than never ending.
template <class Ends>
void Extend(app::MainWindow& w, ControlArray<Image>& a, bool across, bool front, Ends ends) {
  const double overlap = 60 * w.DpiRatio;
  for (int i = 1; i <= kMostTiles; ++i) {
    Image& tile = a.Load(i);
    const Image& prev = a[i - 1];
    const double step = (across ? tile.Width() : tile.Height()) - overlap;
    if (across)
      tile.setLeft(prev.Left() + step);
    else
      tile.setTop(prev.Top() + step);
    if (front) tile.ZOrder(0);
    tile.setVisible(true);
    if (ends(tile) || !(step > 0)) return;
  }
}

}  // namespace

void MakeFrameTiles(app::MainWindow& w) {
  platform::rt::ResumeNext rn;
  const double d = w.DpiRatio;
  auto width = [&] { return w.Form1.Width(); };
  auto height = [&] { return w.Form1.Height(); };
  rn([&] {
    auto& face = Frame(w, u"FaceImage");
    if (face.Count() == 1) Extend(w, face, true, true, [&](const Image& t) { return t.Left() > width(); });
  });
  rn([&] {
    auto& strip = Frame(w, u"Image6");
    if (strip.Count() != 1) return;
    Extend(w, strip, false, false, [&](const Image& t) { return t.Top() + t.Height() > height() - 800 * d; });
    Image& last = strip[strip.UBound()];
    last.setTop(height() - 400 * d - last.Height());
  });
  rn([&] {
    // The two side borders grow in one loop, tile for tile.
    auto& left = Frame(w, u"Image8");
    auto& right = Frame(w, u"Image14");
    if (left.Count() != 1 || right.Count() != 1) return;
    const double overlap = 60 * d;
    for (int i = 1; i <= kMostTiles; ++i) {
      Image& l = left.Load(i);
      l.setTop(left[i - 1].Top() + l.Height() - overlap);
      l.setVisible(true);
      Image& r = right.Load(i);
      r.setTop(right[i - 1].Top() + r.Height() - overlap);
      r.ZOrder(0);
      r.setVisible(true);
      if (l.Top() > height() || !(l.Height() > overlap)) break;
    }
  });
  rn([&] {
    auto& band = Frame(w, u"Image5");
    if (band.Count() == 1) Extend(w, band, true, true, [&](const Image& t) { return t.Left() > width(); });
  });
}

void AnchorFrame(app::MainWindow& w) {
  platform::rt::ResumeNext rn;
  // Every tile of the bottom band and of the right border, so that a
  // restore or a new screen size finds none of them at an old edge.
  rn([&] {
    auto& band = Frame(w, u"Image5");
    for (int i : band.Indexes()) band[i].setTop(w.Form1.Height() - band[i].Height());
  });
  rn([&] {
    auto& right = Frame(w, u"Image14");
    for (int i : right.Indexes()) right[i].setLeft(w.Form1.Width() - right[i].Width());
  });
  RunRows(w, FrameCornerRows());
}

std::int16_t Layout::GetTaskbarHeight() {
  platform::Host* host = platform::CurrentHost();
  if (!host) platform::Raise(platform::ErrorCode::ObjectMissing, "no display");
  const platform::ScreenInfo s = host->Screen();
  // Pixels from the work area's bottom to the screen's: 0 for a taskbar
  // at the top or at a side.
  const double screenPixels = s.height / s.twipsPerPixelX;
  const double workBottom = (s.workArea.top + s.workArea.height) / s.twipsPerPixelY;
  return platform::rt::CInt(screenPixels - workBottom);
}

void Layout::SetMaxWindow() {
  // Views the start held are laid out first, at the size it left them.
  w_.startup.LayOutHeldViews();
  skippedRows.clear();
  RunRows(w_, BarRows());
  for (std::span<const Row> rows : {MaxWindowRows(), MaxPanelRows(), MaxTextRows(), MaxClosingRows()})
    RunRows(w_, rows, &skippedRows);
  // The large panel holds the learner's own level again.
  w_.fontSizes.FitSentenceLevel();
}

}  // namespace layout
