#pragma once
// The scroll bars' pictures of the sample library, drawn here: arrow
// buttons, a thumb with a grip, the track and the plain bar.
namespace sample {

// Writes the pictures into the program folder's Bitmap folder. Throws
// std::runtime_error when a file cannot be written.
void WriteScrollPictures();
// Throws std::runtime_error naming the first picture that is missing.
void VerifyScrollPictures();

}  // namespace sample
