#pragma once
// Windows (forms) and control arrays.
#include <map>
#include <optional>
#include <string_view>
#include <vector>
#include <type_traits>

#include "platform/error.h"
#include "platform/ui/control.h"
#include "platform/ui/menu.h"

namespace platform::ui {

// Control arrays: element 0 is the template, hidden, made with the window;
// Load(i) clones it (hidden); Unload(i) destroys an element that Load made.
class ControlArrayBase {
 public:
  virtual ~ControlArrayBase();
  const Str& Name() const { return name_; }
  bool Exists(int index) const { return find(index) != nullptr; }
  int LBound() const;
  int UBound() const;  // -1 when empty
  int Count() const { return static_cast<int>(count_); }
  std::vector<int> Indexes() const;
  Events& on() { return *events_; }
  Control& at(int index) const;  // ControlArrayElementMissing when absent
  Control& LoadElement(int index);
  void Unload(int index);

 protected:
  ControlArrayBase(Form* form, Str name) : form_(form), name_(std::move(name)) {}
  Control& adopt(std::unique_ptr<Control> c, int index, Container* parent, Menu* parentMenu);

 private:
  friend class Form;
  // Arrays count up from 0 or 1 and a lesson looks its thousands of
  // elements up by index again and again, so indexes from 0 up to kDense
  // are slots of a vector; any other index (negative, or far out) is kept
  // in a map.
  static constexpr int kDense = 1 << 16;
  Control* find(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < dense_.size()) return dense_[static_cast<size_t>(index)].get();
    if (index >= 0 && index < kDense) return nullptr;
    auto it = sparse_.find(index);
    return it == sparse_.end() ? nullptr : it->second.get();
  }
  // The slot of `index`, null when absent; made (empty) when `make` is set.
  std::unique_ptr<Control>* slot(int index, bool make);
  Form* form_;
  Str name_;
  std::vector<std::unique_ptr<Control>> dense_;  // no empty slot at the end
  std::map<int, std::unique_ptr<Control>> sparse_;
  size_t count_ = 0;
  std::shared_ptr<Events> events_ = std::make_shared<Events>();
};

template <class T>
class ControlArray : public ControlArrayBase {
 public:
  T& operator[](int index) const { return static_cast<T&>(at(index)); }
  T& operator()(int index) const { return static_cast<T&>(at(index)); }
  T& Load(int index) { return static_cast<T&>(LoadElement(index)); }
  // Element `index`, loaded from the template when it is not there yet.
  T& Ensure(int index) { return Exists(index) ? (*this)[index] : Load(index); }

 private:
  friend class Form;
  using ControlArrayBase::ControlArrayBase;
};

struct FormEvents {
  std::function<void()> Load, Resize, Activate, Deactivate;
  // Set cancel to non-zero to keep the window.
  std::function<void(int& cancel)> Unload;
};

class Form : public Container {
 public:
  explicit Form(Str name);
  ~Form() override;

  // Designer calls: make the window's controls. A parent of null is the form.
  template <class T, class... Args>
  T& add(Str name, Container* parent = nullptr, Args&&... args) {
    auto c = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
    T& ref = *c;
    adoptSingle(std::move(c), parent);
    return ref;
  }
  // Makes a control array with its template element at `templateIndex`.
  template <class T, class... Args>
  ControlArray<T>& addArray(Str name, Container* parent = nullptr, int templateIndex = 0, Args&&... args) {
    auto arr = std::unique_ptr<ControlArray<T>>(new ControlArray<T>(this, name));
    ControlArray<T>& ref = *arr;
    Control& tpl = ref.adopt(std::make_unique<T>(name, std::forward<Args>(args)...), templateIndex, parent, nullptr);
    tpl.setVisible(false);  // the template is never shown; Load(i) makes the elements
    arrays_[name] = std::move(arr);
    return ref;
  }
  Menu& addMenu(Str name, Menu* parent = nullptr);
  ControlArray<Menu>& addMenuArray(Str name, Menu* parent = nullptr, int templateIndex = 0);
  // Puts `items` under `parent` (null: the menu bar) in that order, ahead of
  // the parent's other items, as the menu editor would have laid them out.
  void ArrangeMenu(Menu* parent, const std::vector<Menu*>& items);

  Control* find(const Str& name) const;
  ControlArrayBase* findArray(const Str& name) const;
  // The control or array of that name and kind, or null.
  template <class T>
  T* findAs(const Str& name) const {
    return dynamic_cast<T*>(find(name));
  }
  template <class T>
  ControlArray<T>* findArrayAs(const Str& name) const {
    return dynamic_cast<ControlArray<T>*>(findArray(name));
  }
  // Controls several subsystems share by name (window-wide arrays, shared
  // popups): whoever comes first makes them, the others take the same one.
  template <class T>
  T& findOrAdd(Str name, Container* parent = nullptr) {
    if (T* found = findAs<T>(name)) return *found;
    return add<T>(std::move(name), parent);
  }
  template <class T>
  ControlArray<T>& findOrAddArray(Str name, Container* parent = nullptr) {
    if (auto* found = findArrayAs<T>(name)) return *found;
    return addArray<T>(std::move(name), parent);
  }
  const std::vector<Menu*>& MenuBar() const { return menubar_; }
  // Every control of the window in creation order (array elements included).
  std::vector<Control*> AllControls() const;

