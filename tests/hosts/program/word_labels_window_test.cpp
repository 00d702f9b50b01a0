// The words of sentence study on a real X server: each token is a label of
// its own, placed right after the one before it, so the space between a
// word and the full stop after it is what the font itself leaves there.
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "qt/text.h"
#include "window_fixture.h"

namespace programtest {
namespace {

constexpr int kInk = 128;  // grey level below which a pixel is ink

// The leftmost and rightmost columns of ink in `box` of `image`; {-1, -1} for none.
std::pair<int, int> InkColumns(const QImage& image, const QRect& box) {
  int lo = -1, hi = -1;
  for (int x = box.left(); x <= box.right(); ++x) {
    for (int y = box.top(); y <= box.bottom(); ++y) {
      if (qGray(image.pixel(x, y)) >= kInk) continue;
      if (lo < 0) lo = x;
      hi = x;
      break;
    }
  }
  return {lo, hi};
}

// The blank columns between the ink of `word` and that of `tail` when the
// two are drawn as one text in `font`.
int GapInOneText(const QFont& font, const QString& word, const QString& tail) {
  auto drawn = [&font](const QString& text) {
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(10, 70), text);
    return image;
  };
  const int wordEnd = InkColumns(drawn(word), QRect(0, 0, 400, 100)).second;
  const int tailStart = InkColumns(drawn(word + tail), QRect(wordEnd + 1, 0, 399 - wordEnd, 100)).first;
  return tailStart - wordEnd - 1;
}

using WordLabelsWindow = ProgramWindow;

// Sentence 2 of the first lesson ends "Anna.": the full stop follows the
// word as closely as in one text of the same font, give or take the pixel
// that rounding each label to whole pixels may add.
TEST_F(WordLabelsWindow, TheFullStopFollowsTheWordAsInOneText) {
  w->CurrentSenIndex = 2;
  w->lessons.ShowSentence();
  Pump(300);
  auto& sen = w->reading.SenWordLabel;
  const int n = w->SenWordCount;
  ASSERT_GE(n, 2);
  ASSERT_EQ(sen[n].Caption(), u".");
  ASSERT_EQ(sen[n - 1].Caption(), u"Anna");

  QWidget* word = host->widgetOf(sen[n - 1]);
  QWidget* stop = host->widgetOf(sen[n]);
  ASSERT_TRUE(word && stop && word->parentWidget() == stop->parentWidget());
  const QImage shown = word->parentWidget()->grab().toImage();
  const int wordEnd = InkColumns(shown, word->geometry()).second;
  const int stopStart = InkColumns(shown, stop->geometry()).first;
  ASSERT_GE(wordEnd, 0) << "the word is not painted";
  ASSERT_GE(stopStart, 0) << "the full stop is not painted";
  const int gap = stopStart - wordEnd - 1;
  const int font = GapInOneText(qthost::ToQFont(sen[n - 1].font()), "Anna", ".");
  EXPECT_LE(gap, font + 1) << "\"Anna\" and \".\" stand " << gap << " px apart; one text leaves " << font;
  EXPECT_GE(gap, font - 1) << "\"Anna\" and \".\" stand " << gap << " px apart; one text leaves " << font;
  KeepScreenshot("sentence-study-anna.png");
}

}  // namespace
}  // namespace programtest
