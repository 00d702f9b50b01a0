#pragma once
// What the learner does, turned into the model's events. One filter on the
// application sees every mouse, key, input-method and focus event for the
// program's windows (dialogs and menus keep theirs):
//   - mouse: MouseDown / MouseMove / MouseUp on the control under the pointer
//     (buttons 1/2/4, shift 1/2/4, twips relative to the control); Click after
//     a left release inside the control for the kinds that click by
//     themselves (windows, labels, pictures, frames, typing boxes); DblClick
//     in place of the second press of a double-click, whose release then
//     raises MouseUp only. Other kinds click through their own signals
//     (buttons, lists, check and option buttons, the tree). A disabled
//     control's input goes to its container: the learner clicked there.
//     A double-click belongs to where it began: when its first click has
//     moved, resized or replaced the window under the pointer (the mini
//     window's × gives back the maximised window, whose own × may lie just
//     there), the second press, its DblClick and its release reach nothing,
//     in any of the program's windows, dialogs and menus included.
//   - keys: Form::DispatchKey with the model's key code and the characters
//     the key gives, in one call (a character without a key code:
//     DispatchKeyPress), and DispatchKeyUp. Widgets never see the keys, so
//     typing boxes change only through the model; lists, sliders and the
//     tree still move with the arrow and page keys after the model saw them.
//     A held key gives repeated KeyDowns and one KeyUp, at the end: the X
//     server repeats a key as a release and a press with one time stamp, and
//     such a release is no KeyUp. A release waits for the key event after it
//     (kRepeatPairWaitMs, longer while the server has the key down; never
//     past a click) to tell which it is; the server is asked without
//     waiting for its answer (key_state.h).
//     A key whose release goes elsewhere comes up for the window it went
//     down in, the last key down first, with the shift of the keys still
//     down: when another window takes the keyboard, when the key is heard
//     in another of the program's windows (a dialog, a popup menu, a window
//     that shares the keyboard with it), and when a click or a key in the
//     window finds its Shift or Ctrl up.
//   - input methods: committed text replaces the selection of the typing box
//     with the focus (TextBox::setSelText).
//   - focus: a control that takes the focus is reported to Form::FocusChanged.
//   - context menus: no widget shows its own; a typing box that offers the
//     edit menu (TextBox::EditMenu) shows the model's on a right-click, and
//     on the release of the menu key while it has the focus.
#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "qt/key_state.h"

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace platform::ui {
class Form;
}

namespace qthost {

class QtHost;

// The model's virtual-key code of a key event (platform/ui/types.h key::; 0
// when it has none).
int VirtualKey(const QKeyEvent& e);
// The model's masks: left 1, right 2, middle 4; Shift 1, Ctrl 2, Alt 4.
int ButtonMask(Qt::MouseButtons buttons);
int ShiftMask(Qt::KeyboardModifiers modifiers);

class InputFilter : public QObject {
 public:
  explicit InputFilter(QtHost& host);
  bool eventFilter(QObject* obj, QEvent* e) override;
  // How long a key's release waits for a press that would make it a repeat.
  // The server sends the two at once, and the toolkit reads them a moment
  // apart at most on a busy machine; while the server still has the key
  // down when the wait is over, the release waits on, up to the limit.
  static constexpr int kRepeatPairWaitMs = 50;
  static constexpr int kHeldWaitLimitMs = 1000;

 private:
  struct Released {
    QPointer<QWidget> window;
    int vk = 0, shift = 0;
    quint64 time = 0;       // the X server's time stamp
    quint32 scanCode = 0;   // the server's key code
  };
  bool mouse(QWidget* receiver, QMouseEvent* e);
  // True for the rest of a double-click whose first click changed the
  // window under the pointer: nobody aimed at what lies there now.
  bool strayClick(QWidget* receiver, QMouseEvent* e);
  bool key(QWidget* receiver, QKeyEvent* e);
  void release(const Released& r);
  void releaseHeld();  // the release held back, as a release
  // Keys let go without their own release: each KeyUp is sent to the window
  // the key went down in, the last key down first.
  struct Down;
  void letGoWhere(const std::function<bool(const Down&)>& gone);
  void letGo(const QWidget* window);  // every key down in that window
  void letGoElsewhere(const QWidget* window, int vk);
  void letGoUnheldModifiers(const QWidget* window, Qt::KeyboardModifiers held);
  void keyElsewhere(const QWidget* window, const QKeyEvent* e);
  platform::ui::Form* formOf(const QPointer<QWidget>& window) const;
  bool inputMethod(QWidget* receiver, QEvent* e);
  bool contextMenu(QWidget* receiver, QContextMenuEvent* e);
  void focusIn(QWidget* receiver);
  QWidget* controlWidget(QWidget* w) const;

  QtHost& host_;
  // Qt offers an unaccepted mouse event to each parent in turn; the model
  // hears it once. The events heard last are kept, not only the very last:
  // a handler that runs the event loop (a popup menu, a message box) lets
  // other mouse events through before Qt offers its own event to the parent,
  // which would otherwise hear the press a second time.
  struct Seen {
    int type = 0;
    quint64 time = 0;
    QPointF global;
    int button = 0;
    bool operator==(const Seen&) const = default;
  };
  std::array<Seen, 16> heard_{};
  std::size_t nextHeard_ = 0;
  // The last press, with the control it went to and its window as it stood
  // then (where it was, and how often the program had reshaped it:
  // Peer::reshapes); a press that was the rest of a double-click keeps what
  // the double-click began on, so a third press is judged against that too.
  struct Press {
    quint64 time = 0;
    QPointF global;
    Qt::MouseButton button = Qt::NoButton;
    QPointer<QWidget> target;
    QPointer<QWidget> window;
    QRect place;
    unsigned reshapes = 0;
    bool stray = false;
  };
  unsigned reshapesOf(const QWidget* window) const;
  std::optional<Press> lastPress_;
  Qt::MouseButtons strayDown_;  // buttons whose press reached nothing
  // A key's release held back until the next key event tells whether it was
  // the server's repeat.
  std::optional<Released> held_;
  QTimer heldWait_;
  QElapsedTimer heldSince_;
  ServerKeys serverKeys_;  // asked whether the held-back key is still down
  // The keys down in the program's windows, in the order they went down.
  struct Down {
    QPointer<QWidget> window;
    int vk = 0;
  };
  std::vector<Down> down_;
};

}  // namespace qthost
