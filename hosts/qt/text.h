#pragma once
// Fonts and text on the Qt host: which installed font stands for each font
// the program names, how text is measured (TextWidth, TextHeight, AutoSize
// labels) and drawn (labels, buttons), and how text with "\r\n" maps to what
// a widget shows.
//
// MEASURING. One layout serves measuring and drawing, so an AutoSize label
// always fits its caption: rows end at "\r\n", "\r" or "\n"; with a wrap
// width they also break between words, anywhere inside Chinese text, and
// inside a word only when the word alone is wider than the row. A row is the
// font's height (ascent + descent) rounded up to whole pixels; a row's width
// is its advance (not the ink of its last glyph), rounded up to whole pixels
// before it becomes twips, so that the pixel size a label gets back is never
// a hair too small.
//
// No window shows more than platform::ui::kMostPixels across or down: a
// text is measured no wider and no taller than that, and a text of more
// than a few thousand characters is laid out only as far as that reaches:
// a wrapped one down to that depth, an unwrapped one row by row, each row
// to that width. A line of millions of letters costs what a window shows.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextOption>

#include "platform/str.h"
#include "platform/ui/types.h"

class QPainter;

namespace qthost {

// The installed family that stands for a font name of the program:
//   Arial, MS Sans Serif, Tahoma ...  -> Liberation Sans (metric twin)
//   Times New Roman                   -> Liberation Serif
//   Courier New                       -> Liberation Mono
//   宋体, 新宋体, SimSun, NSimSun     -> Noto Sans Mono CJK SC: like the Song
//       face it has half-width Latin letters and full-width Chinese, so lines
//       measured with the old font keep their length
//   黑体, 微软雅黑 ... and other Chinese names -> Noto Sans CJK SC
//   楷体, 仿宋, 隶书 (brush faces)     -> Noto Serif CJK SC
//   pron (the phonetic transcriptions)  -> DejaVu Sans, which has the IPA letters
//   anything else as it is.
// A mapped family that is not installed falls back to the next of its kind,
// then to any font with Chinese glyphs.
QString MapFontFamily(const QString& name);
QFont ToQFont(const platform::ui::Font& font);

// Text as a widget shows it: "\r\n" becomes one line break, a lone "\r" too.
QString ViewText(platform::StrView text);
// Positions (0-based, UTF-16 units) between the model's text and ViewText.
int ViewPos(platform::StrView text, int modelPos);
int ModelPos(platform::StrView text, int viewPos);

// The wrap mode for a box that lays `text` itself: between words, or
// anywhere where the text holds a run of letters so long with no break that
// no row could take it whole. The toolkit looks for the end of such a run
// row after row before it breaks it, at a cost of the square of the run; a
// box's rows break anywhere instead, those of ordinary text too.
QTextOption::WrapMode BoxWrapMode(const QString& text);

// Size of text in pixels (fractional), by the rule above; wrapPx <= 0 for none.
QSizeF MeasurePx(const QFont& font, platform::StrView text, double wrapPx);
// The pixels `rows` rows of a borderless box of several rows take: its rows
// lie the font's line spacing apart (leading included), each row rounded up
// to whole pixels, where a label's rows lie its height apart in whole pixels.
int BoxRowsPx(const QFont& font, int rows);
// Draws text by the same rule, rows from the top of `box`, each row placed by
// `align` (left, right or centre); wrap breaks rows at the box's width. Rows
// below `shown` (the part the paint shows, when given) are left out.
void DrawText(QPainter& painter, const QRectF& box, const QFont& font, platform::StrView text,
              platform::ui::Alignment align, bool wrap, const QRectF& shown = QRectF());
// How much of a long `text` a box must hold to show what it can: the box
// shows only its top rows, `heightPx` of them, broken at `wrapPx` (not
// broken when <= 0). A model length, with room to spare for a box that lays
// its rows a little otherwise; the whole length of a text that is not long.
size_t HeldLength(const QFont& font, platform::StrView text, double wrapPx, double heightPx);
// The character index (model positions) under a point, for a box that shows
// `text` with `font`, wrapping at wrapPx when > 0.
int CharAt(const QFont& font, platform::StrView text, double wrapPx, QPointF point);

}  // namespace qthost
