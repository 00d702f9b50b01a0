#pragma once
// The mini window's pictures of the sample library, drawn here: a blue
// title bar, a menu icon and the minimise and close glyphs of its buttons.
namespace sample {

// Writes the four pictures into the program folder's Bitmap folder.
// Throws std::runtime_error when a file cannot be written.
void WriteMiniPictures();
// Throws std::runtime_error naming the first picture that is missing.
void VerifyMiniPictures();

}  // namespace sample
