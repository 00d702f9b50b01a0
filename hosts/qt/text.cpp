#include "qt/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include "qt/convert.h"

namespace qthost {

namespace {

bool HasCjk(const QString& s) {
  for (QChar c : s) {
    const ushort u = c.unicode();
    if ((u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
  }
  return false;
}

QStringList Candidates(const QString& name) {
  const QString n = name.trimmed().toLower();
  static const QStringList sans = {"arial", "arial unicode ms", "ms sans serif", "microsoft sans serif",
                                   "tahoma", "verdana", "helvetica", "system"};
  static const QStringList serif = {"times new roman", "times", "ms serif", "georgia"};
  static const QStringList mono = {"courier new", "courier", "fixedsys", "lucida console", "terminal"};
  static const QStringList song = {QString::fromUtf8("宋体"), QString::fromUtf8("新宋体"), "simsun", "nsimsun",
                                   QString::fromUtf8("宋体-方正超大字符集")};
  static const QStringList brush = {QString::fromUtf8("楷体"), QString::fromUtf8("楷体_gb2312"), "kaiti",
                                    "kaiti_gb2312", QString::fromUtf8("仿宋"), QString::fromUtf8("仿宋_gb2312"),
                                    "fangsong", "fangsong_gb2312", QString::fromUtf8("隶书"), "lisu"};
  static const QStringList hei = {QString::fromUtf8("黑体"), "simhei", QString::fromUtf8("微软雅黑"),
                                  "microsoft yahei", QString::fromUtf8("幼圆"), "youyuan"};
  // The phonetic transcriptions: DejaVu Sans draws every IPA letter and mark
  // the dictionaries use (ʃ ʒ θ ð ŋ ɑ ɔ ə ʌ æ ɛ ɜ ɪ ʊ ɒ ː ˈ ˌ).
  if (n == "pron") return {"DejaVu Sans", "DejaVu Sans Condensed"};
  if (sans.contains(n)) return {"Liberation Sans"};
  if (serif.contains(n)) return {"Liberation Serif"};
  if (mono.contains(n)) return {"Liberation Mono"};
  if (song.contains(n)) return {"Noto Sans Mono CJK SC", "Noto Serif CJK SC", "Noto Sans CJK SC"};
  if (brush.contains(n)) return {"Noto Serif CJK SC", "Noto Sans CJK SC"};
  if (hei.contains(n) || HasCjk(name)) return {"Noto Sans CJK SC", "Noto Serif CJK SC"};
  return {};
}

// The installed families' names, in lower case, without the foundry that
// the font database adds in brackets where two foundries share a name.
QSet<QString> InstalledFamilies() {
  QSet<QString> names;
  for (const QString& family : QFontDatabase::families()) {
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    names.insert((bracket < 0 ? family : family.left(bracket)).toLower());
  }
  return names;
}

// The most ink any glyph of `text` lets hang past its advance, in pixels.
double Overhang(const QFont& font, const QString& text) {
  const QFontMetricsF fm(font);
  double most = 0;
  // Each character once: a long text repeats a few dozen of them.
  std::vector<bool> seen(text.size() > 64 ? 0x10000 : 0);
  for (QChar c : text) {
    if (!seen.empty()) {
      if (seen[c.unicode()]) continue;
      seen[c.unicode()] = true;
    }
    most = std::max(most, -fm.rightBearing(c));
  }
  return most;
}

// A run this long with no break in it is wider than any row of the
// program's views: it breaks anywhere, whichever mode lays it.
constexpr qsizetype kLongRun = 1000;

// The ends of the runs longer than kLongRun that no line break may split,
// as (start, end) pairs in order; none in a text shorter than that.
std::vector<std::pair<qsizetype, qsizetype>> LongRuns(const QString& text) {
  std::vector<std::pair<qsizetype, qsizetype>> runs;
  if (text.size() <= kLongRun) return runs;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  qsizetype from = 0;
  for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
    if (at - from > kLongRun) runs.emplace_back(from, at);
    from = at;
  }
  return runs;
}

// No window shows more pixels than this across or down: a text measured
// wider or taller is measured as that wide or tall, and what lies past it
// is neither laid out nor drawn.
constexpr double kMostPx = platform::ui::kMostPixels;

// A text longer than this is laid out as far as it can show: a row at a
// time, each only as long as it can be wide. A shorter one is laid out
// whole, as it always was.
constexpr size_t kLongText = 4096;

// The first piece of a long text laid out; a piece that does not reach as
// far as the layout must go is taken again four times as long.
constexpr size_t kFirstPiece = 16384;

QTextOption RowOption(double wrapPx) {
  QTextOption opt;
  if (wrapPx > 0) {
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  } else {
    opt.setWrapMode(QTextOption::NoWrap);
    opt.setFlags(QTextOption::IncludeTrailingSpaces);
  }
  return opt;
}

// A row is as wide as its advance, but the toolkit counts the ink that the
// row's last glyph lets hang past it ("w", "y") when it decides whether the
// row fits. Without room for that ink, a word in a label made exactly its
// advance wide breaks inside itself and its last letters fall to a row
// below the label: "ne" for "new".
double LineWidth(const QFont& font, const QString& view, double wrapPx) {
  return wrapPx > 0 ? wrapPx + Overhang(font, view) : 1e7;
}

// Lays the rows of `layout` from y = `top` on, until `stopAt` (when >= 0)
// or the text's end; gives where the rows end, in the layout's text.
//
// A row that starts inside a word too wide for it breaks that word
// anywhere; but before it does, the toolkit looks for the word's end, row
// after row, so a long run of letters with no space costs the square of
// its length (a million letters: minutes). Those rows are laid breaking
// anywhere from the start, which ends them where the toolkit would, having
// looked no further than the row.
qsizetype LayRows(QTextLayout& layout, const QTextOption& opt, double width, double rowHeight, double top,
                  double stopAt) {
  const auto runs = opt.wrapMode() == QTextOption::NoWrap ? decltype(LongRuns(QString())){} : LongRuns(layout.text());
  size_t run = 0;
  bool anywhere = false;
  qsizetype next = 0;  // where the next row starts
  layout.setTextOption(opt);
  layout.beginLayout();
  double y = top;
  for (;;) {
    if (stopAt >= 0 && y >= stopAt) break;
    while (run < runs.size() && runs[run].second <= next) ++run;
    const bool inLongRun = run < runs.size() && runs[run].first <= next && runs[run].second - next > kLongRun;
    if (inLongRun != anywhere) {
      anywhere = inLongRun;
      QTextOption rowOpt = opt;
      if (anywhere) rowOpt.setWrapMode(QTextOption::WrapAnywhere);
      layout.setTextOption(rowOpt);
    }
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    next = line.textStart() + line.textLength();
    y += rowHeight;
  }
  layout.endLayout();
  return next;
}

// Where the rows of a text end: at each "\r" or "\n". A row may be millions
// of characters long: the breaks are found by the C library's byte search,
// each kind once for all the rows.
class RowEnds {
 public:
  explicit RowEnds(platform::StrView text) : text_(text) {}
  // Where the row that begins at `from` ends: at its break, or the text's end.
  size_t after(size_t from) { return std::min(next(u'\r', cr_, from), next(u'\n', lf_, from)); }

 private:
  // The first `c` at or after `from`, by way of the last one found.
  size_t next(char16_t c, size_t& found, size_t from) const {
    if (found != kUnknown && found >= from) return found;
    const char* bytes = reinterpret_cast<const char*>(text_.data());
    size_t at = from;
    found = text_.size();
    while (at < text_.size()) {
      const void* hit = std::memchr(bytes + 2 * at, static_cast<unsigned char>(c), 2 * (text_.size() - at));
      if (hit == nullptr) break;
      const size_t i = static_cast<size_t>(static_cast<const char*>(hit) - bytes) / 2;
      if (text_[i] == c) {
        found = i;
        break;
      }
      at = i + 1;  // a byte of another character
    }
    return found;
  }
  static constexpr size_t kUnknown = static_cast<size_t>(-1);
  platform::StrView text_;
  size_t cr_ = kUnknown, lf_ = kUnknown;
};

QString Piece(platform::StrView text, size_t from, size_t length) {
  return ViewText(text.substr(from, length)).replace(QLatin1Char('\n'), QChar::LineSeparator);
}

// Rows laid out by the one rule; the layouts keep model positions 1:1 with
// ViewText positions (every line break is a single U+2028).
//
// Rows that start at or below `stopAt` pixels are not laid: a painter that
// shows the top of the text needs no more. Of a long text, no row is laid
// that starts kMostPx or more down, nor any part of a row that is not
// wrapped past kMostPx across.
struct Laid {
  // One layout of the whole text; or, for a long text, one for the text's
  // first part when it wraps, one a row (each a piece of its row) when not.
  std::vector<std::unique_ptr<QTextLayout>> layouts;
  // Where each layout's text begins in ViewText of the whole.
  std::vector<qsizetype> viewStarts;
  // Rows are whole pixels high, so that n rows measure n times one row.
  double rowHeight;
  // A row was laid only as far as a window shows: the text is wider.
  bool cut = false;

  Laid(const QFont& font, platform::StrView text, double wrapPx, double stopAt = -1)
      : rowHeight(std::ceil(QFontMetricsF(font).height() - 1e-6)) {
    const QTextOption opt = RowOption(wrapPx);
    if (text.size() <= kLongText) {
      auto& layout = add(font, Piece(text, 0, text.size()), 0);
      LayRows(layout, opt, LineWidth(font, layout.text(), wrapPx), rowHeight, 0, stopAt);
      return;
    }
    const double stop = stopAt >= 0 ? std::min(stopAt, kMostPx) : kMostPx;
    if (wrapPx > 0) layWrapped(font, text, wrapPx, opt, stop);
    else layRowByRow(font, text, stop);
  }

  int lineCount() const {
    int n = 0;
    for (const auto& l : layouts) n += l->lineCount();
    return n;
  }
  int rows() const { return std::max(1, lineCount()); }
  // Each laid row in order, with its layout and where the layout's text
  // begins in ViewText.
  template <class F>
  void forEachLine(F f) const {
    for (size_t i = 0; i < layouts.size(); ++i)
      for (int k = 0; k < layouts[i]->lineCount(); ++k) f(layouts[i]->lineAt(k), *layouts[i], viewStarts[i]);
  }

 private:
  QTextLayout& add(const QFont& font, const QString& view, qsizetype viewStart) {
    layouts.push_back(std::make_unique<QTextLayout>(view, font));
    layouts.back()->setCacheEnabled(true);
    viewStarts.push_back(viewStart);
    return *layouts.back();
  }

  // The rows of the text's first part, from a piece that reaches past the
  // last row laid by more than a row's look-ahead: the rows it gives are
  // those the whole text would give.
  void layWrapped(const QFont& font, platform::StrView text, double wrapPx, const QTextOption& opt, double stop) {
    for (size_t take = kFirstPiece;; take *= 4) {
      take = std::min(take, text.size());
      layouts.clear();
      viewStarts.clear();
      auto& layout = add(font, Piece(text, 0, take), 0);
      const qsizetype end = LayRows(layout, opt, LineWidth(font, layout.text(), wrapPx), rowHeight, 0, stop);
      if (take == text.size() || end + 2 * kLongRun <= layout.text().size()) return;
    }
  }

  // Each row of an unwrapped text alone, from a piece of it as wide as a
  // window can show or the whole row, whichever is shorter: a row wider
  // than that is laid only as far.
  void layRowByRow(const QFont& font, platform::StrView text, double stop) {
    QTextOption anywhere = RowOption(0);
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    RowEnds ends(text);
    size_t from = 0;
    qsizetype view = 0;
    for (double y = 0; y < stop; y += rowHeight) {
      const size_t end = ends.after(from);
      std::unique_ptr<QTextLayout> row;
      for (size_t take = std::min(end - from, kFirstPiece);; take = std::min(end - from, take * 4)) {
        row = std::make_unique<QTextLayout>(Piece(text, from, take), font);
        row->setCacheEnabled(true);
        const bool whole = take == end - from;
        // Broken anywhere at the widest a window shows, the piece's first
        // line ends before the piece does when the row is wider than that.
        row->setTextOption(whole ? RowOption(0) : anywhere);
        row->beginLayout();
        QTextLine line = row->createLine();
        if (line.isValid()) {
          line.setLineWidth(whole ? 1e7 : kMostPx);
          line.setPosition(QPointF(0, y));
        }
        row->endLayout();
        if (whole) break;
        if (line.isValid() && line.textLength() < row->text().size()) {
          cut = true;
          break;
        }
      }
      layouts.push_back(std::move(row));
      viewStarts.push_back(view);
      if (end >= text.size()) break;
      size_t next = end + 1;
      if (text[end] == u'\r' && next < text.size() && text[next] == u'\n') ++next;
      view += static_cast<qsizetype>(end - from) + 1;
      from = next;
    }
  }
};

}  // namespace

QString MapFontFamily(const QString& name) {
  static QHash<QString, QString> cache;
  auto it = cache.constFind(name);
  if (it != cache.constEnd()) return *it;
  QString result = name;
  const QStringList candidates = Candidates(name);
  if (!candidates.isEmpty()) {
    result.clear();
    // One list of the installed families serves every name. Asking the
    // font database family by family resolves aliases through fontconfig
    // each time, about a millisecond of the start for the few names the
    // windows use; every candidate is a family's own name.
    static const QSet<QString> installed = InstalledFamilies();
    for (const QString& c : candidates) {
      if (installed.contains(c.toLower())) {
        result = c;
        break;
      }
    }
    if (result.isEmpty()) {
      const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
      result = HasCjk(name) || candidates.first().contains("CJK") ? (chinese.isEmpty() ? candidates.first() : chinese.first())
                                                                   : candidates.first();
    }
  }
  cache.insert(name, result);
  return result;
}

QFont ToQFont(const platform::ui::Font& f) {
  QFont font(MapFontFamily(ToQ(f.name)));
  font.setPointSizeF(f.size > 0 ? f.size : 9.0);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  // Letters are set one by one at their own advances: no kerning pairs, no
  // ligatures (an "fi" stays two letters a learner copies apart). None of
  // the program's texts needs more (English, Chinese, phonetic letters),
  // and the shaping tables of a face, which the toolkit otherwise loads
  // again for every font size, cost the start some 6 ms.
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
  return font;
}

QString ViewText(platform::StrView text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r') {
      out.append(QLatin1Char('\n'));
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out.append(QChar(c));
    }
  }
  return out;
}

