#include "modes/menu_window.h"

#include <string>

#include "app/main_window.h"
#include "modes/menu_tree.h"
#include "platform/error.h"

namespace modes {
namespace {

using platform::Str;
using platform::ui::ControlArray;
using platform::ui::Form;
using platform::ui::Menu;
using K = MenuNode::Kind;

// Items are taken as another subsystem made them, or made here; either way
// they end up under their parent with the defined caption, in the defined
// order. Separators with no name of their own are named after their parent
// and their count in it ("WordMenuSeparator1"), as the word menus name theirs.
void Place(Form& f, Menu* parent, const std::vector<MenuNode>& nodes, bool insideHidden) {
  std::vector<Menu*> order;
  int separators = 0;
  for (const MenuNode& n : nodes) {
    if (n.kind == K::Group) {
      auto* found = f.findArrayAs<Menu>(n.name);
      ControlArray<Menu>& group = found ? *found : f.addMenuArray(n.name, parent);
      for (int k = 0; k < static_cast<int>(n.elements.size()); ++k) {
        Menu& m = group.Ensure(k);
        m.setCaption(n.elements[static_cast<size_t>(k)]);
        m.setVisible(!n.hidden);
        // The bullet is given by position inside a submenu that is present
        // when the window loads: a group under a hidden submenu gets none.
        m.setRadioLook(n.radio && !insideHidden && !n.hidden);
        order.push_back(&m);
      }
      continue;
    }
    Str name = n.name ? Str(n.name) : Str();
    if (name.empty()) name = (parent ? parent->Name() : Str()) + u"Separator" + platform::FromUtf8(std::to_string(++separators));
    Menu* m = f.findAs<Menu>(name);
    if (m == nullptr) m = &f.addMenu(name, parent);
    m->setCaption(n.caption);
    m->setRadioLook(false);
    if (n.hidden) m->setVisible(false);
    if (n.disabled) m->setEnabled(false);
    order.push_back(m);
    if (n.kind == K::Submenu) Place(f, m, n.items, insideHidden || n.hidden);
  }
  f.ArrangeMenu(parent, order);
}

}  // namespace

MenuWindow::MenuWindow(app::MainWindow& w) : w_(w), menus_(w.Form2) {
  Place(menus_, nullptr, MenuTree(), false);
  // Every screen's panel exists by now.
  MakeScreenDesign();
  MakeGears();
  WireTestModePick();
  w.screens.Image10.on().Click = [this](int n) { Image10_Click(n); };
  // The cloze hint menu pops up from the drill's own release handlers of the
  // hint button and the answer box, which also act on the left button.
}

Menu& MenuWindow::Item(const Str& name) const {
  Menu* m = menus_.findAs<Menu>(name);
  if (m == nullptr) platform::Raise(platform::ErrorCode::InvalidCall, "no menu " + platform::ToUtf8(name));
  return *m;
}

ControlArray<Menu>& MenuWindow::Group(const Str& name) const {
  auto* g = menus_.findArrayAs<Menu>(name);
  if (g == nullptr) platform::Raise(platform::ErrorCode::InvalidCall, "no menu group " + platform::ToUtf8(name));
  return *g;
}

}  // namespace modes
