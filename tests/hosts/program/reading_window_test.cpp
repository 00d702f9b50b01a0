// The reading screens on a real X server (ctest runs this suite under
// xvfb-run): the whole text of a long paragraph lesson scrolled halfway,
// and the mini window as a small frameless window above the others; the
// whole text as a freshly started program shows it after the first opening.
// Screenshots are kept for people to look at (build/artifacts/), not compared.
#include <climits>
#include <cmath>
#include <functional>

#include <QApplication>
#include <QScreen>

#include "lesson/book_table.h"
#include "lesson/word_labels.h"
#include "qt/text.h"
#include "qt/widgets.h"
#include "seen_text.h"
#include "window_fixture.h"

namespace programtest {
namespace {

class ReadingWindow : public ProgramWindow {
 protected:
  // The label's widget shows its caption where the model places it, and an
  // AutoSize label fits its caption as a new layout of it would.
  void ExpectShownAsTheModelSays(const platform::ui::Label& l, int& shown) {
    auto* widget = dynamic_cast<qthost::LabelWidget*>(host->widgetOf(l));
    if (widget == nullptr || !widget->isVisible()) return;
    ++shown;
    const std::string what = QString::fromStdU16String(l.Caption()).toStdString();
    EXPECT_EQ(widget->text(), l.Caption()) << what;
    EXPECT_EQ(widget->width(), host->px(l.Left() + l.Width()) - host->px(l.Left())) << what;
    EXPECT_EQ(widget->height(), host->px(l.Top() + l.Height()) - host->px(l.Top())) << what;
    if (!l.AutoSize()) return;
    const double tpp = host->twipsPerPixel();
    const QSizeF fresh = qthost::MeasurePx(qthost::ToQFont(l.font()), l.Caption(), l.WordWrap() ? l.Width() / tpp : 0);
    if (!l.WordWrap()) { EXPECT_EQ(l.Width(), fresh.width() * tpp) << what; }
    EXPECT_EQ(l.Height(), fresh.height() * tpp) << what;
  }
  // Pixels of `part` (the widget's own coordinates) where the screen differs
  // from the widget painted on its own: something else is painted there.
  static int DifferingFromItsOwnPaint(QWidget* widget, QRect part) {
    const QImage own = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    const QImage seen = widget->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    part &= widget->rect();
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x)
        if (seen.pixel(at.x() + x, at.y() + y) != own.pixel(x, y)) ++n;
    return n;
  }
  // The dark strokes of a painted face, cut to their bounding box, as a
  // black and white picture; null when there are none.
  static QImage Glyph(const QImage& face) {
    QRect box;
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x)
        if (qGray(face.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    if (box.isNull()) return {};
    QImage strokes(box.size(), QImage::Format_Mono);
    for (int y = 0; y < box.height(); ++y)
      for (int x = 0; x < box.width(); ++x)
        strokes.setPixel(x, y, qGray(face.pixel(box.left() + x, box.top() + y)) < 128 ? 1 : 0);
    return strokes;
  }
  // Sentence study on the library's first lesson, its first sentence without
  // a note: the note box and the placeholder over its first line.
  void OpenSentenceStudy() {
    Click(w->screens.TabImage[2]);
    Pump(400);
    ASSERT_EQ(w->ModeIndex, 2);
    ASSERT_EQ(w->SenChineseCheck, 1);
    ASSERT_TRUE(w->reading.SenNoteText.Text().empty());
    ASSERT_TRUE(w->reading.NoneNotePicture.Visible());
  }
  // A real click in the note box below its placeholder.
  void ClickIntoTheNoteBox() {
    QWidget* box = host->widgetOf(w->reading.SenNoteText);
    ASSERT_NE(box, nullptr);
    ClickInWindow(box->mapTo(host->widgetOf(w->Form1), QPoint(box->width() / 2, box->height() / 2)));
    Pump(200);
    ASSERT_EQ(QApplication::focusWidget(), box) << "the click did not reach the note box";
  }
};

// A lesson opened in a freshly started program: every word of the whole
// text that is shown has a widget that shows the word's text at the label's
// place and size, and each AutoSize label is exactly as large as a fresh
// measurement of its caption in its font.
TEST_F(ReadingWindow, TheFirstOpenedLessonShowsEachWordAtItsMeasuredSize) {
  ASSERT_NO_FATAL_FAILURE(OpenLongLessonWholeText());
  ASSERT_GT(w->AllWordCount, 100);
  auto& rd = w->reading;
  int shownWords = 0, shownLines = 0;
  for (int i = 1; i <= w->AllWordCount; ++i) ExpectShownAsTheModelSays(rd.AllWordTextLabel[i], shownWords);
  for (int s = 1; s <= w->AllSenCount; ++s) ExpectShownAsTheModelSays(rd.AllChineseLabel[s], shownLines);
  EXPECT_GT(shownWords, 50) << "the whole text shows no words";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

TEST_F(ReadingWindow, TheLongLessonScrolledHalfwayAndTheMiniWindow) {
  ASSERT_NO_FATAL_FAILURE(OpenLongLessonWholeText());
  auto& rd = w->reading;
  const double range = rd.AllWordMainPicture.Height() - rd.AllWordTextPicture.Height();
  ASSERT_GT(range, 0) << "the lesson does not scroll";
  rd.AllWordMainPicture.setTop(-std::round(range / 2));
  rd.SetAllThumb();
  Pump(300);
  KeepScreenshot("whole-text-scrolled.png");

  rd.MiniLabel_MouseDown();
  rd.MiniLabel_MouseUp();
  Pump(600);
  ASSERT_EQ(w->ModeIndex, 12);
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_LT(window->width(), 1200);
  KeepScreenshot("mini-window.png");

  rd.MiniClose();
  Pump(300);
  EXPECT_EQ(w->ModeIndex, 1);
  EXPECT_FALSE(host->widgetOf(w->Form1)->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The whole text's "显示中文句子": the check square is part of the switch, so
// a real click on the square switches the Chinese lines off and on, as a
// click on the caption does.
TEST_F(ReadingWindow, TheWholeTextsChineseSwitchTakesAClickOnItsSquare) {
  Click(w->screens.TabImage[1]);
  Pump(400);
  ASSERT_EQ(w->ModeIndex, 1);
  auto& rd = w->reading;
  QWidget* square = host->widgetOf(rd.AllChineseCheckImage);
  ASSERT_TRUE(square != nullptr && square->isVisible());
  QWidget* window = host->widgetOf(w->Form1);
  const QPoint middle = square->mapTo(window, square->rect().center());
  const bool before = w->AllChineseCheck != 0;
  for (int k = 1; k <= 2; ++k) {
    ClickInWindow(middle);
    Pump(400);
    EXPECT_EQ(w->AllChineseCheck != 0, before != (k == 1)) << "click " << k << " on the square";
  }
  Click(rd.AllChineseCheckLabel);
  Pump(400);
  EXPECT_EQ(w->AllChineseCheck != 0, !before) << "the caption no longer switches";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The library's first paragraph lesson as running paragraphs: where one
// sentence carries on after another in the same line, the screen shows a
// space between the closing mark and the next sentence's first word, as
// wide as one between two words ("lighthouse. For", not "lighthouse.For").
TEST_F(ReadingWindow, TheParagraphLessonPartsItsSentencesOnTheScreen) {
  constexpr int kParagraphCourseRow = 40;
  w->LessonNodeIndex =
      *lesson::LessonToNode(platform::Str(lesson::BuiltInBooks()[kParagraphCourseRow - 1].name), 1);
  w->lessons.TreeView1.Select(static_cast<int>(w->LessonNodeIndex));
  w->lessons.GetNodeLesson();
  w->SavedSenIndex = 1;
  w->lessons.OpenLesson();
  Click(w->screens.TabImage[1]);
  Pump(400);
  ASSERT_EQ(w->ModeIndex, 1);
  auto& rd = w->reading;
  if (w->AllChineseCheck != 0) Click(rd.AllChineseCheckLabel);
  Pump(400);
  ASSERT_EQ(w->AllChineseCheck, 0);
  KeepScreenshot("paragraph-lesson-whole-text.png");
  const QImage screen = host->widgetOf(w->Form1)->screen()->grabWindow(0).toImage();
  // The columns of dark ink of a shown label, on the screen.
  auto ink = [&](const platform::ui::Label& l) {
    QWidget* widget = host->widgetOf(l);
    std::pair<int, int> cols{INT_MAX, -1};
    if (widget == nullptr || !widget->isVisible()) return cols;
    const QRect r(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (qGray(screen.pixel(x, y)) < 100) cols = {std::min(cols.first, x), std::max(cols.second, x)};
    return cols;
  };
  auto gap = [&](int before, int after) {
    return ink(rd.AllWordTextLabel[after]).first - ink(rd.AllWordTextLabel[before]).second;
  };
  // Two words of the first sentence with a space between them.
  int a = 1;
  auto word = [&](int i) { return lesson::BeginsWithLetter(rd.AllWordTextLabel[i].Caption()); };
  while (!(word(a) && rd.AllWordTextLabel[a + 1].Caption() == u" " && word(a + 2))) ++a;
  const int wordGap = gap(a, a + 2);
  ASSERT_GT(wordGap, 1);
  int runOn = 0;
  for (int end = 2; end < w->AllWordCount; ++end) {
    const platform::ui::Label& label = rd.AllWordTextLabel[end];
    if (!label.Caption().starts_with(u"#")) continue;
    const platform::ui::Label& mark = rd.AllWordTextLabel[end - 1];
    const platform::ui::Label& first = rd.AllWordTextLabel[end + 1];
    if (mark.Top() != first.Top() || !first.Visible()) continue;  // the next sentence starts a line
    ++runOn;
    SCOPED_TRACE(platform::ToUtf8(mark.Caption()) + platform::ToUtf8(first.Caption()));
    EXPECT_GE(gap(end - 1, end + 1), wordGap - 1) << "the sentences run together on the screen";
  }
  EXPECT_GT(runOn, 2) << "the sentences do not run on in their lines";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The placeholder lies over the note box's first line. While the box has the
// keyboard (a sentence change made by a timer refills it and shows the
// placeholder again), its blinking caret repaints the box beneath: the
// placeholder stays whole, every character of "[点此添加注释]" in sight.
TEST_F(ReadingWindow, TheNotePlaceholderStaysWholeOverTheBoxWhoseCaretBlinks) {
  ASSERT_NO_FATAL_FAILURE(OpenSentenceStudy());
  ASSERT_NO_FATAL_FAILURE(ClickIntoTheNoteBox());
  auto& rd = w->reading;
  QWidget* box = host->widgetOf(rd.SenNoteText);
  w->CurrentSenIndex = 2;
  w->lessons.ShowSentence();
  ASSERT_TRUE(rd.SenNoteText.Text().empty());
  ASSERT_TRUE(rd.NoneNotePicture.Visible());
  ASSERT_EQ(QApplication::focusWidget(), box);
  QWidget* placeholder = host->widgetOf(rd.NoneNotePicture);
  ASSERT_NE(placeholder, nullptr);
  // Two blinks of the caret, each one a repaint of the box under the
  // placeholder; judged after each.
  for (int blink = 1; blink <= 2; ++blink) {
    Pump(600);
    EXPECT_LE(DifferingFromItsOwnPaint(placeholder, placeholder->rect()), 3)
        << "blink " << blink << ": the box is painted over its placeholder";
  }
  KeepScreenshot("note-placeholder-caret.png");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// A click anywhere in the note box, not only on the placeholder, puts the
// placeholder away: the note typed on the first line is seen.
TEST_F(ReadingWindow, ANoteTypedAfterAClickInsideTheNoteBoxIsSeenOnItsFirstLine) {
  ASSERT_NO_FATAL_FAILURE(OpenSentenceStudy());
  auto& rd = w->reading;
  QWidget* placeholder = host->widgetOf(rd.NoneNotePicture);
  ASSERT_NE(placeholder, nullptr);
  QWidget* box = host->widgetOf(rd.SenNoteText);
  ASSERT_NE(box, nullptr);
  const QRect firstLine(box->mapFromGlobal(placeholder->mapToGlobal(QPoint(0, 0))), placeholder->size());
  ASSERT_NO_FATAL_FAILURE(ClickIntoTheNoteBox());
  QTest::keyClicks(box, QStringLiteral("Hygp note"));
  Pump(300);
  EXPECT_FALSE(rd.NoneNotePicture.Visible());
  EXPECT_EQ(rd.SenNoteText.Text(), u"Hygp note");
  // The box's own paint, but for its caret's column.
  EXPECT_LE(DifferingFromItsOwnPaint(box, firstLine), 2 * firstLine.height())
      << "something lies over the typed note";
  KeepScreenshot("note-typed.png");
  // The library's lesson keeps no note for the suite's other tests.
  rd.SenNoteText.setText(u"");
  rd.StoreNote(rd.SenNoteText);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The notebook panels' close icons are icons of the same kind as the other
// panels' (the timing panel's): each shows the same close picture, painted
// whole and uncovered, and a real click on it closes its panel. Each panel's
// title shows too.
TEST_F(ReadingWindow, TheNotebookPanelsCloseIconsShowTheOtherPanelsClosePicture) {
  w->screens.TabImage_Click(1);
  Pump(400);
  ASSERT_EQ(w->ModeIndex, 1);
  auto& ed = w->timingEditor;
  ed.SetReadSound.RaiseClick();
  Pump(300);
  QWidget* reference = host->widgetOf(ed.SenTimeCloseIcon);
  ASSERT_TRUE(reference != nullptr && reference->isVisible()) << "the timing panel shows no close icon";
  const QImage closeGlyph = Glyph(reference->grab().toImage());
  ASSERT_FALSE(closeGlyph.isNull()) << "the timing panel's close icon is blank";
  ed.SenTimePanel.setVisible(false);
  Pump(200);

  auto& rd = w->reading;
  struct Case {
    const char* what;
    std::function<void()> open;
    const platform::ui::Control& panel;
    const platform::ui::Button& close;
    const platform::ui::Label& title;
    const char* screenshot;
  };
  const Case cases[] = {
      {"the note panel", [&] { rd.SetAnnoShow(); }, rd.NotePanel, rd.NoteCloseIcon, w->screens.L1(113),
       "note-panel.png"},
      {"the notebook import panel", [&] { rd.NotebookImport(); }, rd.NoteImportPanel, rd.NoteImportCloseIcon,
       w->screens.L1(111), "note-import-panel.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    Pump(300);
    ASSERT_TRUE(c.panel.Visible());
    KeepScreenshot(c.screenshot);
    QWidget* window = host->widgetOf(w->Form1);
    ExpectSeenWithText(*host, c.title, c.title, window, host->widgetOf(c.panel)->palette().color(QPalette::Window),
                       "its title", 20);
    QWidget* icon = host->widgetOf(c.close);
    ASSERT_TRUE(icon != nullptr && icon->isVisible()) << "no close icon shown";
    EXPECT_EQ(c.close.Caption(), u"") << "a caption in place of the picture";
    const QImage glyph = Glyph(icon->grab().toImage());
    EXPECT_FALSE(glyph.isNull()) << "its face is blank";
    EXPECT_EQ(glyph, closeGlyph) << "it is not painted with the timing panel's close glyph";
    EXPECT_EQ(DifferingFromItsOwnPaint(icon, icon->rect()), 0) << "something lies over it";
    Click(c.close);
    Pump(200);
    EXPECT_FALSE(c.panel.Visible()) << "a click on it did not close the panel";
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
