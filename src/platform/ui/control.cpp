#include "platform/ui/control.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/host.h"
#include "platform/ui/form.h"
#include "platform/ui/layers.h"

namespace platform::ui {
namespace {

// A text at least this long is kept once for every control given it.
constexpr size_t kSharedTextLeast = 4096;

// The one copy of a text given to controls: a long text that some control
// still holds is handed out again, rather than copied for each.
std::shared_ptr<const Str> SharedCopy(const Str& v) {
  static const auto empty = std::make_shared<const Str>();
  if (v.empty()) return empty;
  // Not made with its count: a copy nobody holds is freed at once, while
  // the pool still knows it.
  if (v.size() < kSharedTextLeast) return std::shared_ptr<const Str>(new Str(v));
  static std::mutex lock;
  static std::unordered_multimap<size_t, std::weak_ptr<const Str>> pool;
  const std::lock_guard<std::mutex> held(lock);
  std::erase_if(pool, [](const auto& e) { return e.second.expired(); });
  const size_t hash = std::hash<Str>{}(v);
  const auto [first, last] = pool.equal_range(hash);
  for (auto it = first; it != last; ++it)
    if (auto kept = it->second.lock(); kept && *kept == v) return kept;
  std::shared_ptr<const Str> copy(new Str(v));
  pool.emplace(hash, copy);
  return copy;
}

// The controls above layer 0, with their layers, and each container's share
// of them: a handful in a window. One thread, as the whole model. Never
// destroyed: a window that outlives main still leaves them as it goes.
std::unordered_map<const Control*, int>& Layers() {
  static auto* layers = new std::unordered_map<const Control*, int>;
  return *layers;
}
std::unordered_map<const Control*, std::vector<Control*>>& Layered() {
  static auto* layered = new std::unordered_map<const Control*, std::vector<Control*>>;
  return *layered;
}

// After a move among the children of `box`: those above layer 0 come to the
// very front one by one, the lowest layer first and each layer from its
// rearmost on, so the highest layer ends in front and inside a layer the
// order stays as it was. What lies on layer 0 keeps its order behind them.
// `slot` tells where a child stands (smaller in front), `toFront` moves one.
template <class Slot, class ToFront>
void KeepLayers(const Container& box, Slot slot, ToFront toFront) {
  const auto found = Layered().find(&box);
  if (found == Layered().end() || found->second.empty()) return;
  std::vector<Control*> order = found->second;
  std::ranges::sort(order, [&](const Control* a, const Control* b) {
    const int la = LayerOf(*a), lb = LayerOf(*b);
    return la != lb ? la < lb : slot(a) > slot(b);
  });
  for (Control* c : order) toFront(c);
}

}  // namespace

int LayerOf(const Control& c) {
  const auto found = Layers().find(&c);
  return found == Layers().end() ? 0 : found->second;
}

void SetLayer(Control& c, int layer) {
  if (layer < 0) Raise(ErrorCode::InvalidPropertyValue, "Layer");
  const int was = LayerOf(c);
  if (layer != was) {
    if (layer == 0)
      Layers().erase(&c);
    else
      Layers()[&c] = layer;
    if (Container* parent = c.Parent()) {
      std::vector<Control*>& share = Layered()[parent];
      if (was == 0) share.push_back(&c);
      if (layer == 0) std::erase(share, &c);
    }
  }
  // At the front of its layer, and the host hears of it.
  c.ZOrder(0);
}

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Form: return "Form";
    case Kind::Label: return "Label";
    case Kind::PictureBox: return "PictureBox";
    case Kind::Image: return "Image";
    case Kind::Shape: return "Shape";
    case Kind::Line: return "Line";
    case Kind::TextBox: return "TextBox";
    case Kind::RichTextBox: return "RichTextBox";
    case Kind::ComboBox: return "ComboBox";
    case Kind::ListBox: return "ListBox";
    case Kind::OptionButton: return "OptionButton";
    case Kind::CheckBox: return "CheckBox";
    case Kind::Frame: return "Frame";
    case Kind::Button: return "Button";
    case Kind::Slider: return "Slider";
    case Kind::HScrollBar: return "HScrollBar";
    case Kind::VScrollBar: return "VScrollBar";
    case Kind::TreeView: return "TreeView";
    case Kind::Timer: return "Timer";
    case Kind::Menu: return "Menu";
  }
  return "?";
}

