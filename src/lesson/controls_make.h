#pragma once
// Small designer helpers: the screens make their controls with these, so a
// control's name, parent and starting visibility read on one line.
#include "platform/ui/form.h"

namespace lesson::make {

using platform::Str;

// Shared controls are found by name when another subsystem made them first.
template <class T>
T& One(platform::ui::Form& form, Str name, platform::ui::Container* parent = nullptr, bool visible = true) {
  if (auto* found = form.findAs<T>(name)) return *found;
  T& c = form.add<T>(std::move(name), parent);
  c.setVisible(visible);
  return c;
}

template <class T>
platform::ui::ControlArray<T>& Array(platform::ui::Form& form, Str name, platform::ui::Container* parent = nullptr) {
  return form.findOrAddArray<T>(std::move(name), parent);
}

// Moves a control keeping its size, without asking for it: a label whose
// size waits to be measured keeps waiting.
inline void At(platform::ui::Control& c, double left, double top) { c.Move(left, top); }

// Element i of an array, made (hidden, a copy of element 0) when missing.
template <class T>
T& El(platform::ui::ControlArray<T>& a, int i) {
  return a.Ensure(i);
}

// Elements made at design time and shown.
template <class T>
void Design(platform::ui::ControlArray<T>& a, std::initializer_list<int> indexes) {
  for (int i : indexes) El(a, i).setVisible(true);
}

}  // namespace lesson::make
