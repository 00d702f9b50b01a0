#include "platform/ui/form.h"

#include <algorithm>
#include <exception>

#include "platform/host.h"
#include "platform/ui/textbox.h"
#include "platform/ui/timer.h"

namespace platform::ui {

// ---- control arrays ----

ControlArrayBase::~ControlArrayBase() {
  // Highest index first, as the elements were most likely made lowest first.
  while (!sparse_.empty() && sparse_.rbegin()->first >= 0) sparse_.erase(std::prev(sparse_.end()));
  while (!dense_.empty()) dense_.pop_back();
  while (!sparse_.empty()) sparse_.erase(std::prev(sparse_.end()));
}

std::unique_ptr<Control>* ControlArrayBase::slot(int index, bool make) {
  if (index >= 0 && index < kDense) {
    const auto i = static_cast<size_t>(index);
    if (i >= dense_.size()) {
      if (!make) return nullptr;
      dense_.resize(i + 1);
    }
    return &dense_[i];
  }
  if (make) return &sparse_[index];
  auto it = sparse_.find(index);
  return it == sparse_.end() ? nullptr : &it->second;
}

int ControlArrayBase::LBound() const {
  if (!sparse_.empty() && sparse_.begin()->first < 0) return sparse_.begin()->first;
  for (size_t i = 0; i < dense_.size(); ++i)
    if (dense_[i]) return static_cast<int>(i);
  return sparse_.empty() ? 0 : sparse_.begin()->first;
}

int ControlArrayBase::UBound() const {
  if (!sparse_.empty() && sparse_.rbegin()->first >= 0) return sparse_.rbegin()->first;
  if (!dense_.empty()) return static_cast<int>(dense_.size()) - 1;
  return sparse_.empty() ? -1 : sparse_.rbegin()->first;
}

std::vector<int> ControlArrayBase::Indexes() const {
  std::vector<int> out;
  out.reserve(count_);
  auto it = sparse_.begin();
  for (; it != sparse_.end() && it->first < 0; ++it) out.push_back(it->first);
  for (size_t i = 0; i < dense_.size(); ++i)
    if (dense_[i]) out.push_back(static_cast<int>(i));
  for (; it != sparse_.end(); ++it) out.push_back(it->first);
  return out;
}

Control& ControlArrayBase::at(int index) const {
  Control* c = find(index);
  if (!c)
    Raise(ErrorCode::ControlArrayElementMissing,
          "control array element " + ToUtf8(name_) + "(" + std::to_string(index) + ") doesn't exist");
  return *c;
}

Control& ControlArrayBase::adopt(std::unique_ptr<Control> c, int index, Container* parent, Menu* parentMenu) {
  c->index_ = index;
  c->events_ = events_;
  Control& ref = *c;
  std::unique_ptr<Control>& place = *slot(index, true);
  if (!place) ++count_;
  place = std::move(c);
  if (ref.kind() == Kind::Menu) {
    auto& m = static_cast<Menu&>(ref);
    m.form_ = form_;
    m.parentmenu_ = parentMenu;
    auto& list = parentMenu ? parentMenu->items_ : form_->menubar_;
    // Menu elements sit in index order after their template, whatever order
    // they are loaded in: a menu array lists its items by index.
    auto pos = list.end();
    for (auto it = list.begin(); it != list.end(); ++it) {
      if ((*it)->Name() == m.Name() && (*it)->Index() > index) { pos = it; break; }
    }
    if (pos == list.end()) {
      // After the last element of the same array, if any.
      for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->Name() == m.Name()) { pos = it.base(); break; }
    }
    list.insert(pos, &m);
    form_->enlist(m);
  } else {
    form_->attach(ref, parent);
  }
  return ref;
}

Control& ControlArrayBase::LoadElement(int index) {
  if (Exists(index))
    Raise(ErrorCode::ControlArrayElementExists,
          "control array element " + ToUtf8(name_) + "(" + std::to_string(index) + ") already exists");
  if (count_ == 0) Raise(ErrorCode::ControlArrayElementMissing, "no template element");
  const Control& tpl = at(LBound());
  auto clone = tpl.makeClone();
  Menu* parentMenu = tpl.kind() == Kind::Menu ? static_cast<const Menu&>(tpl).ParentMenu() : nullptr;
  Control& c = adopt(std::move(clone), index, tpl.Parent(), parentMenu);
  if (c.kind() == Kind::Timer && form_->Loaded()) static_cast<Timer&>(c).Resume();
  return c;
}

