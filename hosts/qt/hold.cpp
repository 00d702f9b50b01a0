// Visibility held back until the event loop runs again.
//
// A handler that lays out a long text shows and hides its labels as it goes:
// it hides all the translations and shows them again one by one, and it
// shows each sentence's end marker to measure from it and hides it again.
// Showing a widget while the pointer is over the window makes Qt ask the
// window system where the pointer is (a round trip) and search the whole
// window for the widget under it, which for a panel of thousands of labels
// costs more than the layout itself. So a change of a label's visibility is
// held: its widget stays as it is, and a change back before anything else
// happens just cancels it. What is held is made before the event loop
// delivers its next event, so nothing is painted, clicked or focused in
// between, and before the widget is given to anyone who asks for it
// (widgetOf, the engines, FocusSet).
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include "platform/ui/control.h"
#include "qt/qt_host.h"

namespace qthost {

namespace {

// Only labels are held, the thousands a text is laid out in, and only
// inside a window on show, where a change costs; panels and the rest change
// at once, as does a label that holds the focus or the mouse: hiding it
// moves them, and the model hears of that straight away, as it always has.
bool MayHold(const platform::ui::Control& c, QWidget* w, bool visible) {
  if (c.kind() != platform::ui::Kind::Label || w->isWindow()) return false;
  const QWidget* parent = w->parentWidget();
  if (parent == nullptr || !parent->isVisible()) return false;
  if (visible) return true;
  const QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && (focus == w || w->isAncestorOf(focus))) return false;
  const QWidget* grabber = QWidget::mouseGrabber();
  return grabber == nullptr || (grabber != w && !w->isAncestorOf(grabber));
}

}  // namespace

void QtHost::setWidgetVisible(Peer& p, bool visible) {
  QWidget* w = p.widget;
  const bool shown = !w->isHidden();
  if (p.visibleHeld) {
    // Back to what the widget shows: nothing is left to do. The other way,
    // the change already waits.
    if (visible == shown) p.visibleHeld = false;
    return;
  }
  if (visible == shown) return;
  if (!MayHold(*p.control, w, visible)) {
    w->setVisible(visible);
    return;
  }
  p.visibleHeld = true;
  heldVisible_.emplace_back(w);
  if (!heldWake_) {
    // Whatever else is queued, the loop then has an event to deliver, and
    // the input filter makes the held changes before it.
    heldWake_ = true;
    QCoreApplication::postEvent(anchor_.get(), new QEvent(QEvent::User));
  }
}

void QtHost::releaseHeldVisibility() const {
  if (heldVisible_.empty() || mirroring_ > 0) return;
  // Const for the callers that only look: the widgets are brought to what
  // the model already says.
  const_cast<QtHost*>(this)->makeHeldVisibility();
}

void QtHost::makeHeldVisibility() {
  std::vector<QPointer<QWidget>> held;
  held.swap(heldVisible_);
  heldWake_ = false;
  ++mirroring_;  // the widgets' own signals are not the learner's
  for (const QPointer<QWidget>& w : held) {
    Peer* p = w ? peerOfWidget(w) : nullptr;
    // Changed back meanwhile, or a widget the control has since dropped.
    if (p == nullptr || !p->visibleHeld || p->widget != w) continue;
    p->visibleHeld = false;
    w->setVisible(widgetShown(*p));
  }
  --mirroring_;
}

}  // namespace qthost
