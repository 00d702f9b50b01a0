#pragma once
// qthost::QtHost — the real program's window system on Qt Widgets.
//
//   QApplication app(argc, argv);
//   qthost::QtHost host;          // installs itself (platform::SetHost)
//   MainForm form;  form.Show();  // a top-level window with its controls
//   app.exec();
//
// The control model stays the source of truth. Each control that is shown
// gets a widget the first time it is shown (a hidden control costs none, nor
// does a label scrolled wholly out of sight: sight.cpp) and keeps it; ControlChanged mirrors each property into it. What the learner
// does comes back as the model's own events, in the order the sim host
// raises them too (sim_host.h), so the program's handlers see one order:
//   click          MouseDown, MouseUp, Click
//   double-click   MouseDown, MouseUp, Click, DblClick, MouseUp
//   keys           Form::DispatchKeyDown / KeyPress / KeyUp with the model's
//                  key codes; typing boxes never edit themselves, the model
//                  applies the key and the widget shows the result.
// A run-time error that escapes a handler is written to stderr and the
// program goes on.
//
// UNITS. One rule for twips and pixels: px = twips x dpi / 1440, with dpi the
// primary screen's logical DPI when the host is made (96 when the screen says
// nothing sensible), rounded to whole pixels; a pixel is 1440 / dpi twips.
// A window's Left/Top is its outer position; its client area is the model's
// ScaleWidth x ScaleHeight, so a size the learner gives the window comes back
// to the model with the model's own frame allowance. A control's edges are
// rounded one by one, so controls that meet in twips meet in pixels.
//
// TIMERS run on precise, periodic QTimers (timers.cpp); MessageBox,
// PopupMenu and ChooseColor run nested event loops, so timers go on while
// they wait. Media() composes the engines built into the program (media.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QWidget>

#include "platform/host.h"
#include "platform/ui/control.h"

class QObject;
class QTimer;

namespace platform::ui {
class Form;
class Menu;
class TextBox;
class Timer;
}  // namespace platform::ui

namespace qthost {

class InputFilter;
struct Peer;

// Drops the toolkit's own requests to repaint a widget that is wholly out of
// sight (qt_host.cpp).
class UnseenUpdates : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override;
};

class QtHost : public platform::Host {
 public:
  // Needs a QApplication. Installs itself as the current host; the destructor
  // puts back the host that was current before.
  QtHost();
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  // --- units ------------------------------------------------------------------
  double twipsPerPixel() const { return tpp_; }
  double dpi() const { return dpi_; }
  int px(double twips) const;
  double twips(double pixels) const { return pixels * tpp_; }

  // --- widgets ---------------------------------------------------------------
  // The widget that stands for a control, or null when it has none yet; it
  // shows what the model shows (visibility held back is made first).
  QWidget* widgetOf(const platform::ui::Control& c) const;
  // The widget for a control, made now (hidden if the control is) when it has
  // none; null for timers and menus, and for a control not placed in a window.
  QWidget* ensureWidget(platform::ui::Control& c);
  // The control a widget stands for (null for other widgets).
  platform::ui::Control* controlOf(const QObject* widget) const;
  // What the engines use to find the widget of their display control.
  std::function<QWidget*(platform::ui::Control*)> widgetResolver();

  // The real program ends when the last window is unloaded (the model's
  // Unload, or the learner closing it): the event loop is asked to quit.
  void setQuitWhenAllUnloaded(bool v) { quitWhenAllUnloaded_ = v; }
  // Called with each message's text as its box comes up (unset: nothing).
  std::function<void(const platform::Str& text)> messageShown;