void ControlArrayBase::Unload(int index) {
  std::unique_ptr<Control>* place = slot(index, false);
  if (!place || !*place) Raise(ErrorCode::ControlArrayElementMissing, "no such element");
  if (count_ == 1) Raise(ErrorCode::InvalidCall, "the template element cannot be unloaded");
  Control& c = **place;
  if (c.kind() == Kind::Timer) static_cast<Timer&>(c).Suspend();
  form_->forget(c);
  std::unique_ptr<Control> gone = std::move(*place);
  --count_;
  if (index >= 0 && index < kDense) {
    while (!dense_.empty() && !dense_.back()) dense_.pop_back();
  } else {
    sparse_.erase(index);
  }
  gone.reset();
}

// ---- forms ----

struct Form::KeyRoute {
  KeyRoute(Form& f, Control* c) : form(f), target(c) { form.routes_.push_back(this); }
  ~KeyRoute() { form.routes_.erase(std::find(form.routes_.begin(), form.routes_.end(), this)); }
  KeyRoute(const KeyRoute&) = delete;
  KeyRoute& operator=(const KeyRoute&) = delete;
  Form& form;
  Control* target;
  bool gone = false;  // the target was destroyed meanwhile
  // The target showed as the key went down, and a handler of the key has
  // hidden it since (itself or a container).
  bool shown = target && target->IsShown();
  bool hiddenByKey() const { return shown && target && !target->IsShown(); }
};


Form::Form(Str name) : Container(Kind::Form, std::move(name)) {
  form_ = this;
  Control::setVisible(false);
}

Form::~Form() {
  closing_ = true;
  // Controls go before the form so hosts can drop their peers in order.
  for (Control* c : order_)
    if (c && c->kind() == Kind::Timer) static_cast<Timer*>(c)->Suspend();
  arrays_.clear();
  singles_.clear();
}

void Form::attach(Control& c, Container* parent) {
  c.form_ = this;
  Container* p = parent ? parent : this;
  if (c.IsVisual()) {
    p->addChild(&c);
  } else {
    c.parent_ = p;
  }
  enlist(c);
  // A window's timers run only while it is loaded.
  if (c.kind() == Kind::Timer && !loaded_ && !loading_) static_cast<Timer&>(c).Suspend();
}

void Form::forget(Control& c) {
  if (active_ == &c) active_ = nullptr;
  for (KeyRoute* r : routes_)
    if (r->target == &c) {
      r->target = nullptr;
      r->gone = true;
    }
  if (c.parent_) c.parent_->removeChild(&c);
  if (c.kind() == Kind::Menu) {
    auto& m = static_cast<Menu&>(c);
    auto& list = m.parentmenu_ ? m.parentmenu_->items_ : menubar_;
    list.erase(std::remove(list.begin(), list.end(), &m), list.end());
  }
  if (c.orderSlot_ < order_.size() && order_[c.orderSlot_] == &c) {
    order_[c.orderSlot_] = nullptr;
    ++holes_;
  }
  // Closed up once they are half the list: the slots left are renumbered.
  if (holes_ > 64 && holes_ * 2 > order_.size()) {
    std::erase(order_, nullptr);
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->orderSlot_ = i;
    holes_ = 0;
  }
}

void Form::enlist(Control& c) {
  c.orderSlot_ = order_.size();
  order_.push_back(&c);
}

void Form::adoptSingle(std::unique_ptr<Control> c, Container* parent) {
  if (singles_.count(c->Name()) || arrays_.count(c->Name()))
    Raise(ErrorCode::InvalidCall, "a control named " + ToUtf8(c->Name()) + " exists");
  Control& ref = *c;
  singles_[ref.Name()] = std::move(c);
  attach(ref, parent);
}

Menu& Form::addMenu(Str name, Menu* parent) {
  auto m = std::make_unique<Menu>(name);
  Menu& ref = *m;
  if (singles_.count(name) || arrays_.count(name)) Raise(ErrorCode::InvalidCall, "duplicate menu name");
  singles_[name] = std::move(m);
  ref.form_ = this;
  ref.parentmenu_ = parent;
  (parent ? parent->items_ : menubar_).push_back(&ref);
  enlist(ref);
  return ref;
}

