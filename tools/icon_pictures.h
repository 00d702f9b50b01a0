#pragma once
// The small icons of the screens (modes/icon_pictures.h) and the whole
// text's note icon (reading/note_picture.h), drawn into the library's Bitmap
// folder.
namespace sample {

void WriteIconPictures();
// Throws std::runtime_error naming the first picture that is missing.
void VerifyIconPictures();

}  // namespace sample