  // --- platform::Host ------------------------------------------------------------
  void ControlChanged(platform::ui::Control& c, platform::ui::Prop p) override;
  void ControlDestroyed(platform::ui::Control& c) override;
  void FocusSet(platform::ui::Control& c) override;
  platform::ui::TextSize MeasureText(const platform::ui::Font& font, platform::StrView text,
                                     double wrapWidth) override;
  int CharFromPos(const platform::ui::TextBox& box, double x, double y) override;
  double BoxRowsHeight(const platform::ui::Font& font, int rows) override;
  void ArmTimer(platform::ui::Timer& timer, int intervalMs) override;
  void DisarmTimer(platform::ui::Timer& timer) override;
  std::int64_t NowMs() override;
  int MessageBox(const platform::Str& text, const platform::Str& title) override;
  platform::ui::Menu* PopupMenu(platform::ui::Form& form, platform::ui::Menu& menu,
                                std::optional<platform::ui::Point> at) override;
  std::optional<platform::ui::Color> ChooseColor(platform::ui::Color initial) override;
  void ClipboardClear() override;
  void ClipboardSetText(const platform::Str& text) override;
  platform::Str ClipboardText() override;
  bool ShellOpen(const platform::Str& target) override;
  platform::ScreenInfo Screen() override;
  platform::ui::Point CursorPos() override;
  std::optional<platform::PixelSize> PicturePixels(const platform::Str& picture) override;
  platform::media::MediaFactory& Media() override;
  void RunMediaHandler(const char* where, const std::function<void()>& handler) override;

  // --- used by the host's own widgets and input filter ---------------------------
  Peer* peerOf(const platform::ui::Control& c) const;
  Peer* peerOfWidget(const QObject* w) const;
  bool mirroring() const { return mirroring_ > 0; }
  // Makes the changes of visibility held back (hold.cpp); the input filter
  // calls it before the event loop delivers anything.
  void releaseHeldVisibility() const;
  // Puts a property back into the widget from the model (after the widget
  // changed by itself and the model kept or changed the value).
  void remirror(platform::ui::Control& c, platform::ui::Prop p);
  // A window's own events.
  void windowCloseRequested(QWidget* window);
  void windowResized(QWidget* window);
  void windowMoved(QWidget* window);
  void windowStateChanged(QWidget* window);
  // A widget's selection, text caret or value changed by the learner.
  void selectionFromWidget(QWidget* w);
  void textFromWidget(QWidget* w);
  void valueFromWidget(QWidget* w, int value);
  void pickFromWidget(QWidget* w, int index);
  void nodeFromWidget(QWidget* w, int nodeIndex, int what);  // what: 0 click, 1 expand, 2 collapse
  // The system's edit menu of a typing box, at a screen point in pixels; the
  // pick acts through the model (TextBox::Edit). Nothing for a box that
  // offers no menu.
  void showEditMenu(platform::ui::TextBox& box, QPoint global);

 private:
  struct TimerSlot {
    QTimer* timer = nullptr;
    bool busy = false;    // its handler is running
    bool missed = false;  // it came due meanwhile
  };
  // widgets.cpp / mirror.cpp
  QWidget* createWidget(Peer& p, QWidget* parent);
  void connectInput(Peer& p);
  void mirror(Peer& p, platform::ui::Prop prop);
  void mirrorAll(Peer& p);
  void mirrorGeometry(Peer& p);
  void mirrorWindowFlags(Peer& p);
  void mirrorWindowState(Peer& p);
  void mirrorColors(Peer& p);
  void mirrorCaption(Peer& p);
  void mirrorSelection(Peer& p);
  void mirrorValue(Peer& p);
  void mirrorItems(Peer& p);
  void mirrorStyle(Peer& p);
  void mirrorPicture(Peer& p);
  void mirrorFont(Peer& p);
  // How much of its text a box's widget holds (mirror.cpp).
  size_t heldLength(const Peer& p) const;
  // sight.cpp
  // A control's rectangle in its parent, in pixels, as its widget is placed.
  QRect pxRect(const platform::ui::Control& c) const;
  QRect seenArea(const platform::ui::Control& container) const;
  bool inSight(const platform::ui::Control& c, const QRect& seen) const;
  bool outOfSight(const platform::ui::Control& c) const;
  bool widgetShown(const Peer& p) const;
  void sightOfLabel(Peer& p);
  void sightOfChildren(platform::ui::Control& container);
  void walkSight(Peer& container, const QRect& seen, bool shown);
  // hold.cpp
  void setWidgetVisible(Peer& p, bool visible);
  void makeHeldVisibility();
  // qt_host.cpp
  void registerWidget(Peer& p, QWidget* w);
  void dropWidget(Peer& p);
  // Lets go of the control's widget and leaves it to its parent widget:
  // the controls of a window being destroyed go before the window, whose
  // widget then deletes theirs in one pass. One at a time, each deletion
  // would look for its widget among all its siblings.
  void forgetWidget(Peer& p);
  void recreateWidget(Peer& p);
  void placeInZOrder(platform::ui::Control& c, QWidget* w);
  // A control that a layer puts in front of its window's panels, among the
  // window's own controls: it has a window of its own on the X server.
  bool standsOverPanels(const platform::ui::Control& c) const;
  // A window kept over its owner (a player window, the default engine's
  // picture in it) would cover what the owner shows in front of all its
  // panels, the popups and the panels the learner opens, which the other
  // engine's picture does not: the X server shows such a window only where
  // none of the owner's controls with windows of their own lies. Called
  // when one of those, or a window, is shown, hidden, moved or sized.
  void uncoverOwnersFront();
  void showShownChildren(platform::ui::Control& container);
  void visibleChanged(Peer& p);
  void showWindow(Peer& p);
  void scheduleQuitCheck();
  QWidget* dialogParent() const;
  // timers.cpp
  void fireTimer(platform::ui::Timer* t);
  void dropTimer(const platform::ui::Control* t);

