#pragma once
// The pictures of the window's frame pieces (the bottom band, the border
// lines and the corners), drawn here at their designed sizes at 96 dpi.

namespace sample {

// Writes every frame piece's picture under the program folder. Throws on
// failure.
void WriteFramePictures();
// Throws std::runtime_error naming the first frame picture that is missing.
void VerifyFramePictures();

}  // namespace sample
