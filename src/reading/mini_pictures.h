#pragma once
// The mini window's pictures in the program folder: the title bar along the
// panel's top edge, the menu icon and the two window buttons. The sample
// library builder draws them; the mini window shows them when they are there.
namespace reading {

inline constexpr const char16_t* kMiniTitlePicture = u"\\Bitmap\\MiniTitle.bmp";
inline constexpr const char16_t* kMiniMenuPicture = u"\\Bitmap\\MiniMenu.bmp";
inline constexpr const char16_t* kMiniClosePicture = u"\\Bitmap\\MiniClose.bmp";
inline constexpr const char16_t* kMiniMinimizePicture = u"\\Bitmap\\MiniMin.bmp";

// The title bar is this many pixels high (the buttons and the title lie on it).
inline constexpr int kMiniTitleHeight = 23;

}  // namespace reading