int ViewPos(platform::StrView text, int modelPos) {
  int view = 0;
  const int n = std::min(modelPos, static_cast<int>(text.size()));
  for (int i = 0; i < n; ++i) {
    // The "\n" of a "\r\n" pair shares the pair's one view position.
    if (text[i] == u'\n' && i > 0 && text[i - 1] == u'\r') continue;
    ++view;
  }
  return view;
}

int ModelPos(platform::StrView text, int viewPos) {
  int view = 0;
  size_t i = 0;
  while (i < text.size() && view < viewPos) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    ++i;
    ++view;
  }
  return static_cast<int>(i);
}

QTextOption::WrapMode BoxWrapMode(const QString& text) {
  return LongRuns(text).empty() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WrapAnywhere;
}

QSizeF MeasurePx(const QFont& font, platform::StrView text, double wrapPx) {
  Laid laid(font, text, wrapPx);
  // A row is as wide as its advance: where the next text would begin. The
  // natural width also counts the ink that the last glyph lets hang past
  // its advance (the bowl of an "a"), so a caption measured by it pushes
  // the next label of a sentence a pixel or so too far: "Anna ." for "Anna.".
  double width = 0;
  laid.forEachLine(
      [&](const QTextLine& line, const QTextLayout&, qsizetype) { width = std::max(width, line.horizontalAdvance()); });
  if (laid.cut) width = kMostPx;
  return QSizeF(std::min(kMostPx, std::ceil(width - 1e-6)), std::min(kMostPx, laid.rows() * laid.rowHeight));
}

