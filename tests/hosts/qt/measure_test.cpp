// Text measured by the host is remembered: a size that comes from the store
// must be exactly the one a fresh measurement gives, for every font, wrap
// width and text, and whatever was measured before it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QFontMetricsF>
#include <QImage>

#include "qt/text.h"
#include "support.h"

namespace qthost::test {
namespace {

using platform::Str;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::TextSize;

// What the host's rule gives without any store: a new layout each time.
TextSize Fresh(const QtHost& host, const Font& f, const Str& text, double wrapTwips) {
  const double tpp = host.twipsPerPixel();
  const QSizeF px = MeasurePx(ToQFont(f), text, wrapTwips > 0 ? std::max(1.0, wrapTwips / tpp) : 0);
  return {px.width() * tpp, px.height() * tpp};
}

TEST_F(QtHostTest, RememberedSizesAreExactlyTheFreshOnes) {
  const std::vector<Font> fonts = {
      FontOf(u"Times New Roman", 14.25), FontOf(u"Times New Roman", 14.25, true), FontOf(u"Arial", 9),
      FontOf(u"Arial", 9, false, true, true), FontOf(u"宋体", 12), FontOf(u"宋体", 10.5), FontOf(u"黑体", 15),
      FontOf(u"pron", 11),
  };
  const std::vector<Str> texts = {
      u"", u" ", u"word", u"word ", u"Word.", u"AVATAR", u"office", u"这是第1句的中文。", u"这是第12句的中文。",
      u"mixed 中文 and English", u"a\r\nb", u"line one\rline two\nthree", u"[wɜːd] ʃʒθðŋ",
      u"a long sentence of several words that wraps on a narrow label",
  };
  const std::vector<double> wraps = {0, 300, 1200, 5000};
  // Twice over: the first pass fills the store, the second reads from it.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Font& f : fonts) {
      for (const Str& t : texts) {
        for (double wrap : wraps) {
          const TextSize want = Fresh(host, f, t, wrap);
          const TextSize got = host.MeasureText(f, t, wrap);
          SCOPED_TRACE(QString::fromStdU16String(f.name + u" / " + t).toStdString() + " wrap " + std::to_string(wrap) +
                       " pass " + std::to_string(pass));
          EXPECT_EQ(got.width, want.width);
          EXPECT_EQ(got.height, want.height);
        }
      }
    }
  }
  // Fonts that differ only in one flag or a fraction of a point keep their
  // own sizes in the store.
  const Str t = u"Listen and write 听写";
  const double plain = host.MeasureText(FontOf(u"Arial", 12), t, 0).width;
  EXPECT_NE(plain, host.MeasureText(FontOf(u"Arial", 12, true), t, 0).width);
  EXPECT_NE(plain, host.MeasureText(FontOf(u"Arial", 12.75), t, 0).width);
}

