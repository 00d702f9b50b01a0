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

namespace lesson::make {

// A banner: a white box on its screen, hidden until its message is due,
// holding its text (which sizes itself; the banner's width follows it) and
// its frame. The frame takes the banner's width whenever the text is set.
inline void Banner(platform::ui::PictureBox& banner, platform::ui::Container& screen, platform::ui::Label& text,
                   platform::ui::Shape& frame, double left, double height) {
  banner.setContainer(screen);
  banner.setBackColor(platform::ui::kWhite);
  banner.Move(left, banner.Top(), banner.Width(), height);
  banner.ZOrder(0);
  banner.setVisible(false);
  text.setContainer(banner);
  text.setAutoSize(true);
  text.setBackStyle(platform::ui::BackStyle::Transparent);
  text.setForeColor(platform::ui::kBlack);
  At(text, 90, 90);
  text.setVisible(true);
  frame.setContainer(banner);
  frame.setFillStyle(1);
  frame.setBorderColor(platform::ui::RGB(180, 199, 222));
  frame.Move(0, 0, banner.Width(), height);
  frame.setVisible(true);
}

}  // namespace lesson::make
