#pragma once
// The close icon of the window's floating panels: the program folder's close
// glyph, the one the mini window's title bar shows. A button with neither
// caption nor picture is a blank square; without the picture, "×" says what
// the button does.
#include "platform/system/files.h"
#include "platform/ui/controls.h"
#include "reading/mini_pictures.h"

namespace reading {

inline void DressCloseIcon(platform::ui::Button& b) {
  const bool there = platform::sys::FileExists(kMiniClosePicture);
  b.setPicture(there ? kMiniClosePicture : u"");
  b.setCaption(there ? u"" : u"×");
}

}  // namespace reading
