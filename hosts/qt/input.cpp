#include "qt/input.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

#include <algorithm>
#include <functional>

#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "qt/convert.h"
#include "qt/qt_host.h"

namespace qthost {

using platform::ui::Control;
using platform::ui::Form;
using platform::ui::Kind;

namespace {

// Kinds whose Click comes from a press and release on them, not from a
// widget signal.
bool ClicksOnRelease(Kind k) {
  switch (k) {
    case Kind::Form: case Kind::Label: case Kind::Image: case Kind::PictureBox: case Kind::Frame:
    case Kind::TextBox: case Kind::RichTextBox:
      return true;
    default:
      return false;
  }
}

bool HasDblClick(Kind k) { return ClicksOnRelease(k) || k == Kind::ListBox || k == Kind::TreeView; }

// Kinds the host draws itself: their mouse input ends with the model.
bool Painted(Kind k) {
  switch (k) {
    case Kind::Form: case Kind::Label: case Kind::Image: case Kind::PictureBox: case Kind::Frame:
      return true;
    default:
      return false;
  }
}

bool TypingBox(Kind k) { return k == Kind::TextBox || k == Kind::RichTextBox; }

constexpr int kMenuKey = 93;  // VirtualKey's code of the context-menu key

// Keys that lists, sliders and the tree still handle themselves.
bool NavigationKey(Kind k, int vk) {
  switch (k) {
    case Kind::TreeView: case Kind::ListBox: case Kind::ComboBox: case Kind::Slider:
    case Kind::HScrollBar: case Kind::VScrollBar:
      return vk >= 33 && vk <= 40;
    default:
      return false;
  }
}

// The modifier a key is, as ShiftMask gives it, for the two the program
// follows (Shift and Ctrl); 0 for the others.
int ModifierOfKey(int vk) {
  switch (vk) {
    case 16: return platform::ui::kShiftMask;
    case 17: return platform::ui::kCtrlMask;
    default: return 0;
  }
}

}  // namespace

InputFilter::InputFilter(QtHost& host) : host_(host) {
  heldWait_.setSingleShot(true);
  heldWait_.setInterval(kRepeatPairWaitMs);
  connect(&heldWait_, &QTimer::timeout, this, [this] {
    if (!held_) return;
    // Still down on the server: its repeat's press is on the way. No word
    // from the server yet: it is busy, and the release waits on for it.
    const std::optional<bool> down = serverKeys_.down(held_->scanCode);
    if (down.value_or(true) && heldSince_.elapsed() < kHeldWaitLimitMs) {
      if (down) serverKeys_.ask();
      heldWait_.start();
    } else {
      releaseHeld();
    }
  });
}

// The program's window a widget belongs to: null for dialogs and menus, and
// once the window is gone.
Form* InputFilter::formOf(const QPointer<QWidget>& window) const {
  Control* c = window ? host_.controlOf(window) : nullptr;
  return c && c->kind() == Kind::Form ? static_cast<Form*>(c) : nullptr;
}

int ButtonMask(Qt::MouseButtons b) {
  int m = 0;
  if (b & Qt::LeftButton) m |= platform::ui::kLeftButton;
  if (b & Qt::RightButton) m |= platform::ui::kRightButton;
  if (b & Qt::MiddleButton) m |= platform::ui::kMiddleButton;
  return m;
}

int ShiftMask(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= platform::ui::kShiftMask;
  if (m & Qt::ControlModifier) s |= platform::ui::kCtrlMask;
  if (m & Qt::AltModifier) s |= platform::ui::kAltMask;
  return s;
}

int VirtualKey(const QKeyEvent& e) {
  const int k = e.key();
  const bool keypad = e.modifiers() & Qt::KeypadModifier;
  if (keypad) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
    switch (k) {
      case Qt::Key_Asterisk: return 106;
      case Qt::Key_Plus: return 107;
      case Qt::Key_Minus: return 109;
      case Qt::Key_Period: case Qt::Key_Comma: return 110;
      case Qt::Key_Slash: return 111;
      default: break;
    }
  }
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // The shifted symbols of the US layout give the code of their key.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    default: return 0;
  }
}

