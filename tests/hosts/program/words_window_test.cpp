// The word windows on a real X server (ctest runs this suite under xvfb-run
// with the xcb platform), on the sample library: the word card over the
// sentence-study screen, the phonetic chart, the mini window's word tooltip,
// and the whole text's key-word list with its icons, its study modes and its
// menu; the card's more button; the key words' colour picker in Chinese.
// The chart's symbols pressed where the learner sees them. Screenshots are
// kept for people to look at (build/artifacts/word-card.png,
// phonetic-chart.png, phonetic-chart-press-7/37/48.png, word-tip.png,
// word-list-icons.png, word-list-mode-1..3.png, word-card-more.png,
// word-list-menu.png, word-list-to-link.png, colour-picker.png), not
// compared.
#include <QColorDialog>
#include <QCursor>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

#include "modal_steps.h"
#include "platform/media/media_player.h"
#include "platform/runtime/strings.h"
#include "qt/text.h"
#include "words/phonetic_chart.h"
#include "screen_check.h"
#include "screen_pixels.h"
#include "seen_text.h"
#include "window_fixture.h"
#include "x_pointer.h"

namespace programtest {
namespace {

class WordsWindow : public ProgramWindow {
 protected:
  void SetUp() override {
    ProgramWindow::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(w->ModeIndex, 2) << "the sample library opens the sentence-study screen";
  }
  // The first word of the current sentence with a phonetic in the dictionary,
  // clicked: looked up, read and shown on the card.
  void ClickAWord() {
    LookUpAWordWithAPhonetic();
    w->repeat.ReadWord();
  }
  // The long lesson's whole text, scrolled to the top of its key-word list.
  void ShowWordList() {
    ASSERT_NO_FATAL_FAILURE(OpenLongLessonWholeText());
    auto& wd = w->words;
    ASSERT_GT(wd.WordRowCount, 1) << "the lesson has no key words";
    ASSERT_TRUE(wd.WordListPicture.Visible());
    auto& rd = w->reading;
    rd.AllWordMainPicture.setTop(
        std::max(-wd.WordListPicture.Top(), rd.AllWordTextPicture.Height() - rd.AllWordMainPicture.Height()));
    rd.SetAllThumb();
    Pump(300);
  }
  // The control's text label is seen whole, uncovered and painted on the
  // card's white.
  void Seen(const platform::ui::Control& box, const platform::ui::Control& text) {
    ExpectSeenWithText(*host, box, text, host->widgetOf(w->Form1), QColor(255, 255, 255), platform::ToUtf8(text.Name()));
  }
  // The rectangle (window coordinates) lies whole in the text's view.
  bool InView(const QRect& r) {
    QWidget* view = host->widgetOf(w->reading.AllWordTextPicture);
    return view != nullptr && SeenRect(view, host->widgetOf(w->Form1)).contains(r);
  }
};

TEST_F(WordsWindow, TheCardTheChartAndTheTooltipComeUpOnTheScreen) {
  ClickAWord();
  Pump(500);
  QWidget* card = host->widgetOf(w->words.card.WordPicture);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());
  EXPECT_FALSE(w->words.card.WordPronTextLabel.Caption().empty());
  // The phonetic is drawn by the font standing for "pron", which has the
  // IPA letters.
  const QFont pron = qthost::ToQFont(w->words.card.WordPronTextLabel.font());
  EXPECT_EQ(QFontInfo(pron).family(), QStringLiteral("DejaVu Sans"));
  KeepScreenshot("word-card.png");

  // The card's phonetic opens the chart, a window of its own over the main one.
  w->words.card.WordPronTextLabel.RaiseClick();
  Pump(500);
  QWidget* chart = host->widgetOf(w->words.Form19);
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_TRUE(chart->isWindow());
  EXPECT_EQ(chart->windowTitle(), QStringLiteral("音标"));
  // Cell 1 lies over the symbol p of the picture (187, 67 pixels).
  QWidget* cell = host->widgetOf(w->words.Form19.Image1[1]);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->geometry().topLeft(), QPoint(187, 67));
  KeepScreenshot("phonetic-chart.png");
  // A symbol's sound replaces the word's on the word player.
  w->words.Form19.Image1_Click(29);
  EXPECT_EQ(w->words.Form19.ChosenSound, u"\\SETTING\\Sound\\pron\\i-sound2.mp3");

