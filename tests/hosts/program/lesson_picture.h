#pragma once
// The sample library's video lessons as the screen shows them: each
// sentence's picture is the sentence written in white on one ground colour,
// so a picture of the lesson is most of its place in that colour with white
// strokes in it, and the pictures of two sentences differ.
#include <QImage>
#include <QRect>

#include <cstdlib>

namespace programtest::picture {

constexpr QRgb kVideoGround = 0x1f3a5f;

// The share of the pixels of `r` in the videos' ground colour: the lesson's
// picture covers most of its display.
inline double PictureShare(const QImage& shot, const QRect& r) {
  const QRect in = r & shot.rect();
  if (in.isEmpty()) return 0;
  int n = 0;
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x) {
      const QRgb c = shot.pixel(x, y);
      if (std::abs(qRed(c) - qRed(kVideoGround)) < 24 && std::abs(qGreen(c) - qGreen(kVideoGround)) < 24 &&
          std::abs(qBlue(c) - qBlue(kVideoGround)) < 24)
        ++n;
    }
  return static_cast<double>(n) / (in.width() * in.height());
}

// Pixels of `r` near white: the sentence written over the picture.
inline int Lettering(const QImage& shot, const QRect& r) {
  int n = 0;
  const QRect in = r & shot.rect();
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x)
      if (qGray(shot.pixel(x, y)) > 200) ++n;
  return n;
}

// A picture of the lesson fills `r`: its ground and a sentence on it.
inline bool LessonPictureIn(const QImage& shot, const QRect& r) {
  return PictureShare(shot, r) > 0.6 && Lettering(shot, r) > 40;
}

}  // namespace programtest::picture
