// The mini window on a real X server at font levels 0 and 7: every sentence
// of a lesson with long sentences fits, the English line box wrapping with its label
// where the sentence is wider than the screen, nothing of either line cut
// off by the box or the window, and no caret in the line box. Screenshots of
// the widest sentence at both levels are kept (build/artifacts/), not compared.
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>


#include "lesson/book_table.h"
#include "reading/mini_pictures.h"
#include "screen_check.h"
#include "window_fixture.h"

namespace programtest {
namespace {

constexpr int kParagraphCourseRow = 40;

class MiniWindow : public ProgramWindow {
 protected:
  void Enter() {
    w->reading.MiniLabel_MouseDown();
    w->reading.MiniLabel_MouseUp();
    Pump(400);
    ASSERT_EQ(w->ModeIndex, 12);
  }
  void Show(int s) {
    w->CurrentSenIndex = s;
    w->lessons.ShowSentence();
    Pump(80);
  }
  // A shown widget lies wholly inside the window.
  void ExpectInside(QWidget* widget, const char* what) {
    QWidget* window = host->widgetOf(w->Form1);
    const QRect r(widget->mapTo(window, QPoint(0, 0)), widget->size());
    EXPECT_TRUE(window->rect().contains(r)) << what << " reaches out of the window";
  }
  void ExpectWholeSentence(int s) {
    SCOPED_TRACE("sentence " + std::to_string(s));
    auto& rd = w->reading;
    auto* box = qobject_cast<QPlainTextEdit*>(host->widgetOf(rd.Text3));
    ASSERT_NE(box, nullptr) << "the English line is a wrapping box";
    // The wrapped label ends 30 twips past the window (its width is the
    // window's less 150, plus 45, from 135): the box over it may too, its
    // text may not.
    QWidget* window = host->widgetOf(w->Form1);
    const QPoint at = box->mapTo(window, QPoint(0, 0));
    EXPECT_GE(at.x(), 0);
    EXPECT_LE(at.y() + box->height(), window->height()) << "the English line reaches below the window";
    // Every line of the sentence lies inside the box: nothing is cut off.
    QTextLayout* layout = box->document()->firstBlock().layout();
    ASSERT_NE(layout, nullptr);
    for (int k = 0; k < layout->lineCount(); ++k) {
      const QTextLine line = layout->lineAt(k);
      // The row as the box lays it, its leading included: a row that pokes
      // out of the box scrolls it when clicked.
      EXPECT_LE(line.y() + line.height(), box->viewport()->height() + 0.5)
          << "line " << k + 1 << " of the English is cut off at the bottom";
      EXPECT_LE(line.naturalTextWidth(), box->viewport()->width() + 0.5)
          << "line " << k + 1 << " of the English is cut off at the right";
      EXPECT_LE(at.x() + line.naturalTextWidth(), window->width() + 0.5)
          << "line " << k + 1 << " of the English runs past the window";
    }
    EXPECT_EQ(box->cursorWidth(), 0) << "the English line shows a caret";
    auto* zh = qobject_cast<QLabel*>(host->widgetOf(rd.MiniChineseTextLabel));
    if (zh != nullptr && zh->isVisible()) {
      ExpectInside(zh, "the Chinese line");
      const QFontMetrics fm(zh->font());
      const QRect need = fm.boundingRect(QRect(0, 0, zh->width(), 100000), Qt::TextWordWrap, zh->text());
      EXPECT_LE(need.height(), zh->height() + 1) << "the Chinese line is cut off";
      EXPECT_GE(zh->y(), box->mapTo(zh->parentWidget(), QPoint(0, box->height())).y())
          << "the Chinese line lies over the English line";
    }
    EXPECT_LE(host->widgetOf(w->Form1)->width(), host->widgetOf(w->Form1)->screen()->geometry().width());
  }
  // The sentence whose English is the longest.
  int Widest() {
    int best = 1;
    double width = 0;
    for (int s = 1; s <= w->AllSenCount; ++s) {
      w->CurrentSenIndex = s;
      w->lessons.ShowSentence();
      if (w->reading.MiniEnglishProbe.Height() > 0 && w->reading.MiniEnglishTextLabel.Width() > width) {
        width = w->reading.MiniEnglishTextLabel.Width();
        best = s;
      }
    }
    return best;
  }
};

TEST_F(MiniWindow, EverySentenceFitsAtLevelsZeroAndSeven) {
  // The sample library's lighthouse lesson: one sentence of 70 characters.
  w->LessonNodeIndex = *lesson::LessonToNode(platform::Str(lesson::BuiltInBooks()[kParagraphCourseRow - 1].name), 1);
  w->lessons.GetNodeLesson();
  w->SavedSenIndex = 1;
  w->lessons.OpenLesson();
  Pump(300);
  ASSERT_GT(w->AllSenCount, 0);
  Enter();
  // The library's pictures on the title bar and the buttons, the title on it.
  auto& rd = w->reading;
  EXPECT_EQ(rd.MiniModePicture.Picture(), reading::kMiniTitlePicture);
  EXPECT_EQ(rd.MiniMenuIcon.Picture(), reading::kMiniMenuPicture);
  for (const platform::ui::Button* b : {&rd.MiniCloseButton, &rd.MiniMinimizeButton}) {
    EXPECT_FALSE(b->Picture().empty()) << "a button without its picture";
    EXPECT_TRUE(b->Caption().empty());
  }
  const QWidget* title = host->widgetOf(rd.MiniTitleLabel);
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->isVisible());
  EXPECT_GT(title->width(), 0);
  for (int level : {0, 7}) {
    SCOPED_TRACE("level " + std::to_string(level));
    while (w->MiniFontLevel < level) w->menuWindow.Item(u"MiniBigFont").RaiseClick();
    Pump(200);
    ASSERT_EQ(w->MiniFontLevel, level);
    for (int s = 1; s <= w->AllSenCount; ++s) {
      Show(s);
      ExpectWholeSentence(s);
    }
    const int widest = Widest();
    Show(widest);
    ExpectWholeSentence(widest);
    KeepScreenshot("mini-window-level-" + std::to_string(level) + ".png");
  }
  // Sentences two and three times as long as the widest are wider than the
  // screen at level 7: the window keeps to the screen and both the label
  // and the box over it wrap, every row shown whole, the Chinese below the
  // box's last row; with the Chinese hidden the window ends below that row.
  const platform::Str widest = rd.Text3.Text();
  for (int times : {2, 3}) {
    SCOPED_TRACE(std::to_string(times) + " times the widest");
    platform::Str longer = widest;
    for (int k = 1; k < times; ++k) longer += u" " + widest;
    rd.MiniEnglishTextLabel.setWordWrap(false);
    rd.MiniEnglishTextLabel.setCaption(longer);
    rd.MiniEnglishTextLabel.setAutoSize(true);
    rd.Text3.setText(longer);
    rd.SetMiniMode();
    Pump(150);
    EXPECT_GT(rd.MiniEnglishTextLabel.Height(), rd.MiniEnglishProbe.Height() * (times - 0.5));
    ExpectWholeSentence(0);
    auto* box = qobject_cast<QPlainTextEdit*>(host->widgetOf(rd.Text3));
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->document()->firstBlock().layout()->lineCount(), times);
    KeepScreenshot(times == 2 ? "mini-window-level-7-wrapped.png" : "mini-window-level-7-wrapped-3.png");
    w->menuWindow.Item(u"MiniChinese").RaiseClick();
    Pump(150);
    ASSERT_EQ(rd.MiniChinese.Caption(), u"显示中文");
    ExpectWholeSentence(0);
    w->menuWindow.Item(u"MiniChinese").RaiseClick();
    Pump(150);
  }
  w->reading.MiniClose();
  Pump(200);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// A sentence of the library's paragraph lessons shown in the mini window at
// the largest font level.
class MiniWindowLevel7 : public MiniWindow {
 protected:
  void OpenAt(int lessonNumber, int sentence) {
    const platform::Str course(lesson::BuiltInBooks()[kParagraphCourseRow - 1].name);
    w->LessonNodeIndex = *lesson::LessonToNode(course, lessonNumber);
    w->lessons.GetNodeLesson();
    w->SavedSenIndex = sentence;
    w->lessons.OpenLesson();
    Pump(300);
    if (w->ModeIndex != 12) Enter();
    while (w->MiniFontLevel < 7) w->menuWindow.Item(u"MiniBigFont").RaiseClick();
    Pump(200);
    ASSERT_EQ(w->CurrentSenIndex, sentence);
  }
  QPlainTextEdit* Box() { return qobject_cast<QPlainTextEdit*>(host->widgetOf(w->reading.Text3)); }
};

bool IsPanel(QRgb p) { return qRed(p) == 240 && qGreen(p) == 247 && qBlue(p) == 255; }

// After a sentence too wide for the screen, a short one gives the window
// the short one's own width, judged from the screen: along the English
// line the panel ends where the sentence's ink ends and its margin, not a
// screen's width further on, and the sentence stands on one row.
TEST_F(MiniWindowLevel7, AShortSentenceAfterAWideOneTakesItsOwnWidth) {
  // Lesson 3: sentence 3 runs past the screen at this level, sentence 4 is
  // short.
  ASSERT_NO_FATAL_FAILURE(OpenAt(3, 3));
  auto& rd = w->reading;
  ASSERT_TRUE(rd.MiniEnglishTextLabel.WordWrap()) << "sentence 3 is not wider than the screen";
  rd.MiniNext.RaiseClick();
  Pump(400);
  ASSERT_EQ(w->CurrentSenIndex, 4);
  KeepScreenshot("mini-window-wide-then-short.png");
  QWidget* window = host->widgetOf(w->Form1);
  const QImage screen = window->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  QPlainTextEdit* box = Box();
  ASSERT_NE(box, nullptr);
  const QRect line(box->mapToGlobal(QPoint(0, 0)), box->size());
  // The sentence's ink, and the panel's extent along the rows of the line.
  int inkLeft = screen.width(), inkRight = -1, inkTop = screen.height(), inkBottom = -1, panelRight = -1;
  for (int y = line.top(); y <= line.bottom() && y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) {
      const QRgb p = screen.pixel(x, y);
      if (IsPanel(p)) panelRight = std::max(panelRight, x);
      // Dark is ink inside the line box; outside the window it is the desktop.
      if (qGray(p) < 100 && line.contains(x, y)) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
        inkTop = std::min(inkTop, y);
        inkBottom = std::max(inkBottom, y);
      }
    }
  ASSERT_GE(inkRight, 0) << "the English line shows no ink";
  const QFontMetrics fm(box->font());
  EXPECT_NEAR(inkRight - inkLeft, fm.horizontalAdvance(box->toPlainText().trimmed()), fm.height())
      << "the English line does not show its sentence";
  EXPECT_LE(inkBottom - inkTop, fm.height()) << "the short sentence takes more than one row";
  // The window is the sentence's width and 360 twips of margins.
  EXPECT_LE(panelRight - inkRight, host->px(360) + fm.height() / 2)
      << "the window keeps a width of its own past the short sentence (" << panelRight << " px)";
  EXPECT_EQ(w->Form1.Width(), std::max(2990.0, rd.MiniEnglishTextLabel.Width() + 360));
  ExpectWholeSentence(4);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Clicks on a sentence that wraps onto two rows leave both rows in sight:
// the line box is as tall as its rows lie, so no click scrolls it to its
// last row, and the line is the same after leaving and coming back.
TEST_F(MiniWindowLevel7, ClicksOnAWrappedLineLeaveEveryRowInSight) {
  // Lesson 2's last sentence breaks into two rows at this level.
  ASSERT_NO_FATAL_FAILURE(OpenAt(2, 6));
  QPlainTextEdit* box = Box();
  ASSERT_NE(box, nullptr);
  QTextLayout* layout = box->document()->firstBlock().layout();
  ASSERT_EQ(layout->lineCount(), 2) << "the sentence does not wrap";
  QWidget* window = host->widgetOf(w->Form1);
  const QImage before = box->grab().toImage();
  KeepScreenshot("mini-window-wrapped-line.png");
  // Each row where its text ends, and on its first word.
  for (int k = 0; k < layout->lineCount(); ++k) {
    const QTextLine row = layout->lineAt(k);
    for (const int x : {static_cast<int>(row.naturalTextWidth()) - 3, 10}) {
      SCOPED_TRACE("row " + std::to_string(k + 1) + " at " + std::to_string(x));
      const QPoint at = box->viewport()->mapTo(window, QPoint(x, static_cast<int>(row.y() + row.height() / 2)));
      QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
      Pump(150);
      EXPECT_LE(row.y() + row.height(), box->viewport()->height()) << "the row reaches out of the box";
      EXPECT_EQ(box->verticalScrollBar()->value(), 0) << "the click scrolled the line";
      EXPECT_EQ(box->grab().toImage(), before) << "the line shows something else after the click";
    }
  }
  KeepScreenshot("mini-window-wrapped-line-clicked.png");
  w->reading.MiniClose();
  Pump(300);
  Enter();
  Pump(300);
  EXPECT_EQ(box->verticalScrollBar()->value(), 0);
  EXPECT_EQ(box->grab().toImage(), before) << "coming back, the line shows something else";
  ExpectWholeSentence(6);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The rows of `image` in r that hold a pixel near white: the title's
// strokes, white on the title bar; {-1, -1} for none.
std::pair<int, int> WhiteRows(const QImage& image, const QRect& r) {
  std::pair<int, int> rows{-1, -1};
  const QRect in = r & image.rect();
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x)
      if (qGray(image.pixel(x, y)) > 200) {
        if (rows.first < 0) rows.first = y;
        rows.second = y;
        break;
      }
  return rows;
}

// The title "塔维" stands whole on the title bar, its strokes all white on
// the bar's blue: none hangs over the bar's foot onto the light panel,
// where white cannot be seen. The strokes are as high as the two
// characters set alone in the title's font.
TEST_F(MiniWindow, TheTitleShowsWholeOnTheTitleBar) {
  Enter();
  auto& rd = w->reading;
  ASSERT_EQ(rd.MiniTitleLabel.Caption(), u"塔维");
  QWidget* title = host->widgetOf(rd.MiniTitleLabel);
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_TRUE(title != nullptr && title->isVisible());
  const QRect bar(host->widgetOf(rd.MiniModePicture)->mapTo(window, QPoint(0, 0)),
                  QSize(window->width(), reading::kMiniTitleHeight));
  const QRect label(title->mapTo(window, QPoint(0, 0)), title->size());
  EXPECT_TRUE(bar.contains(label)) << "the title's label reaches past the title bar: " << label.y() << "+"
                                   << label.height() << " on a bar of " << bar.height();
  const QImage shot = GrabWindow(*host, w->Form1);
  KeepScreenshot("mini-title.png");
  const auto [top, bottom] = WhiteRows(shot, label & bar);
  ASSERT_GE(top, 0) << "the title shows no white strokes on the bar";
  // The two characters alone, white on black, in the title's font.
  const QFontMetrics fm(title->font());
  QImage alone(fm.horizontalAdvance(QStringLiteral("塔维")) + 2 * fm.height(), 3 * fm.height(), QImage::Format_RGB32);
  alone.fill(Qt::black);
  {
    QPainter p(&alone);
    p.setFont(title->font());
    p.setPen(Qt::white);
    p.drawText(QPointF(fm.height(), fm.height() + fm.ascent()), QStringLiteral("塔维"));
  }
  const auto [aloneTop, aloneBottom] = WhiteRows(alone, alone.rect());
  EXPECT_EQ(bottom - top, aloneBottom - aloneTop) << "the title's strokes are cut";
  EXPECT_LT(bottom, bar.bottom()) << "the title's strokes reach the bar's foot";
  w->reading.MiniClose();
  Pump(200);
}

// The measuring labels of the main window have no widget that shows, on
// any screen: nothing of them shows through beside the course tree.
TEST_F(MiniWindow, NoMeasuringLabelShowsOnAnyScreen) {
  for (int mode = 1; mode <= 11; ++mode) {
    w->screens.TabImage_Click(mode);
    Pump(150);
    for (int i : {53, 55, 57, 59, 60, 67, 75, 76, 152}) {
      const QWidget* probe = host->widgetOf(w->screens.L1(i));
      EXPECT_TRUE(probe == nullptr || !probe->isVisible()) << "Label1(" << i << ") shows on screen " << mode;
    }
  }
}

}  // namespace
}  // namespace programtest