  // The tooltip at the pointer, topmost.
  QCursor::setPos(300, 300);
  w->words.Form3.FillAndShow();
  Pump(500);
  QWidget* tip = host->widgetOf(w->words.Form3);
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->isVisible());
  EXPECT_TRUE(tip->windowFlags() & Qt::WindowStaysOnTopHint);
  KeepScreenshot("word-tip.png");

  // Leaving the program closes every word window.
  w->startup.ExitCommand_Click();
  Pump(200);
  EXPECT_FALSE(w->words.Form19.Loaded());
  EXPECT_FALSE(chart->isVisible());
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Pixels of the window's screenshot along the border of `r` (window
// coordinates) that are the press frame's grey.
int FrameGreyOnBorder(const QImage& shot, const QRect& r) {
  int grey = 0;
  auto look = [&](int x, int y) {
    const QColor c = shot.pixelColor(x, y);
    if (std::abs(c.red() - 128) + std::abs(c.green() - 128) + std::abs(c.blue() - 128) <= 24) ++grey;
  };
  for (int x = r.left() + 4; x <= r.right() - 4; ++x) {
    look(x, r.top());
    look(x, r.bottom());
  }
  for (int y = r.top() + 4; y <= r.bottom() - 4; ++y) {
    look(r.left(), y);
    look(r.right(), y);
  }
  return grey;
}

// The chart's symbols pressed where the learner sees them, through the
// chart's window: the press frame shows round the symbol while the button is
// held, over the picture, and the release asks the word player for the
// symbol's sound. Screenshots: build/artifacts/phonetic-chart-press-<cell>.png.
TEST_F(WordsWindow, AClickOnAChartSymbolShowsThePressFrameAndPlaysItsSound) {
  auto& chart = w->words.Form19;
  chart.ShowChart();
  Pump(500);
  QWidget* window = host->widgetOf(chart);
  ASSERT_TRUE(window != nullptr && window->isVisible() && window->windowHandle() != nullptr);
  struct Cell {
    int index;
    const char16_t* file;
  };
  for (const Cell cell : {Cell{7, u"ss.mp3"}, Cell{37, u"e-sound.mp3"}, Cell{48, u"uer.mp3"}}) {
    SCOPED_TRACE("cell " + std::to_string(cell.index));
    QWidget* symbol = host->widgetOf(chart.Image1[cell.index]);
    ASSERT_NE(symbol, nullptr);
    const QRect place(symbol->mapTo(window, QPoint(0, 0)), symbol->size());
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, place.center());
    Pump(200);
    KeepScreenshot("phonetic-chart-press-" + std::to_string(cell.index) + ".png");
    QWidget* frame = host->widgetOf(chart.Shape1);
    ASSERT_TRUE(frame != nullptr && frame->isVisible()) << "no press frame";
    const QRect framed(frame->mapTo(window, QPoint(0, 0)), frame->size());
    EXPECT_EQ(framed.topLeft(), place.topLeft()) << "the frame is not on the pressed symbol";
    // Two pixels of grey all round the symbol, not the picture's own colours.
    const QImage shot = WindowShot(window);
    const int border = 2 * (framed.width() + framed.height() - 16);
    EXPECT_GE(FrameGreyOnBorder(shot, framed), border * 3 / 4) << "the press frame is not seen";
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, place.center());
    Pump(200);
    EXPECT_FALSE(frame->isVisible()) << "the frame stays after the release";
    const platform::Str sound = platform::Str(words::kChartSoundFolder) + cell.file;
    EXPECT_EQ(chart.ChosenSound, sound);
    ASSERT_NE(w->engine.WordPlayer(), nullptr);
    EXPECT_EQ(w->engine.WordPlayer()->URL(), sound) << "the word player was not given the symbol's sound";
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// A word whose written form is not its head word ("moved") shows the note
// of its form on the card's last line, "（动词过去式：moved）": the line and
// everything else on the card show whole, none cut by its box or the card.
TEST_F(WordsWindow, TheCardsLastLineTheWordFormNoteShowsWhole) {
  auto& rd = w->reading;
  int moved = 0;
  for (int s = 1; s <= w->AllSenCount && moved == 0; ++s) {
    w->CurrentSenIndex = s;
    w->lessons.ShowSentence();
    for (int i = 1; i <= w->SenWordCount; ++i)
      if (rd.SenWordLabel[i].Caption() == u"moved") moved = i;
  }
  ASSERT_GT(moved, 0) << "the first lesson has no \"moved\"";
  w->SenWordIndex = w->UserWordIndex = w->SelWordIndex = moved;
  w->lessons.GetSenWord();
  auto& card = w->words.card;
  card.LookChinese();
  Pump(500);
  ASSERT_TRUE(card.WordHelpLink.Visible()) << "the card shows no note of the word's form";
  EXPECT_EQ(card.WordFormNoteLabel.Caption(), u"（动词过去式：moved）");
  const QImage shot = GrabWindow(*host, w->Form1);
  for (const ScreenFault& f : CheckScreen(*host, w->Form1, shot, {}, &card.WordPicture)) ADD_FAILURE() << Describe(f);
  Seen(card.WordHelpLink, card.WordFormNoteLabel);
  KeepScreenshot("word-card-form-note.png");
}

