#pragma once
// Which control a learner's click reaches. The X server itself moves its
// pointer and presses and releases the button (xdotool's test input, not an
// event handed to one window), so the press goes where a real one goes:
// into the deepest window under the pointer, and there to the widget the
// toolkit finds at the point. The control reached is the first whose mouse
// handlers the host raises (platform::ui::WatchMouse): the control that was
// aimed at, or the one lying over it that takes its click away.
#include <QPoint>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Control;
}
namespace qthost {
class QtHost;
}

namespace programtest {

// A control that answers the mouse: it has a Click, DblClick, MouseDown or
// MouseUp handler.
bool HasClickHandler(const platform::ui::Control& c);

// Where a learner clicks to press `c` (screen coordinates): the middle of
// what its containers and window let be seen of it; for a container, the
// point of its own ground (where none of its shown children lies) nearest
// that middle. Nothing when none of it is seen, a panel laid over it hides
// it whole (another page), or its children cover it.
std::optional<QPoint> AimAt(qthost::QtHost& host, const platform::ui::Control& c);

// A real click at `global` with button 1 (left), 2 (middle) or 3 (right):
// false when the X server's test input cannot be had (no xdotool).
bool RealClick(QPoint global, int button = 1);
// A real double-click there with the left button, its clicks `gapMs` apart.
bool RealDoubleClick(QPoint global, int gapMs = 120);

// What a real click on `c` reached.
struct Reach {
  bool aimed = false;               // a point of it could be seen
  QPoint at;                        // where it was clicked
  std::vector<std::string> raised;  // the controls whose mouse handlers ran, in order
  std::vector<std::string> over;    // the first of them and its containers, outward
  bool reached = false;             // the first of them is `c`
  // Empty when the click reached `c`, else what the learner's click did.
  std::string Fault(const std::string& name) const;
};

// Clicks `c` where a learner would and watches whose handlers run, `settleMs`
// given to the handlers and what they start.
Reach ClickAndWatch(qthost::QtHost& host, const platform::ui::Control& c, int settleMs = 150);

}  // namespace programtest
