// Labels out of sight have no shown widget.
//
// The whole text lays out thousands of word labels on a tall panel that
// scrolls inside a small view; the toolkit's cost to show a widget, paid for
// each of them every time the screen comes up, was most of a screen change
// and of the first lesson open. A label that lies wholly outside what its
// ancestors let be seen therefore gets no widget, or has its widget hidden,
// and gets it back as soon as a move or a resize brings any part of it into
// sight. The model is untouched: its Visible stays what the program set,
// and only the widget follows "shown and in sight".
//
// The rule works on the model's own rectangles, rounded to pixels as the
// widgets are placed, so a pass over a panel's children after the panel
// moves is plain arithmetic and only the labels whose state changes cost the
// toolkit anything. The window's own edge is left out of it: the window's
// size is the window manager's to change, and the panels that scroll lie
// inside it.
#include "platform/ui/control.h"
#include "qt/qt_host.h"

namespace qthost {

using platform::ui::Container;
using platform::ui::Control;
using platform::ui::Kind;

namespace {

bool IsContainer(Kind k) { return k == Kind::PictureBox || k == Kind::Frame; }

}  // namespace

// Both edges are rounded, so controls that meet in twips meet in pixels.
QRect QtHost::pxRect(const Control& c) const {
  const int left = px(c.Left()), top = px(c.Top());
  return QRect(left, top, std::max(0, px(c.Left() + c.Width()) - left), std::max(0, px(c.Top() + c.Height()) - top));
}

QRect QtHost::seenArea(const Control& container) const {
  // Unbounded at the window: see above.
  constexpr int kFar = 1 << 28;
  QRect seen(-kFar, -kFar, 2 * kFar, 2 * kFar);
  const Control* c = &container;
  QPoint offset(0, 0);  // of `c` in `container`'s pixels
  for (; c != nullptr && c->kind() != Kind::Form; c = c->Parent()) {
    const QRect r = pxRect(*c);
    seen &= QRect(-offset, r.size());
    offset += r.topLeft();
  }
  return seen;
}

bool QtHost::inSight(const Control& c, const QRect& seen) const {
  // A label that takes no room paints nothing either way; it keeps a widget
  // as every control used to, for whoever asks where it is.
  const QRect r = pxRect(c);
  return r.isEmpty() || r.intersects(seen);
}

bool QtHost::outOfSight(const Control& c) const {
  if (c.kind() != Kind::Label || c.Parent() == nullptr) return false;
  return !inSight(c, seenArea(*c.Parent()));
}

bool QtHost::widgetShown(const Peer& p) const { return p.control->Visible() && !p.outOfSight; }

void QtHost::sightOfLabel(Peer& p) {
  const bool out = outOfSight(*p.control);
  if (out == p.outOfSight) return;
  p.outOfSight = out;
  setWidgetVisible(p, widgetShown(p));
}

void QtHost::sightOfChildren(Control& container) {
  if (!IsContainer(container.kind()) || making_ > 0) return;
  Peer* own = peerOf(container);
  if (own == nullptr || !own->widget) return;
  const QRect seen = seenArea(container);
  // A panel that grows while its view stays as it is (a text laid out line
  // by line) changes nothing for its children.
  if (own->seenKnown && own->seen == seen) return;
  walkSight(*own, seen, container.IsShown());
}

void QtHost::walkSight(Peer& container, const QRect& seen, bool shown) {
  container.seen = seen;
  container.seenKnown = true;
  for (Control* child : static_cast<Container&>(*container.control).Children()) {
    Peer* p = peerOf(*child);
    const bool hasWidget = p != nullptr && p->widget;
    if (child->kind() == Kind::Label) {
      const bool out = !inSight(*child, seen);
      if (hasWidget) {
        if (out == p->outOfSight) continue;
        p->outOfSight = out;
        setWidgetVisible(*p, widgetShown(*p));
      } else if (!out && shown && child->Visible()) {
        ensureWidget(*child);
      }
    } else if (hasWidget && (child->kind() == Kind::TextBox || child->kind() == Kind::RichTextBox)) {
      // A box that holds only the top of a long text holds what comes into sight.
      if (p->held < child->Text().size() && heldLength(*p) != p->held) mirrorCaption(*p);
    } else if (hasWidget && IsContainer(child->kind())) {
      // A panel inside sees what it covers of what its parent sees.
      const QRect r = pxRect(*child);
      walkSight(*p, (seen & r).translated(-r.topLeft()), shown && child->Visible());
    }
  }
}

}  // namespace qthost
