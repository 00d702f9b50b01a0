#pragma once
// The control model: the program's windows and controls as plain data. Controls
// are data first: the program keeps records in hidden labels and creates
// controls on demand, and a hidden control costs no widget. A host attaches a
// peer to each control it shows, mirrors every property change, and sends user
// input back through the Raise* functions, exactly as a test does.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/ui/types.h"

namespace platform::ui {

class Container;
class Form;
class TreeNode;

enum class Kind {
  Form, Label, PictureBox, Image, Shape, Line, TextBox, RichTextBox, ComboBox, ListBox,
  OptionButton, CheckBox, Frame, Button, Slider, HScrollBar, VScrollBar, TreeView, Timer, Menu,
};
const char* KindName(Kind);

// Event handlers. Elements of a control array share one Events object, so one
// handler serves the whole array and receives the element's index; a control
// outside an array receives -1.
struct Events {
  std::function<void(int index)> Click, DblClick, Change, GotFocus, LostFocus, Scroll, Timer;
  std::function<void(int index, int button, int shift, double x, double y)> MouseDown, MouseMove,
      MouseUp;
  std::function<void(int index, int& keyCode, int shift)> KeyDown, KeyUp;
  std::function<void(int index, int& keyAscii)> KeyPress;
  std::function<void(int index, TreeNode& node)> NodeClick;
};

#define TAWEI_PROP(Type, Get, Set, member, prop)       \
  const Type& Get() const { return member; }           \
  void Set(const Type& v) {                            \
    if (member == v) return;                           \
    member = v;                                        \
    changed(prop);                                     \
  }

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
  const Str& Name() const { return name_; }
  int Index() const { return index_; }  // -1 outside a control array
  bool InArray() const { return index_ >= 0; }
  Form* form() const { return form_; }
  Container* Parent() const { return parent_; }
  // Moves the control into another container of its window: its Left and Top
  // then count from there. The
  // designer places an array's elements so, where the template lives
  // elsewhere.
  void setContainer(Container& c);
  // Controls that take part in the window's picture (not timers or menus).
  bool IsVisual() const { return kind_ != Kind::Timer && kind_ != Kind::Menu; }

  // Geometry in twips, relative to the parent's client area. A size that
  // waits to be measured (see setSizePending) is measured when first read.
  double Left() const { return rect_.left; }
  double Top() const { return rect_.top; }
  double Width() const { settle(); return rect_.width; }
  double Height() const { settle(); return rect_.height; }
  void setLeft(double v) { place(v, rect_.top); }
  void setTop(double v) { place(rect_.left, v); }
  void setWidth(double v) { settle(); Move(rect_.left, rect_.top, v, rect_.height); }
  void setHeight(double v) { settle(); Move(rect_.left, rect_.top, rect_.width, v); }
  virtual void Move(double left, double top, double width, double height);
  void Move(double left, double top) { place(left, top); }
  const Rect& rect() const { settle(); return rect_; }

  bool Visible() const { return visible_; }
  virtual void setVisible(bool v);
  // Visible here and in every container up to a shown form.
  bool IsShown() const;
  bool Enabled() const { return enabled_; }
  virtual void setEnabled(bool v);

  // Caption and Text are one property: labels, buttons and forms call it
  // Caption, the typing boxes call it Text.
  const Str& Caption() const { return *text_; }
  void setCaption(const Str& v) { setText(v); }
  const Str& Text() const { return *text_; }
  void setText(const Str& v);
  // The same text, for a host that keeps it: a long text is held once,
  // however many controls are given it (a lesson's line of millions of
  // letters is on a dozen screens at once).
  const std::shared_ptr<const Str>& SharedText() const { return text_; }

  TAWEI_PROP(Color, ForeColor, setForeColor, fore_, Prop::ForeColor)
  TAWEI_PROP(Color, BackColor, setBackColor, back_, Prop::BackColor)
  TAWEI_PROP(Str, ToolTipText, setToolTipText, tip_, Prop::ToolTipText)
  TAWEI_PROP(int, MousePointer, setMousePointer, pointer_, Prop::MousePointer)
  TAWEI_PROP(Str, Tag, setTag, tag_, Prop::Style)

  const Font& font() const { return font_; }
  void setFont(const Font& f);
  void setFontName(const Str& v) { Font f = font_; f.name = v; setFont(f); }
  void setFontSize(double v) { Font f = font_; f.size = v; setFont(f); }
  void setFontBold(bool v) { Font f = font_; f.bold = v; setFont(f); }
  void setFontUnderline(bool v) { Font f = font_; f.underline = v; setFont(f); }
  void setFontItalic(bool v) { Font f = font_; f.italic = v; setFont(f); }

  // 0 brings the control to the front of its siblings, 1 sends it to the back.
  void ZOrder(int position = 0);
  // The same for a whole set at once, with the very order that calling
  // ZOrder(position) on each in turn gives; one pass over each container's
  // children instead of one a control, for the thousands a lesson makes.
  static void ZOrderAll(std::span<Control* const> controls, int position = 0);

  // Gives the keyboard focus to this control. Fails with InvalidCall when the
  // control cannot take it (hidden, disabled, or its window not shown): the
  // caller asked for something that did not happen, and the procedures that
  // focus a screen's box skip that statement (ResumeNext).
  void SetFocus();
  bool CanFocus() const;
  bool HasFocus() const;

