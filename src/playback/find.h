#pragma once
// Controls and menus that several subsystems share by name (window-wide
// arrays such as Picture7 and Timer25, the settings popups of the menu
// window): whoever comes first makes them, the others take the same one.
#include <type_traits>

#include "platform/error.h"
#include "platform/ui/form.h"

namespace playback::find {

using platform::Str;

// The control `name` of the window, or null when there is none (or it is of
// another kind).
template <class T>
T* Find(const platform::ui::Form& form, const Str& name) {
  return form.findAs<T>(name);
}

// The control `name`, made (with `parent`) when the window has none yet.
template <class T>
T& One(platform::ui::Form& form, const Str& name, platform::ui::Container* parent = nullptr) {
  return form.findOrAdd<T>(name, parent);  // a control of another kind by that name: InvalidCall
}

// The control array `name`, made when the window has none yet.
template <class T>
platform::ui::ControlArray<T>& Array(platform::ui::Form& form, const Str& name,
                                     platform::ui::Container* parent = nullptr) {
  return form.findOrAddArray<T>(name, parent);
}

// Element i of an array, made (a copy of the template) when missing.
template <class T>
T& Element(platform::ui::ControlArray<T>& a, int i) {
  return a.Ensure(i);
}

// A popup or submenu `name` with its caption, made under `parent` (null: the
// window's menu bar) when missing.
inline platform::ui::Menu& Menu(platform::ui::Form& form, const Str& name, const Str& caption,
                                platform::ui::Menu* parent = nullptr) {
  if (auto* m = form.findAs<platform::ui::Menu>(name)) return *m;
  platform::ui::Menu& m = form.addMenu(name, parent);
  m.setCaption(caption);
  return m;
}

}  // namespace playback::find
