#pragma once
// The video screen's two temporary subtitle buttons, English (Image12) and
// Chinese (Image13): a picture released and one held down for each, in the
// program folder. The sample library builder draws them.
namespace playback {

// Index 0 released, 1 pressed.
inline constexpr const char16_t* kEnglishSubtitlePictures[2] = {u"\\Bitmap\\EnglishCheck_0.jpg",
                                                                u"\\Bitmap\\EnglishCheck_1.jpg"};
inline constexpr const char16_t* kChineseSubtitlePictures[2] = {u"\\Bitmap\\ChineseCheck_0.jpg",
                                                                u"\\Bitmap\\ChineseCheck_1.jpg"};

// Each picture's size in pixels; the buttons are as large (at 96 dots per
// inch, 840 x 330 twips: as high as the bar's other buttons).
inline constexpr int kSubtitleButtonPixelsWide = 56;
inline constexpr int kSubtitleButtonPixelsHigh = 22;

}  // namespace playback
