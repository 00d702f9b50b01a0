// The host's core: peers and their widgets (made lazily, kept afterwards),
// visibility and z-order, the top-level windows and their events, focus, and
// text measurement.
#include "qt/qt_host.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegion>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include "platform/ui/form.h"
#include "platform/ui/layers.h"
#include "platform/ui/textbox.h"
#include "platform/ui/timer.h"
#include "qt/convert.h"
#include "qt/input.h"
#include "qt/media.h"
#include "qt/text.h"
#include "qt/widgets.h"

namespace qthost {

using platform::ui::Container;
using platform::ui::Control;
using platform::ui::Form;
using platform::ui::Kind;
using platform::ui::LayerOf;
using platform::ui::Prop;

namespace {

constexpr size_t kMeasuredMax = 50000;
// The longest text whose size is remembered: a sentence, a note, a
// paragraph of the whole text.
constexpr size_t kRememberedTextMost = 4096;

bool IsContainer(Kind k) { return k == Kind::Form || k == Kind::PictureBox || k == Kind::Frame; }

// Counts a mirroring pass so that the widgets' own change signals, raised by
// our updates, are not taken for the learner's.
struct MirrorScope {
  int& n;
  explicit MirrorScope(int& counter) : n(counter) { ++n; }
  ~MirrorScope() { --n; }
};

// True when no part of the widget can be seen: its rectangle falls outside
// one of its ancestors' (a label scrolled out of its panel).
bool ClippedAway(const QWidget* w) {
  QRect r = w->rect();
  for (; !r.isEmpty() && !w->isWindow(); w = w->parentWidget()) {
    r.translate(w->pos());
    r &= w->parentWidget()->rect();
  }
  return r.isEmpty();
}

}  // namespace

// Each widget that shows asks to be painted by an event of its own. The
// toolkit files every such widget for the next paint and, for each, walks all
// the widget's siblings above it, even when the widget lies wholly outside
// its parent and paints nothing: a panel of thousands of labels, most of them
// scrolled out of sight, took a quarter of a second to show. A widget that
// nothing of can be seen is left out; when it comes into sight, the move that
// brings it there repaints the place it comes to.
bool UnseenUpdates::eventFilter(QObject* o, QEvent* e) {
  return e->type() == QEvent::UpdateLater && o->isWidgetType() && ClippedAway(static_cast<QWidget*>(o));
}

QtHost::QtHost() : anchor_(std::make_unique<QObject>()) {
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const double d = s->logicalDotsPerInchX();
    if (std::isfinite(d) && d >= 24 && d <= 1000) dpi_ = d;
  }
  tpp_ = 1440.0 / dpi_;
  clock_.start();
  input_ = std::make_unique<InputFilter>(*this);
  unseen_ = std::make_unique<UnseenUpdates>();
  if (qApp) {
    qApp->installEventFilter(input_.get());
    qApp->installEventFilter(unseen_.get());
  }
  previous_ = platform::SetHost(this);
}

