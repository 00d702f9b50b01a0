#pragma once
// Menus: items with an exact caption ("&" is shown as it is), a check mark, a
// radio-bullet look that is only a look (a group may hold no mark or several;
// handlers set the marks themselves), and submenus. A caption of "-" is a
// separator. Only a learner's pick runs a handler: setting Checked, Caption or
// Visible in code raises nothing.
#include "platform/ui/control.h"

namespace platform::ui {

class Menu : public Control {
 public:
  explicit Menu(Str name) : Control(Kind::Menu, std::move(name)) {}
  TAWEI_PROP(bool, Checked, setChecked, checked_, Prop::Value)
  TAWEI_PROP(bool, RadioLook, setRadioLook, radio_, Prop::Style)
  bool IsSeparator() const { return Caption() == u"-"; }
  Menu* ParentMenu() const { return parentmenu_; }
  const std::vector<Menu*>& Items() const { return items_; }
  // The item at a 0-based position among its parent's items, or null.
  Menu* ItemAt(int position) const;
  // A learner's pick: raises Click (for an item that is enabled and visible).
  void Pick();

 protected:
  std::unique_ptr<Control> makeClone() const override;

 private:
  friend class Form;
  friend class ControlArrayBase;
  bool checked_ = false, radio_ = false;
  Menu* parentmenu_ = nullptr;
  std::vector<Menu*> items_;
};

}  // namespace platform::ui