// A phrase's card lists its parts, each with a speaker beside it: every
// part's word is seen on the card, and every speaker inside the card shows
// the speaker's picture, whole and uncovered, on the card's own face.
TEST_F(WordsWindow, APhraseCardShowsEachPartWithItsSpeaker) {
  w->SenWordText = u"good morning";
  auto& card = w->words.card;
  card.LookChinese();
  Pump(500);
  ASSERT_EQ(card.WordEnglishTextLabel.Caption(), u"good morning") << "the library's dictionary lacks the phrase";
  QWidget* window = host->widgetOf(w->Form1);
  QWidget* face = host->widgetOf(card.WordPicture);
  ASSERT_TRUE(window != nullptr && face != nullptr && face->isVisible());
  KeepScreenshot("word-card-phrase.png");

  const QImage shot = WindowShot(window);
  const QColor ground = face->palette().color(QPalette::Window);
  const QRect cardSeen = SeenRect(face, window);
  for (int k = 1; k <= 2; ++k)
    ExpectSeenWithText(*host, *card.PhraseWord[k], *card.PhraseWord[k], window, ground,
                       "part " + std::to_string(k));
  int inCard = 0;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("speaker " + std::to_string(k));
    QWidget* speaker = host->widgetOf(*card.PhraseSpeaker[k]);
    if (speaker == nullptr || !speaker->isVisible()) continue;
    const QRect whole(speaker->mapTo(window, QPoint(0, 0)), speaker->size());
    if (!cardSeen.contains(whole)) continue;  // below a two-part card's foot
    ++inCard;
    const QImage picture(QString::fromStdString(platform::sys::ResolvePath(card.PhraseSpeaker[k]->Picture())));
    ASSERT_FALSE(picture.isNull()) << "it has no picture";
    const QRect drawn = whole & QRect(whole.topLeft(), picture.size());
    EXPECT_EQ(SeenAt(window->mapToGlobal(drawn.center())), speaker) << "something lies over it";
    EXPECT_GE(InkIn(shot, drawn, ground), drawn.width() * drawn.height() / 10) << "its picture is not painted";
    const QColor corner = shot.pixelColor(drawn.topLeft());
    EXPECT_LE(std::abs(corner.red() - ground.red()) + std::abs(corner.green() - ground.green()) +
                  std::abs(corner.blue() - ground.blue()),
              12)
        << "its ground " << corner.name().toStdString() << " is not the card's " << ground.name().toStdString();
  }
  EXPECT_GE(inCard, 2) << "a two-part phrase shows fewer than two speakers";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The rows of r with ink in them, as the span [first, last]; {-1, -1} when
// none has any.
std::pair<int, int> InkedRows(const QImage& shot, const QRect& r) {
  std::pair<int, int> span{-1, -1};
  for (int y = r.top(); y <= r.bottom(); ++y)
    if (pixels::Ink(shot, QRect(r.left(), y, r.width(), 1)) > 0) {
      if (span.first < 0) span.first = y;
      span.second = y;
    }
  return span;
}