  // Window properties.
  TAWEI_PROP(int, BorderStyle, setBorderStyle, border_, Prop::Style)  // 0 none
  TAWEI_PROP(bool, ShowInTaskbar, setShowInTaskbar, taskbar_, Prop::Style)
  TAWEI_PROP(bool, AlwaysOnTop, setAlwaysOnTop, ontop_, Prop::Style)
  TAWEI_PROP(bool, KeyPreview, setKeyPreview, keypreview_, Prop::Style)
  WindowState windowState() const { return state_; }
  void setWindowState(WindowState s);
  Form* Owner() const { return owner_; }
  void setOwner(Form* owner);
  void Move(double left, double top, double width, double height) override;
  double ScaleWidth() const override;
  double ScaleHeight() const override;

  // Life cycle. Load raises the Load event; a handler that fails leaves the
  // window unloaded and Load returns false. Show loads when needed, then
  // shows (and raises Resize the first time). Unload raises Unload (which may
  // cancel), hides the window and stops its timers; its controls stay.
  bool Load();
  bool Loaded() const { return loaded_; }
  // True while the window is being destroyed: its controls go one after
  // another, then the window itself.
  bool Closing() const { return closing_; }
  void Show(Form* owner = nullptr);
  void Hide() { setVisible(false); }
  bool Unload();
  void setVisible(bool v) override;
  // Measures now every label of the window whose size waits to be measured
  // (see Control::setSizePending): run once the window is up and idle, it
  // leaves the faces loaded and the sizes made for whatever shows next.
  void MeasurePending();

  FormEvents& onForm() { return formEvents_; }
  // The host reports a size the learner or the window manager gave it.
  void HostResized(double width, double height);

  // Keyboard. The host sends every key here: its KeyDown together with the
  // characters it gives, in one call (DispatchKey), and its KeyUp. With
  // KeyPreview the window's own handlers see each first and may swallow it
  // (set the code to 0); the rest goes to a control, then typing boxes apply
  // it. A key and its characters go to the control that had the focus as
  // the key went down, wherever the window's handler of that key puts the
  // focus (a Space that goes on to the next sentence and focuses its typing
  // box types no space there); a character whose control is destroyed
  // meanwhile, or hidden by the key's own handlers, is dropped, and a typing
  // box that does not show takes no typing at all. A character that comes
  // without a key (DispatchKeyPress: an input method's, a key with no
  // code), and KeyUp, go
  // to the control with the focus. Nothing is kept from one call to the
  // next: a key whose release never comes (a dialog took it) leaves nothing
  // behind. A handler's error ends neither the key's other handlers nor its
  // characters; the first is passed on when they are done.
  Control* ActiveControl() const { return active_; }
  void DispatchKey(int keyCode, int shift, std::u16string_view characters = {});
  void DispatchKeyDown(int keyCode, int shift) { DispatchKey(keyCode, shift); }
  void DispatchKeyUp(int keyCode, int shift);
  void DispatchKeyPress(int keyAscii);
  // Focus bookkeeping (Control::SetFocus and the host's focus changes).
  void FocusChanged(Control* to);

  // Shows a menu as a popup at the cursor or at a point (twips, client
  // coordinates) and waits; timers go on meanwhile. The picked item's Click
  // runs before PopupMenu returns.
  void PopupMenu(Menu& menu, std::optional<Point> at = std::nullopt);

 protected:
  // Windows are not elements of control arrays.
  std::unique_ptr<Control> makeClone() const override {
    Raise(ErrorCode::InvalidCall, "a window cannot be cloned");
  }

 private:
  friend class Control;
  friend class ControlArrayBase;
  void adoptSingle(std::unique_ptr<Control> c, Container* parent);
  void attach(Control& c, Container* parent);
  void forget(Control& c);
  // Keeps `c` in creation order; forget leaves a hole in its slot, so that
  // unloading thousands of elements never searches the list.
  void enlist(Control& c);
  void forEachTimer(const std::function<void(class Timer&)>& f);

  std::map<Str, std::unique_ptr<Control>> singles_;
  std::map<Str, std::unique_ptr<ControlArrayBase>> arrays_;
  std::vector<Control*> order_;  // creation order; null where a control was unloaded
  size_t holes_ = 0;
  std::vector<Menu*> menubar_;
  FormEvents formEvents_;
  Control* active_ = nullptr;
  // The control a key is routed to, for as long as its call runs (null: the
  // window itself); forget clears it when that control is destroyed.
  struct KeyRoute;
  void routeKeyDown(KeyRoute& route, int& keyCode, int shift);
  void routeKeyPress(KeyRoute& route, int& keyAscii);
  std::vector<KeyRoute*> routes_;  // the calls running now, innermost last; empty between keys
  Form* owner_ = nullptr;
  WindowState state_ = WindowState::Normal;
  int border_ = 2;
  bool taskbar_ = true, ontop_ = false, keypreview_ = false;
  bool loaded_ = false, loading_ = false, shownOnce_ = false, closing_ = false;
};

}  // namespace platform::ui
