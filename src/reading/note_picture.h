#pragma once
// The whole text's note icon, shown after the text of a sentence that has a
// note: a small note sheet. The sample library builder draws it; its clear
// ground lets the sentence's colour show round it.
namespace reading {

inline constexpr const char16_t* kNoteIconPicture = u"\\Bitmap\\NoteIcon.bmp";

// The picture is this many pixels square (315 twips at 96 dots per inch).
inline constexpr int kNoteIconPixels = 21;

}  // namespace reading