// The phonetic on the card stands between its brackets, not above them,
// whatever font draws the phonetic letters: its ink lies within theirs, give
// or take a pixel for the two faces' different ascenders.
TEST_F(WordsWindow, TheCardsPhoneticStandsBetweenItsBrackets) {
  ClickAWord();
  Pump(500);
  auto& card = w->words.card;
  ASSERT_FALSE(card.WordPronTextLabel.Caption().empty());
  QWidget* open = host->widgetOf(card.PronOpenLabel);
  QWidget* pron = host->widgetOf(card.WordPronTextLabel);
  QWidget* close = host->widgetOf(card.PronCloseLabel);
  ASSERT_TRUE(open && pron && close);
  KeepScreenshot("word-card-phonetic.png");
  const QImage shot = host->widgetOf(w->Form1)->screen()->grabWindow(0).toImage();
  const auto [pronTop, pronBottom] = InkedRows(shot, pixels::OnScreen(*pron));
  ASSERT_GE(pronTop, 0) << "the phonetic shows no ink";
  for (QWidget* bracket : {open, close}) {
    const auto [top, bottom] = InkedRows(shot, pixels::OnScreen(*bracket));
    ASSERT_GE(top, 0) << "a bracket shows no ink";
    EXPECT_GE(pronTop, top - 1) << "the phonetic reaches above its bracket";
    EXPECT_LE(pronBottom, bottom + 1) << "the phonetic reaches below its bracket";
  }
}

// The whole text's key-word list scrolled into view: every row in sight
// shows its speaker and its settings icon, each a picture of its own (not the
// list's bare white), whole inside the list and under nothing else; a real
// click on a row's settings icon makes that row's sentence current and pops
// up the list's menu.
TEST_F(WordsWindow, EachKeyWordRowShowsItsSpeakerAndSettingsIcon) {
  ASSERT_NO_FATAL_FAILURE(ShowWordList());
  auto& wd = w->words;
  KeepScreenshot("word-list-icons.png");
  QWidget* window = host->widgetOf(w->Form1);
  QWidget* list = host->widgetOf(wd.WordListPicture);
  ASSERT_NE(list, nullptr);
  const QImage shot = WindowShot(window);
  const QRect listSeen = SeenRect(list, window);
  int rows = 0;
  for (int i = 1; i <= wd.WordRowCount; ++i) {
    for (auto* icons : {&wd.WordReadImage, &wd.WordAddImage}) {
      const platform::ui::Control& icon = (*icons)[i];
      SCOPED_TRACE((icons == &wd.WordAddImage ? "settings icon " : "speaker ") + std::to_string(i));
      QWidget* widget = host->widgetOf(icon);
      ASSERT_NE(widget, nullptr);
      ASSERT_TRUE(widget->isVisible());
      const QRect whole(widget->mapTo(window, QPoint(0, 0)), widget->size());
      if (!InView(whole)) continue;  // scrolled out of the view
      ++rows;
      EXPECT_EQ(SeenRect(widget, window), whole) << "cut off";
      EXPECT_TRUE(listSeen.contains(whole)) << "not inside the list";
      const QRect inner = whole.adjusted(2, 2, -2, -2);
      for (const QPoint p : {inner.center(), inner.topLeft(), inner.bottomRight()})
        EXPECT_EQ(SeenAt(window->mapToGlobal(p)), widget) << "covered at " << p.x() << "," << p.y();
      EXPECT_GE(InkIn(shot, whole, Qt::white), whole.width() * whole.height() / 8) << "its picture is not painted";
    }
  }
  EXPECT_GE(rows, 4) << "too few icons in sight";

  // The third row's settings icon clicked as a learner clicks it.
  const int row = std::min(3, wd.WordRowCount);
  bool popped = false;
  QTimer::singleShot(300, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      popped = !menu->actions().isEmpty();
      menu->close();
    }
  });
  w->SenWordText.clear();
  Click(wd.WordAddImage[row]);
  EXPECT_TRUE(popped) << "the list's menu did not pop up";
  EXPECT_EQ(wd.WordListRow, row);
  // The row's word, found in its sentence, is the lesson's current word.
  EXPECT_FALSE(w->SenWordText.empty());
  EXPECT_EQ(w->screens.L1(142).Caption(), w->SenWordText);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The list's study modes cover a column by painting its text in the list's
