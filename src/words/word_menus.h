#pragma once
// The two popup menus of the menu window that the word card opens: the word
// menu "单词菜单" and the key-word list's menu "单词列表". Some of their
// items act on the sentence and belong to the reading screens, which take
// them from here, so that each menu is made once, its items in order.
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace words {

// Makes both menus on the menu window when they are not there yet.
void MakeWordMenus(platform::ui::Form& form2);
// The item (or popup) `name` of those menus, made with them when missing.
platform::ui::Menu& WordMenuItem(platform::ui::Form& form2, const platform::Str& name);

}  // namespace words