QtHost::~QtHost() {
  if (platform::CurrentHost() == this) platform::SetHost(previous_);
  if (qApp) {
    qApp->removeEventFilter(input_.get());
    qApp->removeEventFilter(unseen_.get());
  }
  while (!timers_.empty()) dropTimer(timers_.begin()->first);
  // Controls that outlive the host keep no pointer into it.
  std::vector<QWidget*> windows;
  for (auto& [control, peer] : peers_) {
    const_cast<Control*>(control)->peer = nullptr;
    if (peer->widget && peer->widget->isWindow()) windows.push_back(peer->widget);
  }
  byWidget_.clear();
  peers_.clear();
  for (QWidget* w : windows) w->setParent(nullptr);
  for (QWidget* w : windows) delete w;
  media_.reset();
  // Widgets dropped earlier wait for the event loop, which may not run again.
  if (qApp) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int QtHost::px(double twips) const { return static_cast<int>(std::lround(twips / tpp_)); }

QWidget* QtHost::widgetOf(const Control& c) const {
  releaseHeldVisibility();
  Peer* p = peerOf(c);
  return p ? p->widget.data() : nullptr;
}

Control* QtHost::controlOf(const QObject* w) const {
  Peer* p = peerOfWidget(w);
  return p ? p->control : nullptr;
}

Peer* QtHost::peerOf(const Control& c) const { return static_cast<Peer*>(c.peer); }

Peer* QtHost::peerOfWidget(const QObject* w) const {
  auto it = byWidget_.find(w);
  return it == byWidget_.end() ? nullptr : it->second;
}

std::function<QWidget*(Control*)> QtHost::widgetResolver() {
  return [this](Control* c) -> QWidget* {
    releaseHeldVisibility();  // an engine may show its picture in the widget at once
    return c ? ensureWidget(*c) : nullptr;
  };
}

QWidget* QtHost::ensureWidget(Control& c) {
  if (!c.IsVisual()) return nullptr;
  if (Peer* p = peerOf(c); p && p->widget) return p->widget;
  QWidget* parent = nullptr;
  if (c.kind() != Kind::Form) {
    if (!c.Parent() || !c.form()) return nullptr;
    parent = ensureWidget(*c.Parent());
    if (!parent) return nullptr;
    // A new parent makes its shown children with it, this one among them.
    if (Peer* made = peerOf(c); made && made->widget) return made->widget;
  }
  auto& slot = peers_[&c];
  if (!slot) {
    slot = std::make_unique<Peer>();
    slot->control = &c;
    c.peer = slot.get();
  }
  Peer& p = *slot;
  MirrorScope scope(mirroring_);
  p.outOfSight = outOfSight(c);
  QWidget* w = createWidget(p, parent);
  registerWidget(p, w);
  connectInput(p);
  ++making_;
  mirrorAll(p);
  --making_;
  if (c.kind() == Kind::Form) {
    forms_.push_back(static_cast<Form*>(&c));
  } else {
    placeInZOrder(c, w);
    // A shown container makes the widgets of its shown children while it is
    // still hidden, so that they show with it in one go. Shown one by one
    // under a parent already on screen, each would have the toolkit ask the
    // window system where the mouse is and look for the widget under it
    // among all its siblings.
    if (c.Visible() && IsContainer(c.kind()) && c.IsShown()) showShownChildren(c);
    // A label that scrolls into sight under a panel on screen shows held,
    // with the others that come with it (hold.cpp).
    if (c.kind() == Kind::Label && widgetShown(p)) setWidgetVisible(p, true);
    else w->setVisible(widgetShown(p));
  }
  return w;
}

void QtHost::registerWidget(Peer& p, QWidget* w) {
  p.widget = w;
  byWidget_[w] = &p;
  // The inner viewport of a scrolling widget stands for the control too.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
    byWidget_[area->viewport()] = &p;
    area->viewport()->setMouseTracking(true);
    QObject::connect(area->viewport(), &QObject::destroyed, anchor_.get(),
                     [this](QObject* o) { byWidget_.erase(o); });
  }
  w->setMouseTracking(true);
  QObject::connect(w, &QObject::destroyed, anchor_.get(), [this](QObject* o) {
    auto it = byWidget_.find(o);
    if (it == byWidget_.end()) return;
    byWidget_.erase(it);
  });
}

void QtHost::forgetWidget(Peer& p) {
  QWidget* w = p.widget;
  if (!w) return;
  p.widget = nullptr;
  p.visibleHeld = false;
  byWidget_.erase(w);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) byWidget_.erase(area->viewport());
}

void QtHost::dropWidget(Peer& p) {
  QWidget* w = p.widget;
  if (!w) return;
  forgetWidget(p);
  // Owned windows live on: a window is never taken down with its owner.
  for (QObject* child : w->children()) {
    auto* cw = qobject_cast<QWidget*>(child);
    if (cw && cw->isWindow() && peerOfWidget(cw)) {
      const bool shown = cw->isVisible();
      cw->setParent(nullptr, cw->windowFlags());
      if (shown) cw->show();
    }
  }
  w->hide();
  // Later, not now: the widget may be the one whose event is being handled.
  w->deleteLater();
}

void QtHost::recreateWidget(Peer& p) {
  Control& c = *p.control;
  const bool focused = p.widget && p.widget->hasFocus();
  dropWidget(p);
  QWidget* w = ensureWidget(c);
  if (w && focused) w->setFocus(Qt::OtherFocusReason);
}

