#include "qt/text.h"

#include <algorithm>
#include <cmath>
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
  for (QChar c : text) most = std::max(most, -fm.rightBearing(c));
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

// Rows laid out by the one rule; the layout keeps model positions 1:1 with
// ViewText positions (every line break is a single U+2028).
struct Laid {
  QTextLayout layout;
  // Rows are whole pixels high, so that n rows measure n times one row.
  double rowHeight;
  // Rows that start at or below `stopAt` pixels are not laid: a painter
  // that shows the top of the text needs no more.
  Laid(const QFont& font, platform::StrView text, double wrapPx, double stopAt = -1)
      : layout(ViewText(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font),
        rowHeight(std::ceil(QFontMetricsF(font).height() - 1e-6)) {
    QTextOption opt;
    if (wrapPx > 0) {
      opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    } else {
      opt.setWrapMode(QTextOption::NoWrap);
      opt.setFlags(QTextOption::IncludeTrailingSpaces);
    }
    layout.setTextOption(opt);
    layout.setCacheEnabled(true);
    // A row is as wide as its advance, but the toolkit counts the ink that
    // the row's last glyph lets hang past it ("w", "y") when it decides
    // whether the row fits. Without room for that ink, a word in a label
    // made exactly its advance wide breaks inside itself and its last
    // letters fall to a row below the label: "ne" for "new".
    const double width = wrapPx > 0 ? wrapPx + Overhang(font, layout.text()) : 1e7;
    // A row that starts inside a word too wide for it breaks that word
    // anywhere; but before it does, the toolkit looks for the word's end,
    // row after row, so a long run of letters with no space costs the
    // square of its length (a million letters: minutes). Those rows are
    // laid breaking anywhere from the start, which ends them where the
    // toolkit would, having looked no further than the row.
    const auto runs = wrapPx > 0 ? LongRuns(layout.text()) : decltype(LongRuns(QString())){};
    size_t run = 0;
    bool anywhere = false;
    qsizetype next = 0;  // where the next row starts
    layout.beginLayout();
    double y = 0;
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
  }
  int rows() const { return std::max(1, layout.lineCount()); }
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
  for (int i = 0; i < laid.layout.lineCount(); ++i)
    width = std::max(width, laid.layout.lineAt(i).horizontalAdvance());
  return QSizeF(std::ceil(width - 1e-6), laid.rows() * laid.rowHeight);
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
  for (int i = 0; i < laid.layout.lineCount(); ++i) {
    QTextLine line = laid.layout.lineAt(i);
    const double spare = box.width() - line.horizontalAdvance();
    double x = 0;
    if (align == platform::ui::Alignment::Right) x = spare;
    else if (align == platform::ui::Alignment::Center) x = spare / 2;
    line.draw(&painter, QPointF(box.left() + x, box.top()));
  }
  painter.restore();
}

int CharAt(const QFont& font, platform::StrView text, double wrapPx, QPointF point) {
  Laid laid(font, text, wrapPx);
  if (laid.layout.lineCount() == 0) return 0;
  int row = static_cast<int>(std::floor(point.y() / laid.rowHeight));
  row = std::clamp(row, 0, laid.layout.lineCount() - 1);
  QTextLine line = laid.layout.lineAt(row);
  int view = line.xToCursor(point.x(), QTextLine::CursorBetweenCharacters);
  // A point past the end of a row that ends in a line break stays on that row.
  const int rowEnd = line.textStart() + line.textLength();
  if (view >= rowEnd && rowEnd > line.textStart() && row + 1 < laid.layout.lineCount() &&
      laid.layout.text().at(rowEnd - 1) == QChar::LineSeparator)
    view = rowEnd - 1;
  return ModelPos(text, view);
}

}  // namespace qthost