Control::Control(Kind kind, Str name) : kind_(kind), name_(std::move(name)), text_(SharedCopy(Str())) {}

Control::~Control() {
  if (Host* h = CurrentHost()) h->ControlDestroyed(*this);
  if (!Layers().empty()) {
    if (Layers().erase(this) != 0 && parent_ != nullptr)
      if (const auto share = Layered().find(parent_); share != Layered().end()) std::erase(share->second, this);
    Layered().erase(this);
  }
}

void Control::copyFrom(const Control& o) {
  // A copy of a label still to be measured is still to be measured: it has
  // the same caption and font, so it comes to the same size.
  rect_ = o.rect_;
  sizePending_ = o.sizePending_;
  enabled_ = o.enabled_;
  text_ = o.text_;
  fore_ = o.fore_;
  back_ = o.back_;
  tip_ = o.tip_;
  pointer_ = o.pointer_;
  tag_ = o.tag_;
  font_ = o.font_;
  events_ = o.events_;
  visible_ = false;  // a new array element starts hidden
}

const Events& Control::on() const {
  static const Events kNone;
  return events_ ? *events_ : kNone;
}

void Control::changed(Prop p) {
  if (Host* h = CurrentHost()) h->ControlChanged(*this, p);
}

void Control::Move(double left, double top, double width, double height) {
  if (width < 0 || height < 0) Raise(ErrorCode::InvalidPropertyValue, "negative size");
  // A size given outright replaces whatever the measure would have given.
  if (!keepSize_) sizePending_ = false;
  Rect r{left, top, width, height};
  if (r == rect_) return;
  rect_ = r;
  changed(Prop::Geometry);
}

void Control::place(double left, double top) {
  keepSize_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{keepSize_};
  Move(left, top, rect_.width, rect_.height);
}

void Control::settleNow() {
  sizePending_ = false;
  measurePending();
}

void Control::settleShown() {
  settle();
  if (kind_ != Kind::Form && kind_ != Kind::PictureBox && kind_ != Kind::Frame) return;
  for (Control* c : static_cast<Container*>(this)->Children())
    if (c->visible_) c->settleShown();
}

void Control::setVisible(bool v) {
  if (visible_ == v) return;
  // Sizes are measured while still hidden, as they would have been had they
  // been measured at once; the host then shows them at their size.
  if (v && (kind_ == Kind::Form || (parent_ && parent_->IsShown()))) settleShown();
  visible_ = v;
  if (!v && form_ && form_->active_ && (form_->active_ == this)) form_->FocusChanged(nullptr);
  changed(Prop::Visible);
}

bool Control::IsShown() const {
  if (!visible_) return false;
  if (kind_ == Kind::Form) return true;
  if (!parent_) return false;
  return parent_->IsShown();
}

void Control::setEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  changed(Prop::Enabled);
}

void Control::setText(const Str& v) {
  if (*text_ == v) return;
  text_ = SharedCopy(v);
  changed(Prop::Caption);
  textChanged();
}

void Control::setFont(const Font& f) {
  if (font_ == f) return;
  font_ = f;
  changed(Prop::Font);
  fontChanged();
}

void Control::ZOrder(int position) {
  if (!parent_ || !parent_->holds(*this)) return;
  if (position == 0)
    parent_->toFront(this);
  else
    parent_->toBack(this);
  Container* box = parent_;
  KeepLayers(*box, [](const Control* c) { return c->childSlot_; }, [box](Control* c) { box->toFront(c); });
  changed(Prop::ZOrder);
}

void Control::ZOrderAll(std::span<Control* const> controls, int position) {
  // One at a time, each call puts its control at the very front (or back);
  // so the set ends up together at that end, the last called outermost,
  // and every other child keeps its place relative to the rest. A control
  // named twice stands where its last call puts it. Two marks kept in the
  // controls (picked, and found among the children) spare a lookup table.
  static std::uint64_t lastMark = 0;
  const std::uint64_t picked = ++lastMark, found = ++lastMark;
  std::vector<std::pair<Container*, std::vector<Control*>>> byParent;  // each outermost first
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    Control* c = *it;
    if (c == nullptr || c->parent_ == nullptr || c->zmark_ == picked) continue;
    c->zmark_ = picked;
    auto group = std::find_if(byParent.begin(), byParent.end(), [&](const auto& g) { return g.first == c->parent_; });
    if (group == byParent.end()) group = byParent.insert(byParent.end(), {c->parent_, {}});
    group->second.push_back(c);
  }
  for (auto& [parent, outermostFirst] : byParent) {
    parent->gather(picked, found);
    // Timers and menus are not among the children: as with ZOrder, they stay
    // as they are and nobody hears of them.
    std::erase_if(outermostFirst, [&](const Control* c) { return c->zmark_ != found; });
    parent->placeAtEnd(outermostFirst, position == 0);
    KeepLayers(*parent, [](const Control* c) { return c->childSlot_; }, [p = parent](Control* c) { p->toFront(c); });
  }
  // The host hears of them from the outermost in, once every container is
  // in order: each one can then be placed against a neighbour already in
  // its final place.
  for (const auto& group : byParent)
    for (Control* c : group.second) c->changed(Prop::ZOrder);
}