void QtHost::placeInZOrder(Control& c, QWidget* w) {
  if (!c.Parent()) return;
  // The toolkit paints a window's controls into the window's one window on
  // the X server, and the X server shows every window inside it over that
  // painting, whatever the toolkit's order of siblings says: a video's
  // picture draws in such a window. A control that a layer puts in front
  // of the window's panels (a popup, a panel the learner opens, the
  // floating picture's panel) must stand in front of the picture too: it
  // gets a window of its own, kept in the layers' order below. The
  // panels, and whatever lies inside them, are painted as before: an X
  // window for each costs the start its time and flickers as it is made.
  if (standsOverPanels(c) && !w->testAttribute(Qt::WA_NativeWindow)) w->setAttribute(Qt::WA_NativeWindow);
  // Just behind the nearest sibling in front of it that has a widget.
  QWidget* under = nullptr;
  c.Parent()->ChildInFront(c, [&](const Control& s) {
    const Peer* sp = peerOf(s);
    if (sp == nullptr || !sp->widget || sp->widget->parentWidget() != w->parentWidget()) return false;
    under = sp->widget;
    return true;
  });
  if (under != nullptr)
    w->stackUnder(under);
  else
    w->raise();
  // The X server stacks the windows of siblings by the order they were
  // raised in, not by the toolkit's order (a window is made on top of the
  // others, and the toolkit leaves one it takes for the front-most where it
  // is): the siblings in front of this one that have windows go over it
  // again, nearest first, so that the front one ends on top.
  if (w->internalWinId() == 0) return;
  c.Parent()->ChildInFront(c, [&](const Control& s) {
    const Peer* sp = peerOf(s);
    if (sp != nullptr && sp->widget && sp->widget->parentWidget() == w->parentWidget() &&
        sp->widget->internalWinId() != 0 && sp->widget->windowHandle() != nullptr)
      sp->widget->windowHandle()->raise();
    return false;
  });
}

void QtHost::showShownChildren(Control& container) {
  if (!IsContainer(container.kind())) return;
  for (Control* child : static_cast<Container&>(container).Children()) {
    if (!child->Visible()) continue;
    // A child made now makes its own shown children; one made before may
    // still lack some. A label out of sight waits until it comes in sight.
    if (widgetOf(*child)) showShownChildren(*child);
    else if (!outOfSight(*child)) ensureWidget(*child);
  }
}

void QtHost::ControlChanged(Control& c, Prop prop) {
  Peer* p = peerOf(c);
  if (!p || !p->widget) {
    // A control gets its widget when it is first shown; until then the
    // model alone holds its state.
    if (!c.IsVisual() || !c.Visible() || !c.IsShown() || outOfSight(c)) return;
    ensureWidget(c);
    p = peerOf(c);
    if (!p || !p->widget) return;
    if (c.kind() == Kind::Form) {
      showShownChildren(c);
      showWindow(*p);
    }
    return;
  }
  if (p->fromWidget && (prop == Prop::Selection || prop == Prop::WindowState)) return;
  MirrorScope scope(mirroring_);
  if (prop == Prop::Visible) {
    visibleChanged(*p);
    return;
  }
  mirror(*p, prop);
}

void QtHost::remirror(Control& c, Prop prop) {
  Peer* p = peerOf(c);
  if (!p || !p->widget) return;
  MirrorScope scope(mirroring_);
  mirror(*p, prop);
}

void QtHost::visibleChanged(Peer& p) {
  Control& c = *p.control;
  if (c.kind() == Kind::Form) {
    if (c.Visible()) {
      showShownChildren(c);
      showWindow(p);
    } else {
      ++p.reshapes;
      p.widget->hide();
      scheduleQuitCheck();
    }
    uncoverOwnersFront();
    return;
  }
  if (c.Visible() && c.IsShown()) showShownChildren(c);
  setWidgetVisible(p, widgetShown(p));
  if (standsOverPanels(c)) uncoverOwnersFront();
}

