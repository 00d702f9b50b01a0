#pragma once
// What a learner sees of every control a screen shows, judged from the
// window's own pixels on the X server, not from the model: the model can be
// right while the window paints an empty box, a word readable where it must
// be hidden, or a button under a panel.
//
// CheckScreen walks the window's shown controls, finds each one's widget
// through the Qt host and looks at its rectangle in a screenshot of the
// window:
//   "no widget"  the model shows it, in sight, and no widget stands for it;
//   "outside"    part of it lies past the window's edge;
//   "clipped"    a fixed container cuts part of a caption off (a container
//                that scrolls may: its content is larger than it);
//   "empty"      a caption with letters, and not one pixel of it painted;
//   "cut"        a caption set on one row (a label that does not wrap or
//                is too low for two rows, a button too low for two rows, a
//                check box's or an option button's text, a frame's title,
//                Chinese or not), or the
//                word typed in a one-line box, whose ink spans less, in
//                width or in height, than the caption set alone in the
//                control's font: characters cut off by the control's frame,
//                wrapped to a row below, scrolled out of the box, their tops
//                or tails cut off, or painted nowhere; rows of a label or a
//                box that need more height than it has;
//   "covered"    an opaque control painted above it lies over it;
//   "readable"   a covered word (painted in its page's own colour, so that
//                it cannot be read) whose pixels can be told from its page.
// With TAWEI_CHECK_DUMP set, every control judged is listed on stdout with
// its caption and rectangles.
#include <QImage>
#include <span>
#include <string>
#include <vector>

class QMenu;
class QString;
class QWidget;

namespace platform::ui {
class Control;
class Form;
}  // namespace platform::ui
namespace qthost {
class QtHost;
}

namespace programtest {

struct ScreenFault {
  std::string control;  // "Name(index)", or "Name" outside an array
  std::string check;    // one of the words above
  std::string detail;
};

// A case that is so by design: `control` (a glob over "Name(index)") may
// fail `check`, with `over` naming the covering control for "covered"
// ("*" for any). `name` says what the case is, `state` when it holds.
struct DesignCase {
  const char* name;
  const char* state;
  const char* control;
  const char* check;
  const char* over;
};

// The window's pixels as the X server holds them.
QImage GrabWindow(qthost::QtHost& host, const platform::ui::Form& form);

// Every fault of the shown screen, in the window's creation order of its
// controls, leaving out the design cases. With `only`, just that control
// and what it holds are judged (everything shown still counts as a cover):
// the mini window is the main window cut down to its strip, and what the
// strip lies over is hidden on purpose. With `judged`, the number of
// controls judged is added to it; with `captions`, the number of captions
// judged by the ink of their one row.
std::vector<ScreenFault> CheckScreen(qthost::QtHost& host, const platform::ui::Form& form, const QImage& shot,
                                     std::span<const DesignCase> design, const platform::ui::Control* only = nullptr,
                                     int* judged = nullptr, int* captions = nullptr);

// The items a popup menu shows, each judged by its ink against its row: an
// item whose words are cut ("cut"). With `captions`, the number of items
// judged is added to it.
std::vector<ScreenFault> CheckMenu(const QMenu& menu, int* captions = nullptr);

// A tip in a window of its own (the toolkit's tool tip, a label): its words
// on their rows, each row's ink against the same row set alone in the tip's
// font ("cut"), and not one of its pixels past the screen ("outside").
std::vector<ScreenFault> CheckTipWindow(const QWidget& tip, const QString& text);

std::string Describe(const ScreenFault& f);

// The design lets `control` lie under a control of `over` (its name, then
// its containers'): a click there is meant to reach that one.
bool MeantCovered(std::span<const DesignCase> design, const std::string& control,
                  const std::vector<std::string>& over);

}  // namespace programtest
