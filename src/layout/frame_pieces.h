#pragma once
// The frame pieces of the normal window: the bottom band, the two border
// lines and the three corner pieces, each at its designed place and with
// its picture under the program folder. The maximised layout tiles the
// band and the lines along its longer edges; a tile copies its picture.
#include "platform/ui/types.h"

namespace layout {

struct FramePiece {
  const char16_t* array;
  int index;
  platform::ui::Rect place;  // twips in the 12090 x 8550 window at 96 dpi
  const char16_t* picture;
};

inline constexpr FramePiece kFramePieces[] = {
    {u"Image5", 0, {0, 8550 - 405, 3150, 405}, u"\\Bitmap\\FrameBand.bmp"},         // the bottom band
    {u"Image8", 0, {0, 405, 15, 1065}, u"\\Bitmap\\FrameLeft.bmp"},                 // the left border line
    {u"Image14", 0, {12090 - 15, 405, 15, 1065}, u"\\Bitmap\\FrameRight.bmp"},      // the right border line
    {u"Image9", 0, {0, 8550 - 495, 240, 495}, u"\\Bitmap\\FrameCorner0.bmp"},       // bottom left
    {u"Image9", 1, {12090 - 375, 8550 - 465, 375, 465}, u"\\Bitmap\\FrameCorner1.bmp"},  // bottom right
    {u"Image9", 2, {12090 - 15, 0, 15, 405}, u"\\Bitmap\\FrameCorner2.bmp"},        // top right edge
};

}  // namespace layout