// white: in each mode every covered cell in sight is the list's plain white,
// so that nothing of the word, its phonetic or its meaning can be read.
TEST_F(WordsWindow, TheWordListsCoveredCellsCannotBeRead) {
  ASSERT_NO_FATAL_FAILURE(ShowWordList());
  auto& wd = w->words;
  QWidget* window = host->widgetOf(w->Form1);
  for (int mode = 1; mode <= 3; ++mode) {
    wd.WordPoint_Click(mode);
    Pump(300);
    const QImage shot = WindowShot(window);
    KeepScreenshot("word-list-mode-" + std::to_string(mode) + ".png");
    int covered = 0;
    for (int i = 1; i <= wd.WordRowCount; ++i)
      for (auto* cells : {&wd.WordEnglishLabel, &wd.WordPronLabel, &wd.WordChineseLabel}) {
        const platform::ui::Label& cell = (*cells)[i];
        if (cell.ForeColor() != platform::ui::RGB(255, 255, 255)) continue;
        QWidget* widget = host->widgetOf(cell);
        ASSERT_NE(widget, nullptr);
        const QRect seen(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (!widget->isVisible() || !InView(seen)) continue;
        ++covered;
        EXPECT_EQ(pixels::Differing(shot, seen, qRgb(255, 255, 255)), 0)
            << "mode " << mode << ", row " << i << ": a covered cell can be told from the list";
      }
    EXPECT_GE(covered, 4) << "mode " << mode << ": too few covered cells in sight";
    // "重置", which covers them all again, stands over the "设置" header.
    ExpectSeenWithText(*host, wd.WordListResetButton, w->screens.L1(166), window, QColor(245, 245, 245),
                       "the reset box", 10);
  }
}

// The card's more button shows its picture, whole, on the card and under
// nothing; a click on it, where the learner sees it, opens the word menu.
TEST_F(WordsWindow, TheCardsMoreButtonShowsItsPictureAndOpensTheWordMenu) {
  ClickAWord();
  Pump(500);
  auto& card = w->words.card;
  QWidget* window = host->widgetOf(w->Form1);
  QWidget* more = host->widgetOf(card.WordMoreImage);
  QWidget* face = host->widgetOf(card.WordPicture);
  ASSERT_TRUE(more != nullptr && face != nullptr);
  ASSERT_TRUE(more->isVisible()) << "the more button is not shown";
  KeepScreenshot("word-card-more.png");
  const QRect whole(more->mapTo(window, QPoint(0, 0)), more->size());
  EXPECT_EQ(SeenRect(more, window), whole) << "cut off";
  const QRect inner = whole.adjusted(2, 2, -2, -2);
  for (const QPoint p : {inner.center(), inner.topLeft(), inner.bottomRight()}) {
    QWidget* top = SeenAt(window->mapToGlobal(p));
    const platform::ui::Control* over = top != nullptr ? host->controlOf(top) : nullptr;
    EXPECT_EQ(top, more) << "covered at " << p.x() << "," << p.y() << " by "
                         << (over != nullptr ? platform::ToUtf8(over->Name()) + "(" + std::to_string(over->Index()) + ")"
                                             : std::string("another widget"));
  }
  const QColor cardFace = face->palette().color(QPalette::Window);
  EXPECT_GE(InkIn(WindowShot(window), whole, cardFace), whole.width() * whole.height() / 4)
      << "its picture is not painted";

  bool wordMenu = false;
  WhenShown(OpenMenu, [&](QWidget& menu) {
    wordMenu = MenuItem(static_cast<QMenu&>(menu), QStringLiteral("复读单词")) != nullptr;
    menu.close();
  });
  ClickInWindow(whole.center());
  Pump(300);
  EXPECT_TRUE(wordMenu) << "the word menu did not pop up";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// "切换至词句联动" in a row's menu (a right press on the row's word) brings
// the word-sentence link screen up on the row's word, its tab marked.
TEST_F(WordsWindow, TheListsMenuSwitchesToTheWordSentenceLinkOnTheRowsWord) {
  ASSERT_NO_FATAL_FAILURE(ShowWordList());
  auto& wd = w->words;
  const int row = std::min(2, wd.WordRowCount);
  QWidget* window = host->widgetOf(w->Form1);
  QWidget* cell = host->widgetOf(wd.EnglishClickLabel[row]);
  ASSERT_NE(cell, nullptr);
  const QRect cellSeen(cell->mapTo(window, QPoint(0, 0)), cell->size());
  ASSERT_TRUE(InView(cellSeen)) << "the row is not in sight";
  const platform::Str word = wd.WordEnglishLabel[row].Caption();
  auto picked = PickInNextMenu(QStringLiteral("切换至词句联动"), [&](QMenu&) { KeepScreenshot("word-list-menu.png"); });
  QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, cellSeen.center());
  QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, cellSeen.center());
  Pump(800);
  EXPECT_TRUE(*picked) << "the list's menu did not pop up";
  ASSERT_EQ(w->ModeIndex, 6) << "the screen did not switch";
  KeepScreenshot("word-list-to-link.png");

  // On the screen: the link screen's panel instead of the whole text's,
  // its current word painted, whole and uncovered, and the tab marked.
  QWidget* linkPanel = host->widgetOf(*w->screens.Panel(6));
  ASSERT_TRUE(linkPanel != nullptr && linkPanel->isVisible()) << "the link screen is not shown";
  QWidget* wholeText = host->widgetOf(*w->screens.Panel(1));
  EXPECT_TRUE(wholeText == nullptr || !wholeText->isVisible()) << "the whole text is still shown";
  const auto& current = w->drills.RecordCurrentWordLabel;
  EXPECT_EQ(platform::rt::LCase(current.Caption()), platform::rt::LCase(word));
  ExpectSeenWithText(*host, current, current, window, linkPanel->palette().color(QPalette::Window),
                     "the link screen's word", 20);
  QWidget* marker = host->widgetOf(w->screens.ActiveTabImage());
  QWidget* tab = host->widgetOf(w->screens.TabImage[6]);
  ASSERT_TRUE(marker != nullptr && tab != nullptr);
  EXPECT_TRUE(marker->isVisible());
  EXPECT_EQ(marker->mapTo(window, QPoint(0, 0)).x(), tab->mapTo(window, QPoint(0, 0)).x())
      << "the marker is not on the link screen's tab";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The key words' colour picker, from the whole text's settings menu, shows
// the toolkit's dialog in Chinese: its buttons and captions on the screen.
TEST_F(WordsWindow, TheKeyWordColourPickerSpeaksChinese) {
  ASSERT_NO_FATAL_FAILURE(OpenLongLessonWholeText());
  auto picked = PickInNextMenu(QStringLiteral("设置重点词颜色"));
  QStringList buttons, captions;
  auto seen = WhenShown(
      [] { return qobject_cast<QColorDialog*>(QApplication::activeModalWidget()); },
      [&](QWidget& dialog) {
        // Painted: every button with a text shows it.
        const auto drawn = [&](const QImage& s) {
          for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->isVisible() && !b->text().isEmpty() && pixels::Ink(s, pixels::OnScreen(*b)) <= 20) return false;
          return true;
        };
        const QImage shot = pixels::ScreenOnceDrawn(dialog, drawn);
        KeepScreenshot("colour-picker.png");
        QPushButton* cancel = nullptr;
        for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
          if (!b->isVisible() || b->text().isEmpty()) continue;
          buttons << b->text();
          // Each button's text is painted: dark strokes on its face.
          EXPECT_GT(pixels::Ink(shot, pixels::OnScreen(*b)), 20) << b->text().toStdString() << ": no text is drawn";
          if (b->text() == QStringLiteral("取消")) cancel = b;
        }
        for (const QLabel* l : dialog.findChildren<QLabel*>())
          if (l->isVisible()) captions << l->text();
        if (cancel != nullptr)
          QTest::mouseClick(cancel, Qt::LeftButton);
        else
          static_cast<QDialog&>(dialog).reject();
      },
      8000);
  Click(w->screens.Image10[4]);
  Pump(300);
  EXPECT_TRUE(*picked) << "the whole text's settings menu did not pop up";
  ASSERT_TRUE(*seen) << "no colour picker came up";
  EXPECT_TRUE(buttons.contains(QStringLiteral("确定"))) << buttons.join(u'|').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("取消"))) << buttons.join(u'|').toStdString();
  EXPECT_FALSE(buttons.contains(QStringLiteral("OK")) || buttons.contains(QStringLiteral("Cancel")));
  EXPECT_TRUE(captions.contains(QStringLiteral("基本颜色(&B)"))) << captions.join(u'|').toStdString();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the picker did not close";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
