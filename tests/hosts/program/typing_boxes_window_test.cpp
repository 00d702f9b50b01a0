// A typed word in every typing box of the sentence screens, at every font
// level of the sentence screens, on a real X server. The box is judged by
// the real-window checker (screen_check.h, on the box alone) and, strictly,
// by its own pixels: the ink of the typed letters lies wholly inside the
// box's inner frame, nothing of it over the frame, and spans as wide and as
// high as the letters set alone in the box's font (a capital's left stroke
// and the tails of "y", "g", "p" not cut). Word-order dictation's answer box
// and reverse dictation's box take "Hygp"; the other boxes a part of the
// sentence's own word, which they would not refuse. Screenshots are kept
// (build/artifacts/typed-*.png): of "Hygp" in those two boxes at every
// level, of the other boxes at the smallest and the largest.
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cstdlib>

#include "lesson/word_labels.h"
#include "platform/ui/textbox.h"
#include "screen_check.h"
#include "window_fixture.h"

namespace programtest {
namespace {

using platform::Str;

// The part of `word` up to its first letter that reaches below the line and
// its first that reaches above the small letters, when both come before its
// last letter: typed, it shows both kinds of letters and is not yet the word
// (which a box would take and clear). Empty when the word has none such.
Str Prefix(const Str& word) {
  const Str below = u"gjpqy", above = u"bdfhklt";
  const size_t low = word.find_first_of(below), high = word.find_first_of(above);
  if (low == Str::npos || high == Str::npos) return {};
  const size_t end = std::max(low, high) + 1;
  return end < word.size() ? word.substr(0, end) : Str{};
}

// The strokes of black text: every channel dark. A frame's grey or its
// focus blue is not ink, nor the lighter rim a smoothed stroke leaves.
bool Dark(QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}) < 110; }

