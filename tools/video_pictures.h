#pragma once
// The video screen's temporary subtitle buttons (playback/subtitle_pictures.h),
// released and pressed, drawn with their captions by ffmpeg into the
// library's Bitmap folder.
#include <string>

namespace sample {

// `folder`: the real Bitmap folder; `scratch`: a folder for working files.
// Throws std::runtime_error when a picture cannot be made.
void WriteSubtitlePictures(const std::string& folder, const std::string& scratch);
// Throws std::runtime_error naming the first picture that is missing.
void VerifySubtitlePictures();

}  // namespace sample
