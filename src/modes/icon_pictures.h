#pragma once
// The small icons' pictures in the program folder: the tip icon before each
// screen's tip line, the word-sentence link's help mark, the pencil of its
// copy box and the key-sentence mark of sentence study. The sample library
// builder draws them; the screens show them when they are there.
namespace modes {

inline constexpr const char16_t* kTipIconPicture = u"\\Bitmap\\TipIcon.bmp";
inline constexpr const char16_t* kHelpIconPicture = u"\\Bitmap\\HelpIcon.bmp";
inline constexpr const char16_t* kPencilIconPicture = u"\\Bitmap\\PencilIcon.bmp";
inline constexpr const char16_t* kKeySenIconPicture = u"\\Bitmap\\KeySenIcon.bmp";

// Each icon is this many pixels square.
inline constexpr int kIconPixels = 16;

}  // namespace modes
