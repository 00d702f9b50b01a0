#pragma once
// Check marks of the menu window's option groups, as the start-up steps set
// them: an item that does not exist is passed over.
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace app {

using platform::ui::ControlArray;
using platform::ui::Menu;

inline void Check(ControlArray<Menu>& group, int item, bool on) {
  if (group.Exists(item)) group[item].setChecked(on);
}

// Unchecks the group's items 0..last.
inline void Clear(ControlArray<Menu>& group, int last) {
  for (int k = 0; k <= last; ++k) Check(group, k, false);
}

}  // namespace app