void QtHost::showWindow(Peer& p) {
  QWidget* w = p.widget;
  ++p.reshapes;
  switch (static_cast<Form&>(*p.control).windowState()) {
    case platform::ui::WindowState::Minimized: w->showMinimized(); break;
    case platform::ui::WindowState::Maximized: w->showMaximized(); break;
    default: w->showNormal(); break;
  }
  w->raise();
  if (!w->testAttribute(Qt::WA_ShowWithoutActivating)) w->activateWindow();
  // Owned windows (the player windows over the main window) stay in front of
  // their owner, as a window manager keeps a transient window; without one
  // (a bare X server) the owner shown last would cover them.
  for (platform::ui::Form* f : forms_) {
    if (f->Owner() != p.control || !f->Visible()) continue;
    if (QWidget* owned = widgetOf(*f); owned != nullptr && owned->isVisible()) owned->raise();
  }
  uncoverOwnersFront();
}

bool QtHost::standsOverPanels(const Control& c) const {
  return LayerOf(c) > 0 && c.Parent() != nullptr && c.Parent()->kind() == Kind::Form;
}

void QtHost::uncoverOwnersFront() {
  for (Form* f : forms_) {
    const Peer* p = f->Owner() != nullptr ? peerOf(*f) : nullptr;
    const Peer* op = p != nullptr ? peerOf(*f->Owner()) : nullptr;
    if (p == nullptr || !p->widget || op == nullptr || !op->widget) continue;
    QWidget* w = p->widget;
    if (!w->isVisible()) continue;
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    QRegion seen(w->rect());
    for (QObject* child : op->widget->children()) {
      const auto* front = qobject_cast<QWidget*>(child);
      if (front == nullptr || front->isWindow() || front->internalWinId() == 0 || !front->isVisible()) continue;
      seen -= QRect(front->mapToGlobal(QPoint(0, 0)) - at, front->size());
    }
    // Nothing of it left: a shape outside it (an empty one would be none).
    if (seen.isEmpty()) seen = QRegion(-1, -1, 1, 1);
    if (seen == QRegion(w->rect())) seen = QRegion();
    if (w->mask() != seen) {
      if (seen.isEmpty())
        w->clearMask();
      else
        w->setMask(seen);
    }
  }
}

void QtHost::ControlDestroyed(Control& c) {
  // Only the control's identity may be used here: its own parts are gone.
  dropTimer(&c);
  for (auto* open : openPopups_) open->erase(&c);
  auto it = peers_.find(&c);
  if (it == peers_.end()) return;
  Peer& p = *it->second;
  if (c.kind() != Kind::Form && c.form() != nullptr && c.form()->Closing())
    forgetWidget(p);
  else
    dropWidget(p);
  if (c.kind() == Kind::Form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), &c), forms_.end());
    scheduleQuitCheck();
  }
  c.peer = nullptr;
  peers_.erase(it);
}

void QtHost::FocusSet(Control& c) {
  releaseHeldVisibility();  // the focus goes where the model's window shows it
  if (QWidget* w = ensureWidget(c)) w->setFocus(Qt::OtherFocusReason);
}

// ---- windows ----

void QtHost::windowCloseRequested(QWidget* window) {
  Peer* p = peerOfWidget(window);
  if (!p || !p->control) return;
  auto& form = static_cast<Form&>(*p->control);
  Guarded("Unload", [&] { form.Unload(); });
}

void QtHost::windowResized(QWidget* window) {
  Peer* p = peerOfWidget(window);
  if (!p || mirroring() || !window->isVisible() || window->isMinimized()) return;
  auto& form = static_cast<Form&>(*p->control);
  // The model's window size is its client area plus its own frame allowance.
  const double frameW = form.Width() - form.ScaleWidth();
  const double frameH = form.Height() - form.ScaleHeight();
  const double w = twips(window->width()) + frameW, h = twips(window->height()) + frameH;
  if (px(form.ScaleWidth()) == window->width() && px(form.ScaleHeight()) == window->height()) return;
  Guarded("Resize", [&] { form.HostResized(w, h); });
}

void QtHost::windowMoved(QWidget* window) {
  Peer* p = peerOfWidget(window);
  if (!p || mirroring() || !window->isVisible() || window->isMinimized() || window->isMaximized()) return;
  auto& form = static_cast<Form&>(*p->control);
  const QPoint at = window->pos();
  if (px(form.Left()) == at.x() && px(form.Top()) == at.y()) return;
  Guarded("Move", [&] { form.Move(twips(at.x()), twips(at.y()), form.Width(), form.Height()); });
}