  // A control's handlers are made when first asked for: array elements share
  // their array's, so a clone made for one never needs a set of its own.
  Events& on() {
    if (!events_) events_ = std::make_shared<Events>();
    return *events_;
  }
  const Events& on() const;

  // Raised by hosts (user input) and by tests. Handlers run synchronously.
  // The mouse's four (Click, DblClick, MouseDown, MouseUp) are told first to
  // the watcher of WatchMouse, whether the control has a handler or not.
  void RaiseClick();
  void RaiseDblClick();
  void RaiseMouseDown(int button, int shift, double x, double y);
  void RaiseMouseMove(int button, int shift, double x, double y);
  void RaiseMouseUp(int button, int shift, double x, double y);
  void RaiseChange();
  void RaiseScroll();
  void RaiseGotFocus();
  void RaiseLostFocus();

  // Host bookkeeping: a host may keep its widget here.
  void* peer = nullptr;

 protected:
  Control(Kind kind, Str name);
  // Copies the designer properties of a control array's template into a new
  // element (everything but identity, visibility and host state).
  void copyFrom(const Control& other);
  void changed(Prop p);
  virtual void textChanged() {}
  virtual void fontChanged() {}
  // A control whose size follows its caption (an AutoSize label) need not
  // measure it while it cannot be seen: the window's constructors caption
  // hundreds of labels on screens not shown, and measuring text is the
  // dearest part of making them. Such a control marks its size pending;
  // it is measured when anyone reads its size, and before it is shown.
  void setSizePending() { sizePending_ = true; }
  // Measures a pending size now (the control's own measure).
  virtual void measurePending() {}
  void settle() const {
    if (sizePending_) const_cast<Control*>(this)->settleNow();
  }
  virtual std::unique_ptr<Control> makeClone() const = 0;

 private:
  friend class Container;
  friend class Form;
  friend class ControlArrayBase;

  void settleNow();
  // Settles every pending size that showing this control brings into sight.
  void settleShown();
  // A move that keeps the size, whatever the size comes to be.
  void place(double left, double top);

  Kind kind_;
  Str name_;
  int index_ = -1;
  Form* form_ = nullptr;
  Container* parent_ = nullptr;
  Rect rect_;
  bool visible_ = true;
  bool enabled_ = true;
  bool sizePending_ = false;
  bool keepSize_ = false;
  std::shared_ptr<const Str> text_;  // never null
  Color fore_ = kSysWindowText;
  Color back_ = kSysButtonFace;
  Str tip_;
  int pointer_ = 0;
  Str tag_;
  Font font_;
  std::shared_ptr<Events> events_;
  size_t orderSlot_ = 0;  // where the window keeps it in creation order
  size_t childSlot_ = 0;  // where its container keeps it
  std::uint64_t zmark_ = 0;  // ZOrderAll's bookkeeping
};

// Which control a real click reached, for the tests of the real window: the
// watcher is told of each control asked to run a mouse handler, before it
// runs. The program never sets one; an empty function takes it away.
using MouseWatcher = std::function<void(const Control&)>;
void WatchMouse(MouseWatcher watcher);

// A control that holds other controls: forms, picture boxes, frames.
class Container : public Control {
 public:
  // Visual children, front first: the first child is drawn on top. A new
  // child goes behind its existing siblings, so where two controls overlap
  // the one created earlier stays on top. The list is made afresh when asked
  // for after a change; walking it while children are made, moved or
  // removed is not allowed.
  const std::vector<Control*>& Children() const;
  // The nearest sibling in front of `c` (a child of this container) for
  // which `pick` holds, or null.
  template <class Pick>
  Control* ChildInFront(const Control& c, Pick pick) const {
    if (c.parent_ != this || !holds(c)) return nullptr;
    for (size_t i = c.childSlot_; i > head_;)
      if (Control* s = slots_[--i]; s != nullptr && pick(*s)) return s;
    return nullptr;
  }
  // Client size in twips.
  virtual double ScaleWidth() const { return Width(); }
  virtual double ScaleHeight() const { return Height(); }
  // Text measurement with this container's font.
  double TextWidth(const Str& text) const;
  double TextHeight(const Str& text) const;

 protected:
  using Control::Control;
  // Adding, removing and moving a child to either end take the same short
  // time however many children there are: a lesson makes, moves and
  // removes tens of thousands of labels.
  void addChild(Control* c);  // at the back
  void removeChild(Control* c);
  void toFront(Control* c);
  void toBack(Control* c);
  // Bulk z-order (Control::ZOrderAll) in two steps without a list of its
  // own: the children marked `picked` leave their slots, marked `found`;
  // then those of them given, outermost first, go to the front or back.
  void gather(std::uint64_t picked, std::uint64_t found);
  void placeAtEnd(const std::vector<Control*>& outermostFirst, bool front);
  bool holds(const Control& c) const {
    return c.childSlot_ >= head_ && c.childSlot_ < slots_.size() && slots_[c.childSlot_] == &c;
  }
  friend class Control;
  friend class Form;
  friend class ControlArrayBase;

 private:
  void unlink(Control* c);
  void closeHoles();
  // Moves the children to the slots from `room` on, closing the holes,
  // with `room` free slots ahead of them for children brought forward.
  void repack(size_t room);
  // The children in order from slots_[head_] on; null where one left or
  // moved to an end. Each child knows its slot (Control::childSlot_).
  std::vector<Control*> slots_;
  size_t head_ = 0;
  size_t holes_ = 0;
  mutable std::vector<Control*> list_;
  mutable bool listStale_ = false;
};

}  // namespace platform::ui
