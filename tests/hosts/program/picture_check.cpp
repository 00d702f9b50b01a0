/*
 * Looks through a shown form's images and picture boxes and reports those that leave nothing to
 * see on the screen. A control is first narrowed by kind, scope and widget, then clipped to its
 * visible rectangle and probed for being covered. Only then is it judged, by its loaded picture
 * and, for a picture box, by its children, border and a colour comparison against the screenshot.
 * Faults go back to the caller, while a process-wide tally gathers counts over all calls and is
 * printed when the test program ends.
 */
#include "picture_check.h"

#include <QWidget>
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "../../layout/shown_controls.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "qt/qt_host.h"
#include "qt/widgets.h"
#include "x_pointer.h"

namespace programtest {
namespace {

using platform::ui::Control;
using platform::ui::Kind;

// What the eye tells apart: the largest difference of one channel.
constexpr int kSame = 24;
// Alpha is ignored. For (200,200,200) and (210,190,230) the differences are 10, 10 and 30, so the
// result is 30, which is over kSame.
int Distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The design's control field is a shell pattern, so one entry can excuse a whole group of names;
// fnmatch returns 0 on a match.
bool Meant(std::span<const DesignCase> design, const std::string& name) {
  return std::any_of(design.begin(), design.end(), [&](const DesignCase& d) {
    return std::string(d.check) == "blank" && fnmatch(d.control, name.c_str(), 0) == 0;
  });
}

// The widget's rectangle in the window, as far as its containers and the
// window let it be seen.
QRect Seen(const QWidget* widget, const QWidget* window) {
  // mapTo needs the window to be an ancestor of the widget, so callers check that first.
  QRect seen(widget->mapTo(window, QPoint(0, 0)), widget->size());
  // Each container clips its children, so every one on the way up cuts the rectangle down. Where
  // nothing is left the result is empty, and callers must test its size.
  for (const QWidget* p = widget->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
    seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
  return seen & window->rect();
}

// The commonest colour of the pixels just round r, inside `within`: what
// the control lies on, as the learner sees it.
std::optional<QRgb> Around(const QImage& shot, const QRect& r, const QRect& within) {
  std::unordered_map<QRgb, int> count;
  // The ring is one pixel wide: a 10x10 box wholly in sight gives 12x12 less 10x10, or 44 pixels.
  // Sides beyond `within` drop out, so a box that fills its container has no ring and no colour to
  // compare.
  const QRect ring = r.adjusted(-1, -1, 1, 1) & within & shot.rect();
  for (int y = ring.top(); y <= ring.bottom(); ++y)
    for (int x = ring.left(); x <= ring.right(); ++x)
      if (!r.contains(x, y)) ++count[shot.pixel(x, y) | 0xFF000000u];
  if (count.empty()) return std::nullopt;
  return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// The learner sees some of it: at its middle or at one of its inner corners
// the window shows the widget itself, not another lying over it.
bool ShownAtAPoint(const QWidget* widget, const QWidget* window, const QRect& seen) {
  // A 2x2 rectangle still works: the inset crosses the corners over, but all four stay inside it.
  // At one pixel they would fall outside, hence the caller's minimum of 2.
  const QRect inner = seen.adjusted(1, 1, -1, -1);
  for (const QPoint p : {seen.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()})
    if (SeenAt(window->mapToGlobal(p)) == widget) return true;
  return false;
}

// The cast is unchecked, so c must be a container; HoldsShownOf tests the kind first for callers
// that may hold an image.
bool HoldsShown(const Control& c) {
  for (const Control* child : static_cast<const platform::ui::Container&>(c).Children())
    if (child->IsVisual() && child->Visible() && child->Width() > 0 && child->Height() > 0) return true;
  return false;
}
bool HoldsShownOf(const Control& c) { return c.kind() == Kind::PictureBox && HoldsShown(c); }

// The suite's count, told once its tests are done.
class PictureTotals : public ::testing::Environment {
 public:
  void TearDown() override {
    if (Pictures().judged > 0)
      std::printf("pictures: %d images and picture boxes judged, %d blank\n", Pictures().judged, Pictures().blank);
  }
};
// The initialiser registers the environment before main runs. GoogleTest owns the object and
// deletes it, so nothing here may.
[[maybe_unused]] ::testing::Environment* const kPictureTotals = ::testing::AddGlobalTestEnvironment(new PictureTotals);

}  // namespace

PictureTally& Pictures() {
  static PictureTally tally;
  return tally;
}

// The screenshot must use the window's own pixel coordinates, as positions are looked up in it
// unscaled. `judged` is added to, never reset.
std::vector<ScreenFault> CheckPictures(qthost::QtHost& host, const platform::ui::Form& form, const QImage& shot,
                                       std::span<const DesignCase> design, const Control* only, int* judged) {
  std::vector<ScreenFault> faults;
  const QWidget* window = host.widgetOf(form);
  if (window == nullptr) return faults;
  for (const Control* c : form.AllControls()) {
    if (c->kind() != Kind::Image && c->kind() != Kind::PictureBox) continue;
    if (!c->IsVisual() || !c->IsShown()) continue;
    bool inScope = only == nullptr;
    // The walk starts at the control itself, so `only` may name a picture as well as a container
    // around one.
    for (const Control* p = c; p != nullptr && !inScope; p = p->Parent()) inScope = p == only;
    if (!inScope) continue;
    const QWidget* widget = host.widgetOf(*c);
    // A video's picture box is the engine's: what it shows is the video.
    if (widget == nullptr || !widget->isVisible() || widget->window() != window || widget->internalWinId() != 0)
      continue;
    const auto* face = dynamic_cast<const qthost::PictureWidget*>(widget);
    if (face == nullptr) continue;
    const std::string name = layout::testing::NameOf(*c);
    // Shown with no size at a place in sight: a marker that draws nothing.
    if (widget->width() == 0 || widget->height() == 0) {
      const QPoint at = widget->mapTo(window, QPoint(0, 0));
      const QWidget* ground = widget->parentWidget();
      const QRect within = ground != nullptr && ground != window ? Seen(ground, window) : window->rect();
      if (!within.contains(at) || !face->picture().isNull() || HoldsShownOf(*c)) continue;
      // Counted before the design is consulted: a control meant to be blank adds to judged but not
      // to blank.
      ++Pictures().judged;
      if (judged != nullptr) ++*judged;
      if (Meant(design, name)) continue;
      ++Pictures().blank;
      faults.push_back({name, "blank", "shown with no size and no picture at " + std::to_string(at.x()) + "," +
                                           std::to_string(at.y()) + ": it draws nothing"});
      continue;
    }
    const QRect seen = Seen(widget, window);
    if (seen.width() < 2 || seen.height() < 2 || !ShownAtAPoint(widget, window, seen)) continue;
    ++Pictures().judged;
    if (judged != nullptr) ++*judged;
    if (!face->picture().isNull()) continue;
    std::string why;
    if (c->kind() == Kind::Image) {
      if (static_cast<const platform::ui::Image&>(*c).Plain()) continue;
      why = "an image of " + std::to_string(seen.width()) + "x" + std::to_string(seen.height()) +
            " px with no picture to show";
    } else {
      // A visible child or a border already gives the learner something to see, so the colour no
      // longer matters.
      if (HoldsShown(*c) || static_cast<const platform::ui::PictureBox&>(*c).BorderStyle() != 0) continue;
      const QWidget* ground = widget->parentWidget();
      const QRect within = ground != nullptr && ground != window ? Seen(ground, window) : window->rect();
      const std::optional<QRgb> around = Around(shot, seen, within);
      const QRgb fill = widget->palette().color(QPalette::Window).rgb();
      // With no ring there is no evidence, so nothing is reported. A fill of 240 grey on 216
      // differs by 24 and still counts as the same; on 215 it differs by 25 and the box stands
      // out.
      if (!around || Distance(*around, fill) > kSame) continue;
      why = "a box of " + std::to_string(seen.width()) + "x" + std::to_string(seen.height()) +
            " px with no picture, nothing in it, in the colour " + QColor(fill).name().toStdString() +
            " of what lies round it";
    }
    if (Meant(design, name)) continue;
    ++Pictures().blank;
    faults.push_back({name, "blank", why});
  }
  return faults;
}

}  // namespace programtest