int BoxRowsPx(const QFont& font, int rows) {
  // The box lays each row its line spacing high rounded up to a whole pixel:
  // counted any shorter, its last row pokes out of the box by a pixel or
  // two, and a click on that row scrolls the box to bring it in.
  const QFontMetricsF fm(font);
  const double row = std::ceil(std::max(fm.height(), fm.lineSpacing()) - 1e-6);
  return static_cast<int>(rows * row);
}

void DrawText(QPainter& painter, const QRectF& box, const QFont& font, platform::StrView text,
              platform::ui::Alignment align, bool wrap, const QRectF& shown) {
  if (text.empty()) return;
  // Rows below the box or below what the paint shows are clipped away:
  // they are not laid out, so a label of a very long line paints its top
  // rows at the cost of those rows.
  double stopAt = box.height();
  if (shown.isValid()) stopAt = std::min(stopAt, shown.bottom() - box.top());
  Laid laid(font, text, wrap ? std::max(1.0, box.width()) : 0, std::max(0.0, stopAt));
  painter.save();
  painter.setFont(font);
  painter.setClipRect(box, Qt::IntersectClip);
  laid.forEachLine([&](const QTextLine& line, const QTextLayout&, qsizetype) {
    const double spare = box.width() - line.horizontalAdvance();
    double x = 0;
    if (align == platform::ui::Alignment::Right) x = spare;
    else if (align == platform::ui::Alignment::Center) x = spare / 2;
    line.draw(&painter, QPointF(box.left() + x, box.top()));
  });
  painter.restore();
}

