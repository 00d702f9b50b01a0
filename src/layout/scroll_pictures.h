#pragma once
// The scroll bars' pictures in the program folder, drawn by the sample
// library builder at the parts' design sizes at 96 dpi: the two arrow
// buttons, the thumb, the track, and the plain bar that stands in for a bar
// with nothing to scroll. A bar whose pictures are missing shows plain faces
// and arrow signs instead.
namespace layout {

inline constexpr const char16_t* kScrollUpPicture = u"\\Bitmap\\ScrollUp.bmp";      // 16 x 17
inline constexpr const char16_t* kScrollDownPicture = u"\\Bitmap\\ScrollDown.bmp";  // 16 x 17
inline constexpr const char16_t* kScrollThumbPicture = u"\\Bitmap\\ScrollThumb.bmp";  // 16 x 37
inline constexpr const char16_t* kScrollTrackPicture = u"\\Bitmap\\ScrollTrack.bmp";  // 18 wide, stretched
inline constexpr const char16_t* kScrollPlainPicture = u"\\Bitmap\\ScrollPlain.bmp";  // 17 wide, stretched

}  // namespace layout