ControlArray<Menu>& Form::addMenuArray(Str name, Menu* parent, int templateIndex) {
  auto arr = std::unique_ptr<ControlArray<Menu>>(new ControlArray<Menu>(this, name));
  ControlArray<Menu>& ref = *arr;
  ref.adopt(std::make_unique<Menu>(name), templateIndex, nullptr, parent);
  arrays_[name] = std::move(arr);
  return ref;
}

void Form::ArrangeMenu(Menu* parent, const std::vector<Menu*>& items) {
  auto& list = parent ? parent->items_ : menubar_;
  for (Menu* m : items) {
    auto& old = m->parentmenu_ ? m->parentmenu_->items_ : menubar_;
    old.erase(std::remove(old.begin(), old.end(), m), old.end());
    m->parentmenu_ = parent;
  }
  std::vector<Menu*> rest = std::move(list);
  list = items;
  list.insert(list.end(), rest.begin(), rest.end());
}

Control* Form::find(const Str& name) const {
  auto it = singles_.find(name);
  return it == singles_.end() ? nullptr : it->second.get();
}

ControlArrayBase* Form::findArray(const Str& name) const {
  auto it = arrays_.find(name);
  return it == arrays_.end() ? nullptr : it->second.get();
}

std::vector<Control*> Form::AllControls() const {
  std::vector<Control*> all;
  all.reserve(order_.size() - holes_);
  for (Control* c : order_)
    if (c) all.push_back(c);
  return all;
}

void Form::forEachTimer(const std::function<void(Timer&)>& f) {
  for (Control* c : order_)
    if (c && c->kind() == Kind::Timer) f(static_cast<Timer&>(*c));
}

void Form::setWindowState(WindowState s) {
  if (s == state_) return;
  state_ = s;
  changed(Prop::WindowState);
  if ((loaded_ || loading_) && formEvents_.Resize) formEvents_.Resize();
}

void Form::setOwner(Form* owner) {
  if (owner_ == owner) return;
  owner_ = owner;
  changed(Prop::Style);
}

void Form::Move(double left, double top, double width, double height) {
  const bool resized = width != Width() || height != Height();
  Control::Move(left, top, width, height);
  // Resize runs at once when code changes the size, also inside Load.
  if (resized && (loaded_ || loading_) && formEvents_.Resize) formEvents_.Resize();
}

void Form::HostResized(double width, double height) { Move(Left(), Top(), width, height); }

double Form::ScaleWidth() const {
  // A window with a border loses its frame: 4 pixels on each side here.
  return border_ == 0 ? Width() : std::max(0.0, Width() - 8 * 15.0);
}

double Form::ScaleHeight() const {
  // ... and the caption bar (22 pixels) at the top.
  return border_ == 0 ? Height() : std::max(0.0, Height() - 30 * 15.0);
}

bool Form::Load() {
  if (loaded_) return true;
  loading_ = true;
  forEachTimer([](Timer& t) { t.Resume(); });
  try {
    if (formEvents_.Load) formEvents_.Load();
  } catch (const RuntimeError&) {
    loading_ = false;
    forEachTimer([](Timer& t) { t.Suspend(); });
    return false;
  }
  loading_ = false;
  loaded_ = true;
  return true;
}

void Form::MeasurePending() {
  // By index: measuring may make controls, which the list then gains.
  for (size_t i = 0; i < order_.size(); ++i)
    if (Control* c = order_[i]) c->settle();
}

void Form::Show(Form* owner) {
  if (!loaded_ && !Load()) Raise(ErrorCode::ObjectMissing, "the window failed to load");
  if (owner) setOwner(owner);
  setVisible(true);
}

void Form::setVisible(bool v) {
  if (v && !loaded_ && !loading_ && !Load()) Raise(ErrorCode::ObjectMissing, "the window failed to load");
  if (v == Visible()) return;
  Control::setVisible(v);
  if (v && !shownOnce_) {
    shownOnce_ = true;
    if (formEvents_.Resize) formEvents_.Resize();
  }
  if (v && formEvents_.Activate) formEvents_.Activate();
}

