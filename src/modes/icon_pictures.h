#pragma once
// The small icons' pictures in the program folder: the tip icon before each
// screen's tip line, the word-sentence link's help mark, the pencil of its
// copy box, the key-sentence mark of sentence study and the active tab's
// marker. The sample library
// builder draws them; the screens show them when they are there.
namespace modes {

inline constexpr const char16_t* kTipIconPicture = u"\\Bitmap\\TipIcon.bmp";
inline constexpr const char16_t* kHelpIconPicture = u"\\Bitmap\\HelpIcon.bmp";
inline constexpr const char16_t* kPencilIconPicture = u"\\Bitmap\\PencilIcon.bmp";
inline constexpr const char16_t* kKeySenIconPicture = u"\\Bitmap\\KeySenIcon.bmp";
// The active tab's marker: a light-blue band behind the tab's caption.
inline constexpr const char16_t* kActiveTabPicture = u"\\Bitmap\\ActiveTab.bmp";
inline constexpr int kActiveTabWidth = 68, kActiveTabHeight = 41;  // pixels: 1020 by 615 twips at 96 dpi

// Each small icon is this many pixels square.
inline constexpr int kIconPixels = 16;

}  // namespace modes