void QtHost::windowStateChanged(QWidget* window) {
  Peer* p = peerOfWidget(window);
  if (!p || mirroring()) return;
  auto& form = static_cast<Form&>(*p->control);
  using WS = platform::ui::WindowState;
  const Qt::WindowStates s = window->windowState();
  const WS state = s & Qt::WindowMinimized ? WS::Minimized : s & Qt::WindowMaximized ? WS::Maximized : WS::Normal;
  if (state == form.windowState()) return;
  p->fromWidget = true;
  Guarded("Resize", [&] { form.setWindowState(state); });
  if ((p = peerOfWidget(window))) p->fromWidget = false;
}

void QtHost::scheduleQuitCheck() {
  if (!quitWhenAllUnloaded_ || quitCheckQueued_) return;
  quitCheckQueued_ = true;
  // Later, so that a handler that unloads one window and shows the next
  // does not end the program in between.
  QTimer::singleShot(0, anchor_.get(), [this] {
    quitCheckQueued_ = false;
    for (Form* f : forms_)
      if (f->Loaded() || f->Visible()) return;
    QCoreApplication::quit();
  });
}

QWidget* QtHost::dialogParent() const {
  QWidget* active = QApplication::activeWindow();
  if (active && peerOfWidget(active)) return active;
  for (Form* f : forms_)
    if (QWidget* w = widgetOf(*f); w && w->isVisible()) return w;
  return nullptr;
}

// ---- text ----

platform::ui::TextSize QtHost::MeasureText(const platform::ui::Font& font, platform::StrView text,
                                           double wrapWidth) {
  const double wrapPx = wrapWidth > 0 ? std::max(1.0, wrapWidth / tpp_) : 0;
  // The key holds everything the size depends on: first the font, then the
  // wrap width, the text last, so that no text can pass for a font field.
  std::u16string key = font.name;
  key += u'\x1f';
  auto addBits = [&key](double v) {
    char16_t bits[sizeof(double) / sizeof(char16_t)];
    std::memcpy(bits, &v, sizeof v);
    key.append(bits, std::size(bits));
  };
  addBits(font.size);
  key += static_cast<char16_t>((font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0));
  // A lesson's thousands of new texts come in a handful of fonts: the
  // toolkit's font is made once for each.
  auto font_it = fonts_.find(key);
  if (font_it == fonts_.end()) font_it = fonts_.emplace(key, ToQFont(font)).first;
  auto twips = [this](const QSizeF& px) { return platform::ui::TextSize{px.width() * tpp_, px.height() * tpp_}; };
  // A text longer than a sentence or a paragraph is measured as far as a
  // window shows it each time, which costs less than a key made of the
  // whole of it, and keeps no copy of it.
  if (text.size() > kRememberedTextMost) return twips(MeasurePx(font_it->second, text, wrapPx));
  addBits(wrapPx);
  key.append(text);
  auto it = measured_.find(key);
  if (it == measured_.end()) {
    const QSizeF size = MeasurePx(font_it->second, text, wrapPx);
    if (measured_.size() >= kMeasuredMax) measured_.clear();  // bounded: a long session measures much
    it = measured_.emplace(std::move(key), size).first;
  }
  return twips(it->second);
}

double QtHost::BoxRowsHeight(const platform::ui::Font& font, int rows) {
  return BoxRowsPx(ToQFont(font), rows) * tpp_;
}

int QtHost::CharFromPos(const platform::ui::TextBox& box, double x, double y) {
  const QPoint at(px(x), px(y));
  if (QWidget* w = widgetOf(box)) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->cursorPositionAt(at);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
      return ModelPos(box.Text(), plain->cursorForPosition(plain->viewport()->mapFrom(plain, at)).position());
    if (auto* rich = qobject_cast<QTextEdit*>(w))
      return ModelPos(box.Text(), rich->cursorForPosition(rich->viewport()->mapFrom(rich, at)).position());
  }
  // No widget: the same layout the widget would use, without its margins.
  const double wrap = box.MultiLine() ? std::max(1.0, box.Width() / tpp_) : 0;
  return CharAt(ToQFont(box.font()), box.Text(), wrap, QPointF(x / tpp_, y / tpp_));
}

}  // namespace qthost
