// The hint keys and the arrows on word-order dictation with real key events
// on a real X server (ctest runs this suite under xvfb-run): the popup fills
// row by row, the arrows fill and take back blanks, a held key's repeats
// (with the release X11 sends between them) act as one press with repeats,
// and Enter in free spelling's box adds no line. A screenshot of the popup is
// kept in build/artifacts/hint-popup.png, not compared.
#include <QKeyEvent>

#include "hints/hints.h"
#include "window_fixture.h"
#include "x_pointer.h"

namespace programtest {
namespace {

class HintsWindow : public ProgramWindow {
 protected:
  // The word-order dictation screen in practice, its box focused.
  void OnWordOrder() {
    w->WriteTestMode = 0;
    w->WriteMode = 2;
    w->ModeIndex = 4;
    w->screens.ModeSelect();
    w->lessons.SenFrist();
    w->screens.FocusModeInput();
    Pump(300);
  }
  QWidget* Focused() {
    platform::ui::Control* c = w->Form1.ActiveControl();
    QWidget* widget = c ? host->widgetOf(*c) : nullptr;
    return widget ? widget : host->widgetOf(w->Form1);
  }
  void Key(Qt::Key k) {
    QTest::keyClick(Focused(), k);
    Pump(30);
  }
  // A key held down as X11 reports it: each repeat is a release and a press,
  // both marked as auto-repeated; the real release comes once at the end.
  void Hold(Qt::Key k, int repeats) {
    QWidget* target = Focused();
    QKeyEvent first(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(target, &first);
    for (int n = 0; n < repeats; ++n) {
      QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(target, &up);
      QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(target, &down);
    }
  }
  void Release(Qt::Key k) {
    QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(Focused(), &up);
    Pump(30);
  }
  bool Shown(const platform::ui::Control& c) {
    const QWidget* widget = host->widgetOf(c);
    return widget != nullptr && widget->isVisible();
  }
  // The window as it paints itself (the X server's own copy of the screen
  // may lag behind under Xvfb).
  void KeepScreenshot(const std::string& name) {
    const QImage shot = host->widgetOf(w->Form1)->grab().toImage();
    const std::filesystem::path dir = TAWEI_ARTIFACT_DIR;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(shot.save(QString::fromStdString((dir / name).string()), "PNG"));
  }
};

TEST_F(HintsWindow, FunctionKeysFillThePopupAndArrowsMoveBetweenBlanks) {
  OnWordOrder();
  hints::Hints& h = w->hints;
  const int first = w->WriteWordIndex;
  ASSERT_GE(first, 1);
  Key(Qt::Key_F1);
  EXPECT_TRUE(Shown(h.WordCuePicture));
  EXPECT_TRUE(h.RowGiven(hints::kMeaningRow));
  Key(Qt::Key_F2);
  EXPECT_EQ(h.CueFristLabel.Caption().size(), 1u);
  Key(Qt::Key_F3);
  EXPECT_EQ(h.WordReadLabel.Caption(), u"复读");
  Key(Qt::Key_F4);
  EXPECT_TRUE(h.RowGiven(hints::kPhoneticRow));
  Key(Qt::Key_F5);
  EXPECT_EQ(h.CueWordTextLabel.Caption(), w->words.card.WordEnglishTextLabel.Caption());
  Pump(200);
  // The popup stands over the screen's panel: its middle is its own.
  QWidget* popup = host->widgetOf(h.WordCuePicture);
  ASSERT_NE(popup, nullptr);
  QWidget* window = host->widgetOf(w->Form1);
  QWidget* top = SeenAt(window->mapToGlobal(popup->geometry().center()));
  EXPECT_TRUE(top == popup || popup->isAncestorOf(top));
  KeepScreenshot("hint-popup.png");
  // Every row given: F6 writes the word and goes to the next blank.
  Key(Qt::Key_F6);
  const int second = w->WriteWordIndex;
  EXPECT_GT(second, first);
  EXPECT_FALSE(Shown(h.WordCuePicture));
  Key(Qt::Key_Right);
  EXPECT_GT(w->WriteWordIndex, second);
  Key(Qt::Key_Left);
  EXPECT_EQ(w->WriteWordIndex, second);
  Key(Qt::Key_F6);
  EXPECT_TRUE(Shown(h.WordCuePicture));
  EXPECT_TRUE(h.RowGiven(hints::kMeaningRow));
}

TEST_F(HintsWindow, AHeldRightIsOnePressWithRepeats) {
  OnWordOrder();
  const int words = w->LetterWordCount;
  ASSERT_GE(words, 1);
  // More repeats than blanks: the sentence is finished and stays.
  Hold(Qt::Key_Right, words + 3);
  Pump(50);
  EXPECT_TRUE(w->screens.P7(5).Visible());
  EXPECT_EQ(w->CurrentSenIndex, 1);
  Release(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(w->CurrentSenIndex, 2);
}

TEST_F(HintsWindow, EnterInFreeSpellingsBoxAddsNoLine) {
  w->WriteMode = 1;
  w->ModeIndex = 7;
  w->screens.ModeSelect();
  w->screens.FocusModeInput();
  Pump(300);
  ASSERT_EQ(w->Form1.ActiveControl(), &w->dictation.WriteText);
  QTest::keyClicks(Focused(), QStringLiteral("ab"));
  Key(Qt::Key_Return);
  const platform::Str text = w->dictation.WriteText.Text();
  EXPECT_EQ(text.find(u'\r'), platform::Str::npos);
  EXPECT_EQ(text.find(u'\n'), platform::Str::npos);
  EXPECT_TRUE(w->PenChecked);  // the Enter checked the letters instead
}

}  // namespace
}  // namespace programtest