bool Control::CanFocus() const {
  if (!IsVisual() || kind_ == Kind::Label || kind_ == Kind::Image || kind_ == Kind::Shape ||
      kind_ == Kind::Line || kind_ == Kind::Frame || kind_ == Kind::Form)
    return false;
  if (!form_ || !form_->Visible()) return false;
  for (const Control* c = this; c && c->kind_ != Kind::Form; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return IsShown();
}

void Control::SetFocus() {
  if (!CanFocus()) Raise(ErrorCode::InvalidCall, "the control cannot take the focus");
  form_->FocusChanged(this);
  // A GotFocus handler that passed the focus on has told the host already:
  // the focus ends where that handler put it.
  if (form_->active_ != this) return;
  if (Host* h = CurrentHost()) h->FocusSet(*this);
}

bool Control::HasFocus() const { return form_ && form_->active_ == this; }

namespace {
MouseWatcher& Watcher() {
  static MouseWatcher watcher;
  return watcher;
}
void TellWatcher(const Control& c) {
  if (const MouseWatcher& w = Watcher()) w(c);
}
}  // namespace

void WatchMouse(MouseWatcher watcher) { Watcher() = std::move(watcher); }

void Control::RaiseClick() {
  TellWatcher(*this);
  if (const Events& e = std::as_const(*this).on(); e.Click) e.Click(index_);
}
void Control::RaiseDblClick() {
  TellWatcher(*this);
  if (const Events& e = std::as_const(*this).on(); e.DblClick) e.DblClick(index_);
}
void Control::RaiseMouseDown(int b, int s, double x, double y) {
  TellWatcher(*this);
  if (const Events& e = std::as_const(*this).on(); e.MouseDown) e.MouseDown(index_, b, s, x, y);
}
void Control::RaiseMouseMove(int b, int s, double x, double y) {
  if (const Events& e = std::as_const(*this).on(); e.MouseMove) e.MouseMove(index_, b, s, x, y);
}
void Control::RaiseMouseUp(int b, int s, double x, double y) {
  TellWatcher(*this);
  if (const Events& e = std::as_const(*this).on(); e.MouseUp) e.MouseUp(index_, b, s, x, y);
}
void Control::RaiseChange() {
  if (const Events& e = std::as_const(*this).on(); e.Change) e.Change(index_);
}
void Control::RaiseScroll() {
  if (const Events& e = std::as_const(*this).on(); e.Scroll) e.Scroll(index_);
}
void Control::RaiseGotFocus() {
  if (const Events& e = std::as_const(*this).on(); e.GotFocus) e.GotFocus(index_);
}
void Control::RaiseLostFocus() {
  if (const Events& e = std::as_const(*this).on(); e.LostFocus) e.LostFocus(index_);
}

void Control::setContainer(Container& c) {
  if (&c == parent_ || !IsVisual()) return;
  if (c.form() != form_ && &c != static_cast<Container*>(form_)) Raise(ErrorCode::InvalidCall, "another window's container");
  for (const Container* up = &c; up; up = up->Parent())
    if (up == this) Raise(ErrorCode::InvalidCall, "a container cannot go inside itself");
  if (visible_ && c.IsShown()) settleShown();
  if (parent_) parent_->removeChild(this);
  c.addChild(this);
  // At the back of its layer there, as a new child is at the back.
  if (const int layer = LayerOf(*this); layer != 0) {
    Layered()[&c].push_back(this);
    KeepLayers(c, [](const Control* x) { return x->childSlot_; }, [&c](Control* x) { c.toFront(x); });
  }
  changed(Prop::Parent);
}

const std::vector<Control*>& Container::Children() const {
  if (listStale_) {
    list_.clear();
    list_.reserve(slots_.size() - head_ - holes_);
    for (size_t i = head_; i < slots_.size(); ++i)
      if (slots_[i] != nullptr) list_.push_back(slots_[i]);
    listStale_ = false;
  }
  return list_;
}

void Container::addChild(Control* c) {
  c->parent_ = this;
  c->childSlot_ = slots_.size();
  slots_.push_back(c);
  listStale_ = true;
}

void Container::unlink(Control* c) {
  slots_[c->childSlot_] = nullptr;
  ++holes_;
  listStale_ = true;
}

void Container::removeChild(Control* c) {
  if (!holds(*c)) return;
  unlink(c);
  if (!Layers().empty() && LayerOf(*c) != 0)
    if (const auto share = Layered().find(this); share != Layered().end()) std::erase(share->second, c);
  if (holes_ == slots_.size() - head_) {
    slots_.clear();
    head_ = holes_ = 0;
  }
  closeHoles();
}

void Container::closeHoles() {
  // Once the holes outnumber the children: each repack then follows as
  // many removals or moves as it moves children.
  const size_t live = slots_.size() - head_ - holes_;
  if (holes_ > 64 && holes_ > live) repack(std::min(head_, live));
}

void Container::toFront(Control* c) {
  unlink(c);
  if (head_ == 0) repack(slots_.size() - holes_ + 16);
  c->childSlot_ = --head_;
  slots_[head_] = c;
}

void Container::toBack(Control* c) {
  unlink(c);
  c->childSlot_ = slots_.size();
  slots_.push_back(c);
  closeHoles();
}

void Container::repack(size_t room) {
  std::vector<Control*> fresh;
  fresh.reserve(room + slots_.size() - head_ - holes_);
  fresh.resize(room, nullptr);
  for (size_t i = head_; i < slots_.size(); ++i) {
    if (Control* c = slots_[i]) {
      c->childSlot_ = fresh.size();
      fresh.push_back(c);
    }
  }
  slots_ = std::move(fresh);
  head_ = room;
  holes_ = 0;
}

void Container::gather(std::uint64_t picked, std::uint64_t found) {
  // In place, from the back: the children not picked close up at the end
  // of the slots, in their order, and the picked ones are marked found.
  size_t to = slots_.size();
  for (size_t i = slots_.size(); i > head_;) {
    Control* c = slots_[--i];
    if (c == nullptr) continue;
    if (c->zmark_ == picked) {
      c->zmark_ = found;
      continue;
    }
    c->childSlot_ = --to;
    slots_[to] = c;
  }
  std::fill(slots_.begin() + static_cast<std::ptrdiff_t>(head_), slots_.begin() + static_cast<std::ptrdiff_t>(to),
            nullptr);
  head_ = to;
  holes_ = 0;
  listStale_ = true;
}

void Container::placeAtEnd(const std::vector<Control*>& outermostFirst, bool front) {
  // The gathered children left room for these ahead of them; at the back,
  // the rest first move up to the front of that room.
  const size_t n = outermostFirst.size();
  if (front) {
    for (size_t k = n; k > 0;) {
      Control* c = outermostFirst[--k];
      c->childSlot_ = --head_;
      slots_[head_] = c;
    }
  } else {
    const size_t rest = slots_.size() - head_;
    std::copy(slots_.begin() + static_cast<std::ptrdiff_t>(head_), slots_.end(),
              slots_.begin() + static_cast<std::ptrdiff_t>(head_ - n));
    head_ -= n;
    slots_.resize(head_ + rest);
    for (size_t i = head_; i < slots_.size(); ++i) slots_[i]->childSlot_ = i;
    for (size_t k = n; k > 0;) {
      Control* c = outermostFirst[--k];
      c->childSlot_ = slots_.size();
      slots_.push_back(c);
    }
  }
  listStale_ = true;
}

double Container::TextWidth(const Str& text) const {
  Host* h = CurrentHost();
  return h ? h->MeasureText(font(), text, 0).width : FallbackMeasure(font(), text, 0).width;
}

double Container::TextHeight(const Str& text) const {
  Host* h = CurrentHost();
  return h ? h->MeasureText(font(), text, 0).height : FallbackMeasure(font(), text, 0).height;
}

}  // namespace platform::ui