bool Form::Unload() {
  if (!loaded_) return true;
  int cancel = 0;
  if (formEvents_.Unload) formEvents_.Unload(cancel);
  if (cancel) return false;
  setVisible(false);
  forEachTimer([](Timer& t) { t.Suspend(); });
  active_ = nullptr;
  loaded_ = false;
  shownOnce_ = false;
  return true;
}

void Form::FocusChanged(Control* to) {
  if (active_ == to) return;
  Control* from = active_;
  active_ = to;
  if (from) from->RaiseLostFocus();
  if (to && active_ == to) to->RaiseGotFocus();
}

namespace {
// Runs one handler step; an error is kept, the first one, to be passed on
// once the key's other steps have run.
template <class F>
void Step(std::exception_ptr& failed, F&& f) {
  try {
    f();
  } catch (...) {
    if (!failed) failed = std::current_exception();
  }
}

// A typing box edits itself by the learner's keys only while it shows:
// nothing is typed where nobody can see it.
bool TypesHere(const Control* c) {
  return c && (c->kind() == Kind::TextBox || c->kind() == Kind::RichTextBox) && c->IsShown();
}

}  // namespace

// The window's own key handlers run first when KeyPreview is on, and always
// when the key has no control. A handler swallows a key by setting it to 0.
// The control is the one with the focus as the key went down: the window's
// handler may move the focus, and the key stays where it was typed. A
// window's handler that hides that control (a key that closes the panel
// the box lies on) keeps the rest of the key and its characters out of it.
void Form::routeKeyDown(KeyRoute& route, int& keyCode, int shift) {
  if ((keypreview_ || !route.target) && on().KeyDown) {
    on().KeyDown(-1, keyCode, shift);
    if (keyCode == 0) return;
  }
  Control* c = route.target;  // null once a handler destroyed it
  if (!c || route.hiddenByKey()) return;
  const Control* focus = active_;
  if (c->on().KeyDown) {
    c->on().KeyDown(c->Index(), keyCode, shift);
    if (keyCode == 0) return;
  }
  if (route.target != c || active_ != focus) return;
  if (TypesHere(c)) static_cast<TextBox*>(c)->EditKey(keyCode, shift);
}

void Form::routeKeyPress(KeyRoute& route, int& keyAscii) {
  if (route.gone) return;  // that control is gone, and so is the character
  if ((keypreview_ || !route.target) && on().KeyPress) {
    on().KeyPress(-1, keyAscii);
    if (keyAscii == 0) return;
  }
  Control* c = route.target;
  if (!c || route.hiddenByKey()) return;
  const Control* focus = active_;
  if (c->on().KeyPress) {
    c->on().KeyPress(c->Index(), keyAscii);
    if (keyAscii == 0) return;
  }
  // The control's own handler that destroyed it or moved the focus keeps
  // the character out of the box.
  if (route.target != c || active_ != focus) return;
  if (TypesHere(c)) static_cast<TextBox*>(c)->TypeChar(keyAscii);
}

void Form::DispatchKey(int keyCode, int shift, std::u16string_view characters) {
  KeyRoute route(*this, active_);
  std::exception_ptr failed;
  if (keyCode != 0) Step(failed, [&] { routeKeyDown(route, keyCode, shift); });
  for (const char16_t ch : characters) {
    int ascii = ch;
    Step(failed, [&] { routeKeyPress(route, ascii); });
  }
  if (failed) std::rethrow_exception(failed);
}

void Form::DispatchKeyPress(int keyAscii) {
  KeyRoute route(*this, active_);
  routeKeyPress(route, keyAscii);
}

void Form::DispatchKeyUp(int keyCode, int shift) {
  if ((keypreview_ || !active_) && on().KeyUp) {
    on().KeyUp(-1, keyCode, shift);
    if (keyCode == 0) return;
  }
  Control* c = active_;
  if (c && c->on().KeyUp) c->on().KeyUp(c->Index(), keyCode, shift);
}

void Form::PopupMenu(Menu& menu, std::optional<Point> at) {
  Host* h = CurrentHost();
  if (!h) return;
  Menu* picked = h->PopupMenu(*this, menu, at);
  if (picked) picked->Pick();
}

}  // namespace platform::ui