  double dpi_ = 96, tpp_ = 15;
  int mirroring_ = 0;
  int making_ = 0;  // ensureWidget is making a widget
  bool quitWhenAllUnloaded_ = false;
  bool quitCheckQueued_ = false;
  platform::Host* previous_ = nullptr;
  std::unique_ptr<QObject> anchor_;        // context of the host's connections
  std::unique_ptr<InputFilter> input_;
  std::unique_ptr<UnseenUpdates> unseen_;
  std::unordered_map<const platform::ui::Control*, std::unique_ptr<Peer>> peers_;
  std::unordered_map<const QObject*, Peer*> byWidget_;
  std::vector<platform::ui::Form*> forms_;  // forms that have a window
  std::unordered_map<const platform::ui::Control*, std::unique_ptr<TimerSlot>> timers_;
  std::vector<std::unordered_set<const platform::ui::Control*>*> openPopups_;
  QElapsedTimer clock_;
  // Widgets whose controls were hidden or shown and that are not yet
  // (hold.cpp): a handler that hides labels and shows most of them again,
  // or shows one to measure from and hides it, costs the window system
  // nothing for those.
  std::vector<QPointer<QWidget>> heldVisible_;
  bool heldWake_ = false;  // an event is on its way to make them
  std::unique_ptr<platform::media::MediaFactory> media_;
  // Text sizes already measured: a lesson lays each word out on a dozen
  // screens in the same font, and laying text out is the costly part.
  std::unordered_map<std::u16string, QSizeF> measured_;  // in pixels
  // The toolkit's font for each font measured with, by the key's font part.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
  };
  std::unordered_map<std::u16string, QFont, KeyHash, std::equal_to<>> fonts_;
};

// The host's peer of a control: its widget and what the input side needs.
struct Peer {
  platform::ui::Control* control = nullptr;
  QPointer<QWidget> widget;
  int variant = 0;           // TextBox: 0 one line, 1 multi-line
  bool fromWidget = false;   // the learner's change is going into the model
  bool afterDblClick = false;  // the release after a double-click raises no Click
  bool visibleHeld = false;  // its widget is not yet shown or hidden as the control is (hold.cpp)
  bool outOfSight = false;   // a label wholly outside what its ancestors show (sight.cpp)
  // A box of several rows: how much of its text its widget holds
  // (mirror.cpp); none before its text is first given it.
  size_t held = static_cast<size_t>(-1);
  // A panel's part that can be seen, as its children were last sorted by it.
  QRect seen;
  bool seenKnown = false;
  // A window's flags and owner as last set (Qt adds bits of its own to
  // windowFlags(), so they cannot be compared with it).
  Qt::WindowFlags windowFlags;
  QPointer<QWidget> owner;
  bool flagsSet = false;
  // A window: how often the program has moved, resized, shown or hidden it.
  // The window system may tell of such a change only later; the input
  // filter needs to know at once that what lies under the pointer changed.
  unsigned reshapes = 0;
};

}  // namespace qthost