bool InputFilter::eventFilter(QObject* obj, QEvent* e) {
  // Whatever the loop delivers next (a paint request, a click, a timer)
  // finds the widgets shown and hidden as the model left them. Events our
  // own changes send on the spot, and paints made outside the loop (grab),
  // leave them be.
  if (e->type() != QEvent::Paint && !host_.mirroring()) host_.releaseHeldVisibility();
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      releaseHeld();  // a key that came up before the click is up for it
      // So is a Shift or Ctrl that the click finds up: its release
      // went elsewhere while the keyboard was away for a moment.
      if (obj->isWidgetType())
        letGoUnheldModifiers(static_cast<QWidget*>(obj)->window(), static_cast<QMouseEvent*>(e)->modifiers());
      if (obj->isWidgetType() && strayClick(static_cast<QWidget*>(obj), static_cast<QMouseEvent*>(e))) return true;
      [[fallthrough]];
    case QEvent::MouseMove:
      return obj->isWidgetType() && mouse(static_cast<QWidget*>(obj), static_cast<QMouseEvent*>(e));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      if (!obj->isWidgetType()) return false;
      keyElsewhere(static_cast<QWidget*>(obj)->window(), static_cast<QKeyEvent*>(e));
      return key(static_cast<QWidget*>(obj), static_cast<QKeyEvent*>(e));
    case QEvent::WindowDeactivate:
      // The keyboard has gone to another window: whatever this one saw go
      // down comes up now, since its release will go there.
      if (obj->isWidgetType()) letGo(static_cast<QWidget*>(obj));
      return false;
    case QEvent::InputMethod:
      return obj->isWidgetType() && inputMethod(static_cast<QWidget*>(obj), e);
    case QEvent::ContextMenu:
      return obj->isWidgetType() && contextMenu(static_cast<QWidget*>(obj), static_cast<QContextMenuEvent*>(e));
    case QEvent::FocusIn:
      if (obj->isWidgetType()) focusIn(static_cast<QWidget*>(obj));
      return false;
    default:
      return false;
  }
}

QWidget* InputFilter::controlWidget(QWidget* receiver) const {
  for (QWidget* w = receiver; w; w = w->parentWidget()) {
    if (Control* c = host_.controlOf(w)) {
      QWidget* cw = host_.widgetOf(*c);  // a viewport stands for its scroll area
      // A widget of someone else's inside a window or picture box (the video
      // picture of engine 1) keeps its own input.
      if (w != receiver && cw == w && Painted(c->kind())) return nullptr;
      return cw;
    }
    if (w->isWindow()) break;
  }
  return nullptr;
}

unsigned InputFilter::reshapesOf(const QWidget* window) const {
  const Peer* p = host_.peerOfWidget(window);
  return p != nullptr ? p->reshapes : 0;
}

bool InputFilter::strayClick(QWidget* receiver, QMouseEvent* e) {
  const Qt::MouseButton button = e->button();
  switch (e->type()) {
    // The toolkit hands the second press of a double-click over as the
    // DblClick alone.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      // The same press offered to each parent in turn keeps its verdict.
      if (lastPress_ && lastPress_->time == e->timestamp() && lastPress_->global == e->globalPosition() &&
          lastPress_->button == button)
        return lastPress_->stray;
      QWidget* window = receiver->window();
      QWidget* target = controlWidget(receiver);
      Press now{e->timestamp(), e->globalPosition(), button, target != nullptr ? target : receiver,
                window, window->geometry(), reshapesOf(window), false};
      const QStyleHints* hints = QGuiApplication::styleHints();
      // Another control under the pointer is no stray press by itself (a
      // double-click on words that the first click laid out anew), and a
      // window dragged along under the pointer still shows the same there.
      if (lastPress_ && lastPress_->button == button && now.time >= lastPress_->time &&
          now.time - lastPress_->time <= static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
          (now.global - lastPress_->global).manhattanLength() <= hints->mouseDoubleClickDistance() &&
          lastPress_->target != now.target &&
          (lastPress_->window != window || lastPress_->place != now.place || lastPress_->reshapes != now.reshapes)) {
        now.stray = true;
        now.target = lastPress_->target;
        now.window = lastPress_->window;
        now.place = lastPress_->place;
        now.reshapes = lastPress_->reshapes;
        strayDown_ |= button;
      } else {
        // A press of the button that reaches its control: whatever earlier
        // press of it was swallowed has come up by now, its release lost
        // (it ended outside every window, or a grab took it). This press's
        // own release is the learner's.
        strayDown_.setFlag(button, false);
      }
      lastPress_ = now;
      return now.stray;
    }
    case QEvent::MouseButtonRelease:
      if (!strayDown_.testFlag(button)) return false;
      strayDown_.setFlag(button, false);
      return true;
    default:
      return false;
  }
}

