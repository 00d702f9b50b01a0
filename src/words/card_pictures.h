#pragma once
// The word card's own picture in the program folder, drawn by the library
// builder: the more button, a white arrow on a blue disc on the card's grey.
namespace words {

inline constexpr const char16_t* kWordMorePicture = u"\\Bitmap\\WordMore.bmp";  // 16 x 16

}  // namespace words
