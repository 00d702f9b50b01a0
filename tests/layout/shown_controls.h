#pragma once
// What a learner sees of a window: every shown control with its rectangle in
// the window's client coordinates, and the two checks run over them (no two
// siblings on top of each other, none past its container's edge), each with
// a table of the cases that are meant to be so.
#include <fnmatch.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/str.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace layout::testing {

using platform::ui::Container;
using platform::ui::Control;

inline std::string NameOf(const Control& c) {
  return platform::ToUtf8(c.Name()) + (c.Index() >= 0 ? "(" + std::to_string(c.Index()) + ")" : "");
}

struct Shown {
  const Control* control;
  std::string name;
  double left, top, width, height;  // in the window's client area, twips
  bool HasArea() const { return width > 0 && height > 0; }
};

// A control is seen only when it and every container above it are visible.
inline bool SeenInWindow(const Control& c, const Container& window) {
  for (const Control* p = &c; p != &window; p = p->Parent())
    if (p == nullptr || !p->Visible()) return false;
  return true;
}

inline std::vector<Shown> ShownControls(const platform::ui::Form& window) {
  std::vector<Shown> out;
  for (const Control* c : window.AllControls()) {
    if (!c->IsVisual() || !SeenInWindow(*c, window)) continue;
    double left = c->Left(), top = c->Top();
    for (const Control* p = c->Parent(); p != &window; p = p->Parent()) {
      left += p->Left();
      top += p->Top();
    }
    // A line has no rectangle of its own: its ends give it, 0 high or 0 wide
    // for a line along one axis.
    if (const auto* line = dynamic_cast<const platform::ui::Line*>(c)) {
      out.push_back({c, NameOf(*c), left + std::min(line->X1(), line->X2()), top + std::min(line->Y1(), line->Y2()),
                     std::abs(line->X2() - line->X1()), std::abs(line->Y2() - line->Y1())});
      continue;
    }
    out.push_back({c, NameOf(*c), left, top, c->Width(), c->Height()});
  }
  return out;
}

// Twips as the dump writes them: whole where whole, else two decimals.
inline std::string Twips(double v) {
  char buf[32];
  if (std::abs(v - std::round(v)) < 1e-6)
    std::snprintf(buf, sizeof buf, "%.0f", std::round(v));
  else
    std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// A glob over "Name(index)" (or "Name" outside an array).
inline bool Matches(const char* pattern, const std::string& name) { return fnmatch(pattern, name.c_str(), 0) == 0; }

// A pair of siblings that may lie over one another, in either order.
struct AllowedOverlap {
  const char* a;
  const char* b;
  const char* reason;
};
// A control that may run past its container's edge.
struct AllowedOutside {
  const char* control;
  const char* reason;
};

inline bool Allowed(std::span<const AllowedOverlap> table, const std::string& x, const std::string& y) {
  for (const AllowedOverlap& e : table)
    if ((Matches(e.a, x) && Matches(e.b, y)) || (Matches(e.a, y) && Matches(e.b, x))) return true;
  return false;
}
inline bool Allowed(std::span<const AllowedOutside> table, const std::string& x) {
  for (const AllowedOutside& e : table)
    if (Matches(e.control, x)) return true;
  return false;
}

// Siblings with some area that share any part of their rectangles and are
// not listed: one line each.
inline std::vector<std::string> Overlaps(const std::vector<Shown>& shown, std::span<const AllowedOverlap> allowed) {
  std::vector<std::string> found;
  for (size_t i = 0; i < shown.size(); ++i) {
    const Shown& a = shown[i];
    if (!a.HasArea()) continue;
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Shown& b = shown[j];
      if (!b.HasArea() || a.control->Parent() != b.control->Parent()) continue;
      const bool meet = a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
                        b.top < a.top + a.height;
      if (meet && !Allowed(allowed, a.name, b.name)) found.push_back(a.name + " over " + b.name);
    }
  }
  return found;
}

// Controls with some area that reach past their container's client area and
// are not listed: one line each.
inline std::vector<std::string> Outside(const std::vector<Shown>& shown, std::span<const AllowedOutside> allowed) {
  std::vector<std::string> found;
  for (const Shown& s : shown) {
    const Control& c = *s.control;
    const Container* p = c.Parent();
    if (!s.HasArea() || p == nullptr || Allowed(allowed, s.name)) continue;
    if (c.Left() < 0 || c.Top() < 0 || c.Left() + c.Width() > p->ScaleWidth() ||
        c.Top() + c.Height() > p->ScaleHeight())
      found.push_back(s.name + " (" + Twips(c.Left()) + "," + Twips(c.Top()) + " " + Twips(c.Width()) + "x" +
                      Twips(c.Height()) + ") outside " + NameOf(*p) + " (" + Twips(p->ScaleWidth()) + "x" +
                      Twips(p->ScaleHeight()) + ")");
  }
  return found;
}

}  // namespace layout::testing
