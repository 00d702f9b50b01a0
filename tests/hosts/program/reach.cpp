#include "reach.h"

#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QWidget>
#include <climits>

#include "../../layout/shown_controls.h"
#include "../event_loop.h"
#include "platform/ui/control.h"
#include "qt/qt_host.h"

namespace programtest {

using platform::ui::Control;
using platform::ui::Kind;

bool HasClickHandler(const Control& c) {
  const platform::ui::Events& e = c.on();
  return e.Click || e.DblClick || e.MouseDown || e.MouseUp;
}

namespace {

// The widget's rectangle on the screen.
QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// What of the widget its containers let be seen, on the screen.
QRect SeenOnScreen(const QWidget* w) {
  QRect seen = OnScreen(w);
  for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) seen &= OnScreen(p);
  return seen;
}

// A grid this fine finds a container's own ground between its children.
constexpr int kGroundStep = 3;

// A panel painted over the widget (a later sibling of it or of one of its
// containers) that hides all that is seen of it: a page laid over another
// page. What lies under it is out of the learner's sight, and the
// screen's checker judges whether it should be.
bool UnderAPage(qthost::QtHost& host, const QWidget* widget, const QRect& seen) {
  for (const QWidget* w = widget; w->parentWidget() != nullptr && !w->isWindow(); w = w->parentWidget()) {
    const QObjectList& siblings = w->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
      const auto* s = qobject_cast<const QWidget*>(siblings[i]);
      const Control* page = s != nullptr ? host.controlOf(s) : nullptr;
      if (page == nullptr || !s->isVisible() || host.widgetOf(*page) != s) continue;
      if ((page->kind() == Kind::PictureBox || page->kind() == Kind::Frame) && OnScreen(s).contains(seen)) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<QPoint> AimAt(qthost::QtHost& host, const Control& c) {
  const QWidget* widget = host.widgetOf(c);
  if (widget == nullptr || !widget->isVisible()) return std::nullopt;
  const QRect seen = SeenOnScreen(widget);
  if (seen.isEmpty() || UnderAPage(host, widget, seen)) return std::nullopt;
  const QPoint middle = seen.center();
  if (c.kind() != Kind::PictureBox && c.kind() != Kind::Frame && c.kind() != Kind::Form) return middle;
  // A container's click is taken on its own ground: its children are
  // controls of their own, with handlers of their own.
  std::vector<QRect> children;
  for (const Control* child : static_cast<const platform::ui::Container&>(c).Children())
    if (const QWidget* cw = host.widgetOf(*child);
        cw != nullptr && cw->isVisible() && child->IsVisual() && !cw->testAttribute(Qt::WA_TransparentForMouseEvents))
      children.push_back(OnScreen(cw));
  auto free = [&](QPoint p) {
    return std::none_of(children.begin(), children.end(), [&](const QRect& r) { return r.contains(p); });
  };
  if (free(middle)) return middle;
  std::optional<QPoint> best;
  int bestDistance = INT_MAX;
  for (int y = seen.top() + 1; y < seen.bottom(); y += kGroundStep)
    for (int x = seen.left() + 1; x < seen.right(); x += kGroundStep) {
      const QPoint p(x, y);
      const int d = (p - middle).manhattanLength();
      if (d < bestDistance && free(p)) bestDistance = d, best = p;
    }
  return best;
}

bool RealClick(QPoint global, int button) {
  static const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (xdotool.isEmpty()) return false;
  // One client's requests reach the server in order: the pointer is there
  // before the button goes down.
  return QProcess::execute(xdotool, {QStringLiteral("mousemove"), QString::number(global.x()),
                                     QString::number(global.y()), QStringLiteral("click"),
                                     QString::number(button)}) == 0;
}

bool RealDoubleClick(QPoint global, int gapMs) {
  static const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (xdotool.isEmpty()) return false;
  // The program handles the first click while the second is on its way, as
  // for a learner: the event loop runs while the clicks are made.
  QProcess clicks;
  clicks.start(xdotool, {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                         QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                         QStringLiteral("--delay"), QString::number(gapMs), QStringLiteral("1")});
  if (!clicks.waitForStarted(5000)) return false;
  hosttest::WaitFor([&] { return clicks.state() == QProcess::NotRunning; }, 10000);
  return clicks.exitStatus() == QProcess::NormalExit && clicks.exitCode() == 0;
}

Reach ClickAndWatch(qthost::QtHost& host, const Control& c, int settleMs) {
  Reach out;
  const std::optional<QPoint> at = AimAt(host, c);
  if (!at) return out;
  out.aimed = true;
  out.at = *at;
  // Names are kept as the handlers run: a handler may unload what it ran on.
  const Control* first = nullptr;
  platform::ui::WatchMouse([&](const Control& raised) {
    if (out.raised.empty()) {
      first = &raised;
      for (const Control* p = &raised; p != nullptr; p = p->Parent()) out.over.push_back(layout::testing::NameOf(*p));
    }
    out.raised.push_back(layout::testing::NameOf(raised));
  });
  const bool clicked = RealClick(*at);
  // The press and the release come back from the server as events.
  hosttest::WaitFor([&] { return out.raised.size() >= 2; }, 1000);
  hosttest::Pump(settleMs);
  platform::ui::WatchMouse({});
  if (!clicked) out.raised.insert(out.raised.begin(), "(no xdotool)");
  out.reached = clicked && first == &c;
  return out;
}

std::string Reach::Fault(const std::string& name) const {
  if (!aimed) return "";
  if (reached) return "";
  const std::string where = " at " + std::to_string(at.x()) + "," + std::to_string(at.y());
  if (raised.empty()) return "a click on " + name + where + " ran no control's mouse handler";
  return "a click on " + name + where + " reached " + raised.front() + ", not " + name;
}

}  // namespace programtest