// An AutoSize label whose font and caption change fits each new pair as a
// fresh measurement would, also after the same pair was measured before.
TEST_F(QtHostTest, AnAutoSizeLabelFitsEachFontItIsGiven) {
  auto& label = form().add<Label>(u"Auto");
  label.setAutoSize(true);
  form().Show();
  struct Step {
    const char16_t* caption;
    double size;
    bool bold;
    bool wrap;
  };
  const Step steps[] = {
      {u"Listen", 9, false, false},        {u"Listen", 14.25, false, false}, {u"Listen", 14.25, true, false},
      {u"这是第1句的中文。", 12, false, false}, {u"", 12, false, false},          {u"Listen", 9, false, false},
      {u"words that wrap on a narrow label", 9, false, true}, {u"words that wrap on a narrow label", 15, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(QString::fromStdU16String(s.caption).toStdString() + " at " + std::to_string(s.size));
    label.setWordWrap(s.wrap);
    if (s.wrap) label.setWidth(1500);
    label.setFontSize(s.size);
    label.setFontBold(s.bold);
    label.setCaption(s.caption);
    const TextSize want = Fresh(host, label.font(), label.Caption(), s.wrap ? 1500 : 0);
    EXPECT_EQ(label.Width(), s.wrap ? 1500 : want.width);
    EXPECT_EQ(label.Height(), want.height);
    ASSERT_NE(widget(label), nullptr);
    EXPECT_EQ(widget(label)->size(), QSize(host.px(label.Width()), host.px(label.Height())));
  }
}

// A caption given a label exactly as wide as it measures (as the dictation
// screens' copies of the sentence's labels are) stays on its one row: its
// last letter may hang a pixel past that width ("w", "r", "f"), but it is
// not broken off onto a second row, hidden under the label's foot.
TEST(TextRule, ACaptionAsWideAsItsMeasureStaysOnOneRow) {
  const Font fonts[] = {FontOf(u"Times New Roman", 14.25), FontOf(u"Times New Roman", 10.5, true),
                        FontOf(u"Arial", 9),   FontOf(u"Arial", 14.25),
                        FontOf(u"Arial", 18),  FontOf(u"pron", 9.75, true),
                        FontOf(u"宋体", 10.5)};
  const Str words[] = {u"new", u"why", u"off", u"You", u"neighbour", u"umbrella", u"delicious", u"woollen",
                       u"leaf", u"[ˈneɪbə]", u"n. 邻居", u"two words"};
  for (const Font& f : fonts)
    for (const Str& word : words) {
      const QFont font = ToQFont(f);
      const QSizeF one = MeasurePx(font, word, 0);
      EXPECT_EQ(MeasurePx(font, word, one.width()), one)
          << QString::fromStdU16String(word).toStdString() << " in " << font.family().toStdString() << " "
          << f.size;
    }
}

// A line of a million letters with no space has nowhere to break but
// anywhere: it is measured row after row, each row filled to the width, down
// to the most a window shows, and a label that holds it paints its top rows.
// A row that looks for the end of the word before it breaks it costs the
// rest of the line, and the rows together its square (minutes): the rows of
// the letters cost no more than those of the same letters in words, which
// break where a row ends.
TEST_F(QtHostTest, AMillionLettersWithoutASpaceFillRowAfterRowAndPaint) {
  Str line, words;
  line.reserve(1000000);
  words.reserve(1000000);
  for (int i = 0; i < 1000000; ++i) {
    line += static_cast<char16_t>(u'a' + i % 26);
    words += i % 9 == 8 ? u' ' : static_cast<char16_t>(u'a' + i % 26);
  }
  const QFont font = ToQFont(FontOf(u"Arial", 12));
  const double wrap = 400, widest = QFontMetricsF(font).maxWidth();
  const QSizeF wrapped = MeasurePx(font, line, wrap);
  EXPECT_EQ(wrapped.height(), platform::ui::kMostPixels);
  EXPECT_LE(wrapped.width(), wrap + widest);
  EXPECT_GE(wrapped.width(), wrap - widest);
  const double cost = LeastCost([&] { MeasurePx(font, line, wrap); }, 2);
  const double control = LeastCost([&] { MeasurePx(font, words, wrap); });
  EXPECT_LE(cost, 3 * control) << "letters " << cost << " s, the same letters in words " << control << " s";

  auto& label = form().add<Label>(u"Long");
  label.Move(0, 0, 6000, 3000);
  label.setCaption(line);
  form().Show();
  QWidget* w = widget(label);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
  const QImage shot = w->grab().toImage();
  // Ink on the first row and on the last row the label shows.
  const int rowPx = static_cast<int>(MeasurePx(font, u"X", 0).height());
  auto inked = [&shot](int top, int bottom) {
    for (int y = std::max(0, top); y < std::min(bottom, shot.height()); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (qGray(shot.pixel(x, y)) < 100) return true;
    return false;
  };
  EXPECT_TRUE(inked(0, rowPx));
  EXPECT_TRUE(inked(shot.height() - 2 * rowPx, shot.height()));
}

}  // namespace
}  // namespace qthost::test