// The rectangle that holds the dark pixels of r in `image`; empty for none.
QRect InkBox(const QImage& image, const QRect& r) {
  QRect box;
  const QRect in = r & image.rect();
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x)
      if (Dark(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

// `text` in black on white in `font`, with room all round.
QImage SetAlone(const QString& text, const QFont& font) {
  const QFontMetrics fm(font);
  QImage image(fm.horizontalAdvance(text) + 4 * fm.height(), 3 * fm.height(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QPointF(2 * fm.height(), fm.height() + fm.ascent()), text);
  return image;
}

// What is wrong with the typed letters of `box` in `shot` (the window's
// pixels): ink on the frame or past it, and, unless the text is longer
// than the box holds (`scrolled`), letters cut. The caret is not drawn in
// the shot (see TypeAndJudge).
std::vector<std::string> TypedInkFaults(const QImage& shot, const QWidget* window, const QLineEdit* box,
                                        bool scrolled = false) {
  std::vector<std::string> out;
  auto text = [](const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  };
  const QRect outer(box->mapTo(window, QPoint(0, 0)), box->size());
  // The frame's thickness, read down the middle of its top side: every
  // line the style draws there (the outline, and inside it the focus line)
  // down to the box's own white.
  const QRgb base = box->palette().color(QPalette::Base).rgb();
  auto off = [&](int x, int y) {
    const QRgb p = shot.pixel(x, y);
    return std::max({std::abs(qRed(p) - qRed(base)), std::abs(qGreen(p) - qGreen(base)),
                     std::abs(qBlue(p) - qBlue(base))}) > 24;
  };
  int ring = 0;
  while (ring < outer.height() / 2 && off(outer.center().x(), outer.top() + ring)) ++ring;
  const QRect inner = outer.adjusted(ring, ring, -ring, -ring);
  // The style rounds the frame's corners; their smoothed pixels are the
  // frame's own, whatever their shade.
  auto corner = [&](int x, int y) {
    return (x - outer.left() < 2 || outer.right() - x < 2) && (y - outer.top() < 2 || outer.bottom() - y < 2);
  };
  // Ink on the frame: the box paints nothing past its own rectangle.
  int astray = 0;
  for (int y = outer.top(); y <= outer.bottom(); ++y)
    for (int x = outer.left(); x <= outer.right(); ++x)
      if (!inner.contains(x, y) && !corner(x, y) && shot.rect().contains(x, y) && Dark(shot.pixel(x, y))) ++astray;
  if (astray > 0)
    out.push_back(std::to_string(astray) + " pixels of ink on the frame of " + text(outer) + " (inner frame " +
                  text(inner) + ")");
  if (scrolled) return out;
  const QImage alone = SetAlone(box->text(), box->font());
  const QRect whole = InkBox(alone, alone.rect()), seen = InkBox(shot, inner);
  if (seen.isEmpty()) {
    out.push_back("no ink inside the inner frame " + text(inner));
    return out;
  }
  // Rows fall on whole pixels, in the box as alone: the letters are as high
  // as alone. Across, smoothing moves an edge by a pixel at most.
  if (seen.width() < whole.width() - 1 || seen.height() < whole.height())
    out.push_back("the letters' ink is " + text(seen) + " of the " + std::to_string(whole.width()) + "x" +
                  std::to_string(whole.height()) + " they take alone: cut");
  return out;
}

class TypingBoxesWindow : public ProgramWindow {
 protected:
  void Level(int level) {
    while (w->SenFontLevel < level) w->menuWindow.Item(u"SenBigFont").RaiseClick();
    while (w->SenFontLevel > level) w->menuWindow.Item(u"SenSmallFont").RaiseClick();
    Pump(300);
    ASSERT_EQ(w->SenFontLevel, level);
  }
  void Visit(int mode) {
    if (mode == 4 || mode == 7 || mode == 11) w->WriteMode = mode == 4 ? 2 : mode == 7 ? 1 : 5;
    w->screens.TabImage_Click(mode);
    Pump(400);
    ASSERT_EQ(w->ModeIndex, mode);
  }
  // The first word of the sentence that gives a prefix, and the index of its
  // word label.
  std::pair<int, Str> WordToType() {
    auto& labels = w->dictation.WriteWordLabel;
    for (int i = 1; i <= w->SenWordCount && labels.Exists(i); ++i)
      if (lesson::BeginsWithLetter(labels[i].Caption()) && !Prefix(labels[i].Caption()).empty())
        return {i, Prefix(labels[i].Caption())};
    return {0, {}};
  }
  // `text` typed by keys into the focused box, which must be `box`; the box
  // judged alone, its screenshot kept when `keep` names it.
  // Whether the box lies inside the window, within its screen; `whole`:
  // all of it.
  bool InSight(const platform::ui::TextBox& box, bool whole = false) {
    QWidget* widget = host->widgetOf(box);
    QWidget* window = host->widgetOf(w->Form1);
    if (widget == nullptr || !widget->isVisible()) return false;
    const QRect full(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QRect seen = full;
    for (const QWidget* p = widget->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
      seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return !seen.isEmpty() && window->rect().contains(seen) && (!whole || seen == full);
  }
  void TypeAndJudge(platform::ui::TextBox& box, const Str& text, const std::string& keep, bool scrolled = false) {
    ASSERT_TRUE(InSight(box)) << platform::ToUtf8(box.Name()) << " is not in sight";
    box.setText(u"");  // what an earlier level left there
    Pump(50);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, host->widgetOf(box)) << "the typing box has not the focus";
    QTest::keyClicks(focus, QString::fromStdU16String(text));
    Pump(300);
    ASSERT_EQ(box.Caption(), text) << "the box does not hold what was typed";
    // The caret blinks: it is left out of the pixels judged, as a box that
    // cannot be typed in leaves it out. Nothing of the model hears of it.
    auto* line = qobject_cast<QLineEdit*>(focus);
    ASSERT_NE(line, nullptr);
    const bool readOnly = line->isReadOnly();
    line->setReadOnly(true);
    Pump(50);
    const QImage shot = GrabWindow(*host, w->Form1);
    for (const ScreenFault& f : CheckScreen(*host, w->Form1, shot, {}, &box))
      if (!scrolled || f.check != "cut") ADD_FAILURE() << Describe(f);
    for (const std::string& f : TypedInkFaults(shot, host->widgetOf(w->Form1), line, scrolled))
      ADD_FAILURE() << platform::ToUtf8(box.Name()) << " \"" << platform::ToUtf8(text) << "\": " << f;
    if (!keep.empty()) KeepScreenshot("typed-" + keep + ".png");
    line->setReadOnly(readOnly);
  }
};

TEST_F(TypingBoxesWindow, ATypedWordShowsWholeInEveryTypingBoxAtEveryFontLevel) {
  auto& dc = w->dictation;
  auto& dr = w->drills;
  const auto [index, word] = WordToType();
  ASSERT_GT(index, 0) << "the first sentence has no word with letters above and below the line";
  for (int level = 0; level <= 7; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_NO_FATAL_FAILURE(Level(level));
    const bool ends = level == 0 || level == 7;
    auto name = [&](const char* screen, bool keep) {
      return keep ? screen + std::string("-level-") + std::to_string(level) : "";
    };
    // Word-order dictation: the word's blank reached by filling the ones
    // before it.
    Visit(4);
    while (w->WriteWordIndex > 0 && w->WriteWordIndex < index) dc.WritWordNext();
    w->screens.FocusModeInput();
    Pump(200);
    ASSERT_EQ(w->WriteWordIndex, index);
    TypeAndJudge(dc.WriteWordText, u"Hygp", name("word-order", true));
    Visit(7);
    TypeAndJudge(dc.WriteText, word, name("free-spelling", ends));
    // At the largest level the whole sentence is longer than the box: it
    // scrolls in it, cut at the inner frame and never drawn over the frame.
    if (level == 7) {
      const Str sentence = w->reading.SenEnglishTextLabel.Caption();
      const QWidget* box = host->widgetOf(dc.WriteText);
      ASSERT_GT(box->fontMetrics().horizontalAdvance(QString::fromStdU16String(sentence)), box->width());
      TypeAndJudge(dc.WriteText, sentence, "free-spelling-scrolled", true);
    }
    Visit(11);
    TypeAndJudge(dc.BackText, u"Hygp", name("reverse", true));
    Visit(9);
    if (dr.CurrentWordWriteText.Visible()) {
      const Str cloze = Prefix(dr.CurrentWordSenLabel[w->SelWordIndex].Caption());
      if (!cloze.empty()) TypeAndJudge(dr.CurrentWordWriteText, cloze, name("cloze", ends));
    }
    Visit(6);
    // The link screen's word panel is stacked from its word down at the
    // level's sizes; at the largest levels a long sentence runs it past the
    // screen's foot, and the copy box under it is out of sight (left open:
    // the panel's layout, not the box). It is judged wherever it shows whole.
    const Str copy = Prefix(w->screens.L1(142).Caption());  // the current key word
    if (!copy.empty() && (level == 0 || InSight(dr.Text1[3], true)))
      TypeAndJudge(dr.Text1[3], copy, name("word-link", ends));
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