size_t HeldLength(const QFont& font, platform::StrView text, double wrapPx, double heightPx) {
  if (text.size() <= kLongText) return text.size();
  Laid laid(font, text, wrapPx, std::max(1.0, heightPx));
  qsizetype end = 0;
  laid.forEachLine([&](const QTextLine& line, const QTextLayout&, qsizetype start) {
    end = std::max(end, start + line.textStart() + line.textLength());
  });
  const size_t shown = static_cast<size_t>(ModelPos(text, static_cast<int>(end)));
  return std::min(text.size(), 2 * shown + 2 * static_cast<size_t>(kLongRun));
}

int CharAt(const QFont& font, platform::StrView text, double wrapPx, QPointF point) {
  const double rowHeight = std::ceil(QFontMetricsF(font).height() - 1e-6);
  // The rows down to the point's are all it needs.
  Laid laid(font, text, wrapPx, std::max(1.0, std::floor(point.y() / rowHeight) + 1) * rowHeight);
  const int rows = laid.lineCount();
  if (rows == 0) return 0;
  const int wanted = std::clamp(static_cast<int>(std::floor(point.y() / laid.rowHeight)), 0, rows - 1);
  int row = 0, view = 0;
  laid.forEachLine([&](const QTextLine& line, const QTextLayout& layout, qsizetype start) {
    if (row++ != wanted) return;
    int at = line.xToCursor(point.x(), QTextLine::CursorBetweenCharacters);
    // A point past the end of a row that ends in a line break stays on that row.
    const int rowEnd = line.textStart() + line.textLength();
    if (at >= rowEnd && rowEnd > line.textStart() && layout.text().at(rowEnd - 1) == QChar::LineSeparator)
      at = rowEnd - 1;
    view = static_cast<int>(start) + at;
  });
  return ModelPos(text, view);
}

}  // namespace qthost
