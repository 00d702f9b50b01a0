#include "platform/ui/menu.h"

namespace platform::ui {

Menu* Menu::ItemAt(int position) const {
  if (position < 0 || position >= static_cast<int>(items_.size())) return nullptr;
  return items_[position];
}

void Menu::Pick() {
  if (!Enabled() || !Visible() || IsSeparator()) return;
  RaiseClick();
}

std::unique_ptr<Control> Menu::makeClone() const {
  auto c = std::make_unique<Menu>(Name());
  c->copyFrom(*this);
  c->checked_ = checked_;
  c->radio_ = radio_;
  c->setVisible(Visible());  // new menu items show, unlike other new elements
  return c;
}

}  // namespace platform::ui
