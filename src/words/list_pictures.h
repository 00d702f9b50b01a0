#pragma once
// The key-word list's own pictures in the program folder, drawn by the
// library builder: the settings icon of a row, a gear on the list's white
// (the screens' gear, "\Bitmap\setting.bmp", stands on their grey).
namespace words {

inline constexpr const char16_t* kListSetPicture = u"\\Bitmap\\ListSet.bmp";  // 16 x 16

}  // namespace words