bool InputFilter::mouse(QWidget* receiver, QMouseEvent* e) {
  QWidget* cw = controlWidget(receiver);
  if (!cw || !cw->isEnabled() || !receiver->isEnabled()) return false;
  Control* c = host_.controlOf(cw);
  if (!c) return false;
  const Kind kind = c->kind();
  const bool consume = Painted(kind) ||
                       // No pasting by the middle button: typing boxes change through the model only.
                       (TypingBox(kind) && (e->button() == Qt::MiddleButton || e->buttons() & Qt::MiddleButton));

  const Seen seen{static_cast<int>(e->type()), e->timestamp(), e->globalPosition(), static_cast<int>(e->button())};
  if (std::find(heard_.begin(), heard_.end(), seen) != heard_.end()) return consume;
  heard_[nextHeard_] = seen;
  nextHeard_ = (nextHeard_ + 1) % heard_.size();

  const QPointF at = receiver->mapTo(cw, e->position());
  const double x = host_.twips(at.x()), y = host_.twips(at.y());
  const int shift = ShiftMask(e->modifiers());
  QPointer<QWidget> guard(cw);
  // The control as it is now, or null once a handler has destroyed it.
  auto current = [&]() -> Control* { return guard ? host_.controlOf(guard) : nullptr; };

  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      const int b = ButtonMask(e->button());
      if (!b) break;
      if (Peer* p = host_.peerOf(*c)) p->afterDblClick = false;
      Guarded("MouseDown", [&] { c->RaiseMouseDown(b, shift, x, y); });
      break;
    }
    case QEvent::MouseButtonDblClick: {
      const int b = ButtonMask(e->button());
      if (!b) break;
      if (b == platform::ui::kLeftButton && HasDblClick(kind)) {
        if (Peer* p = host_.peerOf(*c)) p->afterDblClick = true;
        Guarded("DblClick", [&] { c->RaiseDblClick(); });
      } else {
        // Kinds without DblClick take the second press as a press.
        Guarded("MouseDown", [&] { c->RaiseMouseDown(b, shift, x, y); });
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      const int b = ButtonMask(e->button());
      if (!b) break;
      Guarded("MouseUp", [&] { c->RaiseMouseUp(b, shift, x, y); });
      c = current();
      if (!c) break;
      Peer* p = host_.peerOf(*c);
      const bool afterDbl = p && p->afterDblClick;
      if (p) p->afterDblClick = false;
      if (b == platform::ui::kLeftButton && ClicksOnRelease(kind) && !afterDbl && guard &&
          guard->rect().contains(at.toPoint()))
        Guarded("Click", [&] { c->RaiseClick(); });
      break;
    }
    case QEvent::MouseMove:
      Guarded("MouseMove", [&] { c->RaiseMouseMove(ButtonMask(e->buttons()), shift, x, y); });
      break;
    default:
      break;
  }
  // A handler that destroyed the control leaves nothing for the widget to do.
  return consume || !current();
}

bool InputFilter::key(QWidget* receiver, QKeyEvent* e) {
  QPointer<QWidget> window(receiver->window());
  Form* form = formOf(window);
  if (!form) return false;  // dialogs and menus keep their keys
  const int vk = VirtualKey(*e);
  const int shift = ShiftMask(e->modifiers());
  Control* focused = form->ActiveControl();
  const bool native = focused && NavigationKey(focused->kind(), vk) && host_.widgetOf(*focused) &&
                      controlWidget(receiver) == host_.widgetOf(*focused);
  if (e->type() == QEvent::KeyPress) {
    if (held_ && held_->scanCode == e->nativeScanCode() && held_->time == e->timestamp()) {
      // The release held back was the server's repeat: the key never came up.
      held_.reset();
      heldWait_.stop();
      serverKeys_.drop();
    } else {
      releaseHeld();
    }
    // Down before its own handlers run: a dialog they open takes its release.
    if (vk && std::none_of(down_.begin(), down_.end(),
                           [&](const Down& d) { return d.window == window && d.vk == vk; }))
      down_.push_back({window, vk});
    // Alt combinations give no characters: they are the menus' and the
    // program's shortcuts, never text for a typing box.
    std::u16string characters;
    if (!(e->modifiers() & Qt::AltModifier))
      for (QChar ch : e->text())
        if (ch.unicode() != 0 && ch.unicode() != 127) characters.push_back(ch.unicode());
    // The key and its characters in one call, routed where the key went down.
    if (vk) {
      if (Form* f = formOf(window)) Guarded("KeyDown", [&] { f->DispatchKey(vk, shift, characters); });
    } else {
      for (const char16_t ch : characters)
        if (Form* f = formOf(window)) Guarded("KeyPress", [&] { f->DispatchKeyPress(ch); });
    }
  } else {
    // Held keys repeat KeyDown and KeyPress; KeyUp comes once, at the end.
    if (e->isAutoRepeat()) return true;
    releaseHeld();  // an earlier key's release comes first
    const Released r{window, vk, shift, e->timestamp(), e->nativeScanCode()};
    if (r.time != 0 && r.scanCode != 0) {
      // The X server repeats a held key as a release and a press with one
      // time stamp; the toolkit marks the pair only when the press has
      // reached it already. The release waits for the key event after it.
      held_ = r;
      heldSince_.start();
      serverKeys_.ask();
      heldWait_.start();
    } else {
      release(r);
    }
  }
  Form* now = formOf(window);
  if (native && now && now->ActiveControl() == focused) return false;
  return true;
}

