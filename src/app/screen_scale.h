#pragma once
// The screen scale: the window is laid out in twips for 96 dots per inch;
// on any other display every position and font size is multiplied by
// DpiRatio once, at start-up, so that each control keeps its size in pixels.
namespace platform::ui {
class Form;
class Image;
}  // namespace platform::ui

namespace app {

// 96 / dpi, kept at single precision as the layout code stores it. A display
// that does not report its dots per inch (0, or nonsense) counts as 96: a
// ratio of 0 would put every control at 0.
float DpiRatioFor(int dpi);
// Multiplies the window's geometry and font size, and those of every visual
// control on it, by `ratio`; an image that does not stretch then takes its
// picture's own size again (FitToPicture). Each assignment stands alone: one
// a control refuses is skipped.
void ScaleWindow(platform::ui::Form& form, double ratio);
// The image takes the size in twips of its picture's pixels on this display;
// an image without a picture the host can show keeps its size.
void FitToPicture(platform::ui::Image& image);
// Takes the edit menu from every typing box of the window but six: the two
// time boxes of the timing editor (Text1(0), Text1(1)), the copy box of the
// word-sentence link (Text1(3)), the meaning editor of the word card (Text4)
// and the two note boxes. In the practice screens' boxes a
// right-click then opens nothing, so no answer is pasted in or copied out.
// Boxes made later as copies of a box keep its choice.
void LimitEditMenus(platform::ui::Form& form);

}  // namespace app
