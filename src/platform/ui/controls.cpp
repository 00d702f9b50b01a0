/*
 * Carries out the behaviour behind the simple controls' setters: sizing labels and picture boxes
 * to text, keeping option groups exclusive, and guarding ranges and list indexes. Value setters
 * reject a bad value first, ignore one that changes nothing, then store the new one, report it
 * through changed() and raise Click or Change last, so a handler already reads the new state.
 * Text-driven sizes take another path: they are measured at once on a shown control and left
 * pending on a hidden one.
 */
#include "platform/ui/controls.h"

#include "platform/error.h"
#include "platform/host.h"

namespace platform::ui {

namespace {
// A wrap of 0 asks for no wrapping. Without a current host the fallback measure stands in.
TextSize Measure(const Font& f, const Str& text, double wrap) {
  Host* h = CurrentHost();
  return h ? h->MeasureText(f, text, wrap) : FallbackMeasure(f, text, wrap);
}
}  // namespace

void Label::setAutoSize(bool v) {
  if (autosize_ == v) return;
  // Turned off, the label keeps the size its caption last gave it.
  if (!v) settle();
  // Assigned only after settle(), because measurePending() returns at once when autosize_ is false
  // and a waiting size would be lost.
  autosize_ = v;
  changed(Prop::Style);
  fit();
}

void Label::setWordWrap(bool v) {
  if (wordwrap_ == v) return;
  wordwrap_ = v;
  changed(Prop::WordWrap);
  fit();
}

void Label::Move(double left, double top, double width, double height) {
  Control::Move(left, top, width, height);
  // A word-wrapping AutoSize label keeps the width it is given and grows or
  // shrinks in height to its caption.
  if (autosize_ && wordwrap_ && !fitting_) fit();
}

void Label::fit() {
  if (!autosize_ || fitting_) return;
  if (!IsShown()) {
    setSizePending();
    return;
  }
  measurePending();
}

void Label::measurePending() {
  if (!autosize_ || fitting_) return;
  // Set before Width() is read, since Width() settles a pending size and could lead back here.
  fitting_ = true;
  const TextSize s = Measure(font(), Caption(), wordwrap_ ? Width() : 0);
  Control::Move(Left(), Top(), wordwrap_ ? Width() : s.width, s.height);
  fitting_ = false;
}

void PictureBox::FitTo(const Label& text, double extraWidth, double extraHeight) {
  fit_ = {&text, extraWidth, extraHeight};
  if (IsShown()) {
    measurePending();
    return;
  }
  setSizePending();
}

void PictureBox::measurePending() {
  const Fit fit = fit_;
  // Cleared before the move, so a fit is applied once and later caption changes leave the box
  // alone.
  fit_ = {};
  if (fit.text == nullptr) return;
  // Reading the label's size settles it first. A 1200 by 300 label with extras of 120 and 60 gives
  // a box of 1320 by 360.
  Move(Left(), Top(), fit.text->Width() + fit.extraWidth, fit.text->Height() + fit.extraHeight);
}

void Line::setEnds(double x1, double y1, double x2, double y2) {
  if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) return;
  x1_ = x1; y1_ = y1; x2_ = x2; y2_ = y2;
  changed(Prop::Geometry);
}

void OptionButton::setValue(bool v) {
  if (v) {
    // Choosing one clears the others of its container.
    if (Parent()) {
      for (Control* c : Parent()->Children()) {
        if (c != this && c->kind() == Kind::OptionButton) {
          auto* o = static_cast<OptionButton*>(c);
          if (o->value_) {
            // The others are cleared without a Click; only the newly chosen button raises one.
            o->value_ = false;
            o->changed(Prop::Value);
          }
        }
      }
    }
    const bool was = value_;
    value_ = true;
    if (!was) changed(Prop::Value);
    if (!was) RaiseClick();
  } else if (value_) {
    value_ = false;
    changed(Prop::Value);
  }
}

void CheckBox::setValue(int v) {
  if (v < 0 || v > 2) Raise(ErrorCode::InvalidPropertyValue, "check box value");
  if (v == value_) return;
  value_ = v;
  changed(Prop::Value);
  RaiseClick();
}

void RangeControl::setMin(int v) {
  if (v == min_) return;
  min_ = v;
  changed(Prop::Value);
}

void RangeControl::setMax(int v) {
  if (v == max_) return;
  max_ = v;
  changed(Prop::Value);
}

void RangeControl::setValue(int v) {
  // Min may be larger than Max: with Min 10 and Max 0, values 0 to 10 are accepted.
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (v < lo || v > hi) Raise(ErrorCode::InvalidPropertyValue, "value outside Min..Max");
  if (v == value_) return;
  value_ = v;
  changed(Prop::Value);
  RaiseChange();
}

void ListBox::Clear() {
  items_.clear();
  listindex_ = -1;
  changed(Prop::Items);
}

void ListBox::AddItem(const Str& item, int index) {
  // An index outside the list, including the default -1, appends.
  if (index < 0 || index >= static_cast<int>(items_.size()))
    items_.push_back(item);
  else
    items_.insert(items_.begin() + index, item);
  changed(Prop::Items);
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) Raise(ErrorCode::InvalidCall, "RemoveItem");
  items_.erase(items_.begin() + index);
  if (listindex_ >= static_cast<int>(items_.size())) listindex_ = -1;
  changed(Prop::Items);
}

const Str& ListBox::List(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) Raise(ErrorCode::SubscriptOutOfRange, "List");
  return items_[index];
}

void ListBox::setListIndex(int v) {
  if (v < -1 || v >= static_cast<int>(items_.size())) Raise(ErrorCode::InvalidPropertyValue, "ListIndex");
  if (v == listindex_) return;
  listindex_ = v;
  // The text is set before Click is raised, so a handler reads the chosen item; -1 empties it.
  if (kind() == Kind::ComboBox) setText(v >= 0 ? items_[v] : Str());
  changed(Prop::Value);
  RaiseClick();
}

}  // namespace platform::ui
