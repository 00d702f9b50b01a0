// A text far longer than a window shows (a lesson's line of millions of
// letters) costs the host what a window shows of it: a line is measured as
// far as a window reaches, a box of several rows holds the rows it shows,
// and a framed box far wider than its window paints what the window shows.
// Each cost is judged against the same work on a text or a box of an eighth
// of the size, which shows as much.
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/ui/textbox.h"
#include "qt/text.h"
#include "support.h"

namespace qthost::test {
namespace {

using platform::Str;
using platform::ui::PictureBox;
using platform::ui::RichTextBox;
using platform::ui::TextBox;

constexpr double kMostPx = platform::ui::kMostPixels;

// `length` characters of a kind of text: the character at each place.
template <class At>
Str Text(size_t length, At at) {
  Str s;
  s.reserve(length);
  for (size_t i = 0; i < length; ++i) s += at(i);
  return s;
}
Str Letters(size_t length) {
  return Text(length, [](size_t i) { return static_cast<char16_t>(u'a' + i % 26); });
}
Str Words(size_t length) {
  static const Str pattern = u"listen and write the words you hear ";
  return Text(length, [](size_t i) { return pattern[i % pattern.size()]; });
}
Str Chinese(size_t length) {
  return Text(length, [](size_t i) { return static_cast<char16_t>(u'一' + i % 500); });
}

TEST_F(QtHostTest, ALineWiderThanAnyWindowIsMeasuredAsFarAsAWindowShows) {
  const QFont font = ToQFont(FontOf(u"Times New Roman", 14.25));
  const double row = MeasurePx(font, u"X", 0).height();
  struct Kind {
    const char* name;
    Str (*text)(size_t);
  };
  for (const Kind& k : {Kind{"letters", Letters}, Kind{"words", Words}, Kind{"Chinese", Chinese}}) {
    SCOPED_TRACE(k.name);
    const Str line = k.text(2000000), eighth = k.text(250000);
    const QSizeF one = MeasurePx(font, line, 0), two = MeasurePx(font, line + u"\r\nend", 0);
    EXPECT_EQ(one.width(), kMostPx);
    EXPECT_EQ(one.height(), row);
    // A row after it is a row more; the short row is no wider.
    EXPECT_EQ(two.width(), kMostPx);
    EXPECT_EQ(two.height(), 2 * row);
    const double cost = LeastCost([&] { MeasurePx(font, line, 0); });
    const double control = LeastCost([&] { MeasurePx(font, eighth, 0); });
    EXPECT_LE(cost, 3 * control) << "the line " << cost << " s, an eighth of it " << control << " s";
  }
}

// A text long enough to be laid row by row, each row of it short, measures
// as its rows do: as wide as the widest, as tall as all of them, whichever
// break ends its rows. Characters whose bytes hold those of "\r" or "\n"
// ("\u0A0D", "\u0D0A") end no row.
TEST_F(QtHostTest, ALongTextOfShortRowsMeasuresAsItsRowsDo) {
  const QFont font = ToQFont(FontOf(u"Arial", 10.5));
  const int rows = 600;
  for (const Str& brk : {Str(u"\r\n"), Str(u"\n"), Str(u"\r")}) {
    SCOPED_TRACE(brk == u"\r\n" ? "CR LF" : brk == u"\n" ? "LF" : "CR");
    Str text;
    double widest = 0;
    for (int i = 0; i < rows; ++i) {
      const Str row = u"row " + Letters(static_cast<size_t>(i % 17)) + (i % 5 == 0 ? u"\u0A0D\u0D0A" : u"") +
                      u" of a long text";
      widest = std::max(widest, MeasurePx(font, row, 0).width());
      text += row + (i + 1 < rows ? brk : u"");
    }
    ASSERT_GT(text.size(), 8000u);
    const QSizeF size = MeasurePx(font, text, 0);
    EXPECT_EQ(size.width(), widest);
    EXPECT_EQ(size.height(), rows * MeasurePx(font, u"X", 0).height());
  }
}

class HeldTextTest : public QtHostTest {
 protected:
  // A view 3000 twips high over a taller page, as the masking drill's rows
  // scroll; on the page a borderless rich box and a borderless box of
  // several rows with no caret, each far taller than the view.
  HeldTextTest() {
    view.Move(0, 0, 6000, 3000);
    page.Move(0, 0, 6000, 60000);
    for (TextBox* box : {static_cast<TextBox*>(&rich), &plain}) {
      box->setBorderStyle(0);
      box->Move(0, 0, 6000, 60000);
    }
    plain.setMultiLine(true);
    plain.setCaretHidden(true);
    form().Show();
  }
  QTextDocument* document(TextBox& box) {
    QWidget* w = widget(box);
    if (auto* e = qobject_cast<QTextEdit*>(w)) return e->document();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->document();
    return nullptr;
  }
  PictureBox& view = form().add<PictureBox>(u"View");
  PictureBox& page = form().add<PictureBox>(u"Page", &view);
  RichTextBox& rich = form().add<RichTextBox>(u"Rich", &page);
  TextBox& plain = form().add<TextBox>(u"Plain", &page);
};

// The toolkit lays out the whole of a box's text: a box that shows only its
// top rows is given those rows, down to the bottom of the view it lies in,
// and as the page scrolls, the rows that come into sight.
TEST_F(HeldTextTest, ABoxOfSeveralRowsHoldsTheRowsItsViewShows) {
  const Str text = Words(1000000);
  for (TextBox* box : {static_cast<TextBox*>(&rich), &plain}) {
    SCOPED_TRACE(box->Name() == u"Rich" ? "rich" : "plain");
    box->setText(text);
    QTextDocument* doc = document(*box);
    ASSERT_NE(doc, nullptr);
    const int held = doc->characterCount();
    EXPECT_LT(held, 20000);
    EXPECT_EQ(doc->toPlainText(), QString::fromStdU16String(text.substr(0, static_cast<size_t>(held - 1))));
    // A selection past what it holds stands at its end.
    box->setSelStart(900000);
    box->setSelLength(10);
    page.setTop(-30000);
    EXPECT_GT(doc->characterCount(), 3 * held);
    page.setTop(0);

    const Str eighth = Words(125000);
    const double cost = LeastCost([&] {
      box->setText(u"");
      box->setText(text);
    });
    const double control = LeastCost([&] {
      box->setText(u"");
      box->setText(eighth);
    });
    EXPECT_LE(cost, 3 * control) << "the text " << cost << " s, an eighth of it " << control << " s";
  }
}

// A box with a border scrolls: it holds the whole of its text.
TEST_F(HeldTextTest, ABoxThatScrollsHoldsItsWholeText) {
  const Str text = Words(20000);
  rich.setBorderStyle(1);
  rich.setText(text);
  QTextDocument* doc = document(rich);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->characterCount(), static_cast<int>(text.size()) + 1);
}

// A framed box far wider than its window paints its frame over what the
// window shows of it, at the cost of a box that fits the window.
TEST_F(QtHostTest, AFramedBoxWiderThanItsWindowPaintsWhatTheWindowShows) {
  auto& box = form().add<TextBox>(u"Box");
  box.setBorderStyle(1);
  box.setText(u"word");
  const double tpp = host.twipsPerPixel();
  box.Move(300, 300, 6000, 400);
  form().Show();
  QWidget* window = widget(form());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // Each paint after a change of the box's width, which the frame was made for.
  auto paintsAt = [&](double widthPx) {
    int step = 0;
    return LeastCost([&] {
      box.setWidth((widthPx + (++step % 2)) * tpp);
      window->repaint();
    });
  };
  const double control = paintsAt(400);
  const double cost = paintsAt(1000000);
  EXPECT_LE(cost, 3 * control) << "a box a million pixels wide " << cost << " s, one that fits " << control << " s";
  // Its frame shows along the part the window shows.
  const QImage shot = window->grab().toImage();
  const int top = widget(box)->mapTo(window, QPoint(0, 0)).y(), x = shot.width() - 10;
  EXPECT_NE(shot.pixel(x, top), shot.pixel(x, top + 5)) << "no frame line along the box's top";
}

}  // namespace
}  // namespace qthost::test
