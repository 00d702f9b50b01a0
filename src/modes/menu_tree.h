#pragma once
// The menu window's menus as data: the eighteen popups in the order the window
// defines them, each item with its name, its caption as defined and what it
// is (command, separator, submenu, option group). Run-time captions, marks
// and visibility are the business of the code that owns each item.
#include <vector>

#include "platform/str.h"

namespace modes {

struct MenuNode {
  enum class Kind { Command, Separator, Submenu, Group };
  Kind kind = Kind::Command;
  const char16_t* name = nullptr;      // null: a separator with no name of its own
  const char16_t* caption = nullptr;   // a group: null (its elements' captions are in `elements`)
  std::vector<MenuNode> items = {};    // a submenu's items
  std::vector<const char16_t*> elements = {};  // a group's element captions, element 0 first
  bool hidden = false;                 // defined hidden and never shown
  bool disabled = false;               // disabled until its owner enables it
  bool radio = false;                  // a group that shows a round bullet for its mark
};

// The popups, top to bottom.
const std::vector<MenuNode>& MenuTree();

// The option groups that show a bullet, and the three dictation-style groups
// whose second and third lines are swapped in what the learner sees.
inline constexpr int kRadioGroupCount = 50;

}  // namespace modes