void InputFilter::release(const Released& r) {
  const auto seen =
      std::find_if(down_.begin(), down_.end(), [&](const Down& d) { return d.window == r.window && d.vk == r.vk; });
  if (seen != down_.end()) down_.erase(seen);
  Form* form = formOf(r.window);
  if (!form) return;
  if (r.vk) Guarded("KeyUp", [&] { form->DispatchKeyUp(r.vk, r.shift); });
  // The menu key opens the edit menu of the box with the focus, on its
  // release (its press went to KeyDown as any key's does).
  form = formOf(r.window);
  Control* box = form ? form->ActiveControl() : nullptr;
  QWidget* bw = box ? host_.widgetOf(*box) : nullptr;
  if (r.vk == kMenuKey && bw && TypingBox(box->kind()) && box->IsShown())
    host_.showEditMenu(static_cast<platform::ui::TextBox&>(*box), bw->mapToGlobal(bw->rect().center()));
}

void InputFilter::releaseHeld() {
  if (!held_) return;
  heldWait_.stop();
  serverKeys_.drop();
  const Released r = *held_;
  held_.reset();
  release(r);
}

void InputFilter::letGoWhere(const std::function<bool(const Down&)>& gone) {
  // Windows closed meanwhile have nobody left to tell.
  std::erase_if(down_, [](const Down& d) { return !d.window; });
  for (;;) {
    const auto last = std::find_if(down_.rbegin(), down_.rend(), gone);
    if (last == down_.rend()) return;
    const Down d = *last;
    if (held_ && held_->window == d.window && held_->vk == d.vk) {
      releaseHeld();  // its own release came, and was held back: it goes now
      continue;
    }
    down_.erase(std::next(last).base());
    // The modifiers still down in that window are held at this release.
    int shift = 0;
    for (const Down& rest : down_)
      if (rest.window == d.window) shift |= ModifierOfKey(rest.vk);
    release(Released{d.window, d.vk, shift, 0, 0});
  }
}

void InputFilter::keyElsewhere(const QWidget* window, const QKeyEvent* e) {
  const int vk = VirtualKey(*e);
  // A key that went down in one of the program's windows and is heard in
  // another (a dialog, a popup menu, a window that shares the keyboard with
  // it) has left the first for good.
  if (vk != 0) letGoElsewhere(window, vk);
  // A key pressed with a Shift or Ctrl up that this window saw go
  // down: that one came up out of its sight.
  if (e->type() == QEvent::KeyPress && ModifierOfKey(vk) == 0) letGoUnheldModifiers(window, e->modifiers());
}

void InputFilter::letGo(const QWidget* window) {
  letGoWhere([&](const Down& d) { return d.window == window; });
}

void InputFilter::letGoElsewhere(const QWidget* window, int vk) {
  letGoWhere([&](const Down& d) { return d.vk == vk && d.window != window; });
}

void InputFilter::letGoUnheldModifiers(const QWidget* window, Qt::KeyboardModifiers held) {
  const int mask = ShiftMask(held);
  letGoWhere([&](const Down& d) { return d.window == window && (ModifierOfKey(d.vk) & ~mask) != 0; });
}

bool InputFilter::inputMethod(QWidget* receiver, QEvent* e) {
  Control* wc = host_.controlOf(receiver->window());
  if (!wc || wc->kind() != Kind::Form) return false;
  auto* form = static_cast<Form*>(wc);
  const QString commit = static_cast<QInputMethodEvent*>(e)->commitString();
  Control* c = form->ActiveControl();
  if (!commit.isEmpty() && c && TypingBox(c->kind()) && c->IsShown()) {
    auto* box = static_cast<platform::ui::TextBox*>(c);
    Guarded("Change", [&] { box->TypeText(FromQ(commit)); });
  }
  return true;
}

bool InputFilter::contextMenu(QWidget* receiver, QContextMenuEvent* e) {
  QWidget* cw = controlWidget(receiver);
  Control* c = cw ? host_.controlOf(cw) : nullptr;
  if (!c || !TypingBox(c->kind())) return false;
  // The widget's own menu would edit behind the model's back; the box shows
  // the model's menu, where it offers one.
  if (cw->isEnabled()) host_.showEditMenu(static_cast<platform::ui::TextBox&>(*c), e->globalPos());
  return true;
}

void InputFilter::focusIn(QWidget* receiver) {
  QWidget* cw = controlWidget(receiver);
  Control* c = cw ? host_.controlOf(cw) : nullptr;
  if (!c || c->kind() == Kind::Form || !c->form()) return;
  Form* form = c->form();
  if (form->ActiveControl() == c || !c->CanFocus()) return;
  Guarded("GotFocus", [&] { form->FocusChanged(c); });
}

}  // namespace qthost
