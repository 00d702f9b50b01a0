// The learner's input comes back as the model's events, in the order the sim
// host raises them too.
#include <QAbstractSlider>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QStyleHints>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <functional>

#include "platform/ui/textbox.h"
#include "platform/ui/treeview.h"
#include "qt/input.h"
#include "qt/widgets.h"
#include "support.h"

namespace qthost::test {
namespace {

using namespace platform::ui;

std::string Num(double v) { return std::to_string(static_cast<long>(std::lround(v))); }

class InputTest : public QtHostTest {
 protected:
  // Records the mouse events of a control as "Down 1 0 x y", "Click", ...
  void record(Control& c) {
    c.on().MouseDown = [this](int, int b, int s, double x, double y) {
      log.push_back("Down " + std::to_string(b) + " " + std::to_string(s) + " " + Num(x) + " " + Num(y));
    };
    c.on().MouseUp = [this](int, int b, int s, double, double) {
      log.push_back("Up " + std::to_string(b) + " " + std::to_string(s));
    };
    c.on().Click = [this](int) { log.push_back("Click"); };
    c.on().DblClick = [this](int) { log.push_back("DblClick"); };
  }
};

TEST_F(InputTest, ClickOnALabelRaisesDownUpClickWithTwipsInTheControl) {
  auto& label = form().add<Label>(u"Word");
  label.Move(1500, 1500, 3000, 600);
  record(label);
  form().Show();
  QWidget* w = widget(label);
  const double tpp = host.twipsPerPixel();

  send(w, QEvent::MouseButtonPress, Qt::LeftButton, {10, 4}, Qt::ShiftModifier);
  send(w, QEvent::MouseButtonRelease, Qt::LeftButton, {10, 4}, Qt::ShiftModifier);
  EXPECT_EQ(log, (std::vector<std::string>{"Down 1 1 " + Num(10 * tpp) + " " + Num(4 * tpp), "Up 1 1", "Click"}));

  // A double-click: the second press is the DblClick, its release no Click.
  log.clear();
  send(w, QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
  send(w, QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
  send(w, QEvent::MouseButtonDblClick, Qt::LeftButton, {5, 5});
  send(w, QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"Down 1 0 75 75", "Up 1 0", "Click", "DblClick", "Up 1 0"}));

  // The right button, and a release outside the control, click nothing.
  log.clear();
  send(w, QEvent::MouseButtonPress, Qt::RightButton, {5, 5}, Qt::ControlModifier);
  send(w, QEvent::MouseButtonRelease, Qt::RightButton, {5, 5}, Qt::ControlModifier);
  send(w, QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
  send(w, QEvent::MouseButtonRelease, Qt::LeftButton, {w->width() + 20, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"Down 2 2 75 75", "Up 2 2", "Down 1 0 75 75", "Up 1 0"}));
}

TEST_F(InputTest, TheAddOnButtonClicksThroughItsPressAndRelease) {
  auto& button = form().add<Button>(u"Play");
  button.Move(0, 0, 1200, 450);
  button.setCaption(u"播放 & 停");
  record(button);
  button.on().MouseMove = [this](int, int b, int, double, double) { log.push_back("Move " + std::to_string(b)); };
  form().Show();
  auto* w = widgetAs<ButtonWidget>(button);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), u"播放 & 停");
  QTest::mouseMove(w, {6, 6});
  QTest::mouseClick(w, Qt::LeftButton, {}, {8, 8});
  EXPECT_EQ(log, (std::vector<std::string>{"Move 0", "Down 1 0 120 120", "Up 1 0", "Click"}));
}

// A right press on a button whose handler runs the event loop (a popup menu
// there) is the button's alone: the mouse events the loop delivers
// meanwhile do not make the press, which the button lets by, reach the panel
// under it as a press of its own.
// A double-click belongs to where it began. When its first click moves the
// window so that another control comes under the pointer (the mini window's
// × gives back the maximised window, whose own × may lie just there), its
// second press and that press's release reach nothing. A press of the
// learner's own a moment later reaches that control as ever, and so does a
// double-click on a control that stays under the pointer while the window
// moves along with it.
TEST_F(InputTest, TheRestOfADoubleClickWhoseFirstClickMovedTheWindowReachesNothing) {
  auto& away = form().add<Button>(u"Away");
  auto& there = form().add<Button>(u"There");
  auto& bar = form().add<Label>(u"Bar");
  away.Move(0, 0, 1500, 450);
  there.Move(1500, 0, 1500, 450);
  bar.Move(0, 1500, 3000, 450);
  std::vector<std::string> heard;
  for (Control* c : {static_cast<Control*>(&away), static_cast<Control*>(&there), static_cast<Control*>(&bar)}) {
    const std::string name = platform::ToUtf8(c->Name());
    c->on().MouseDown = [&heard, name](int, int, int, double, double) { heard.push_back(name + " Down"); };
    c->on().MouseUp = [&heard, name](int, int, int, double, double) { heard.push_back(name + " Up"); };
    c->on().DblClick = [&heard, name](int) { heard.push_back(name + " DblClick"); };
  }
  // Away takes the window 100 pixels to the left: There comes where it was.
  away.on().Click = [&](int) {
    heard.push_back("Away Click");
    form().Move(form().Left() - 1500, form().Top(), form().Width(), form().Height());
  };
  there.on().Click = [&](int) { heard.push_back("There Click"); };
  // A click on Bar moves the window one pixel: a drag along with the pointer.
  bar.on().Click = [&](int) {
    heard.push_back("Bar Click");
    form().Move(form().Left() + 15, form().Top(), form().Width(), form().Height());
  };
  form().Show();
  quint64 time = 5000;
  auto at = [&](const Control& c, QEvent::Type type, QPoint global, quint64 when) {
    QWidget* w = widget(c);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
    e.setTimestamp(when);
    QApplication::sendEvent(w, &e);
  };
  const QPoint point = widget(away)->mapToGlobal(QPoint(10, 5));
  at(away, QEvent::MouseButtonPress, point, time += 10);
  at(away, QEvent::MouseButtonRelease, point, time += 60);
  ASSERT_EQ(widget(there)->mapToGlobal(QPoint(10, 5)), point) << "There did not come under the pointer";
  // The second press of the double-click, as the toolkit hands it over.
  at(there, QEvent::MouseButtonDblClick, point, time += 80);
  at(there, QEvent::MouseButtonRelease, point, time += 60);
  EXPECT_EQ(heard, (std::vector<std::string>{"Away Down", "Away Up", "Away Click"}));

  heard.clear();
  const quint64 later = time + static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 100;
  at(there, QEvent::MouseButtonPress, point, later);
  at(there, QEvent::MouseButtonRelease, point, later + 60);
  EXPECT_EQ(heard, (std::vector<std::string>{"There Down", "There Up", "There Click"}));

  heard.clear();
  time = later + 5000;
  const QPoint onBar = widget(bar)->mapToGlobal(QPoint(40, 5));
  at(bar, QEvent::MouseButtonPress, onBar, time += 10);
  at(bar, QEvent::MouseButtonRelease, onBar, time += 60);
  at(bar, QEvent::MouseButtonDblClick, onBar, time += 80);
  at(bar, QEvent::MouseButtonRelease, onBar, time += 60);
  EXPECT_EQ(heard, (std::vector<std::string>{"Bar Down", "Bar Up", "Bar Click", "Bar DblClick", "Bar Up"}));

  // The swallowed second press's release never comes (the button went up
  // where no window of the program heard it): the learner's next click is
  // whole all the same.
  heard.clear();
  time += 5000;
  const QPoint again = widget(away)->mapToGlobal(QPoint(10, 5));
  at(away, QEvent::MouseButtonPress, again, time += 10);
  at(away, QEvent::MouseButtonRelease, again, time += 60);
  ASSERT_EQ(widget(there)->mapToGlobal(QPoint(10, 5)), again) << "There did not come under the pointer";
  at(there, QEvent::MouseButtonDblClick, again, time += 80);
  time += static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 100;
  at(there, QEvent::MouseButtonPress, again, time);
  at(there, QEvent::MouseButtonRelease, again, time += 60);
  EXPECT_EQ(heard, (std::vector<std::string>{"Away Down", "Away Up", "Away Click", "There Down", "There Up",
                                             "There Click"}));
}

TEST_F(InputTest, APressAButtonLetsByReachesNoPanelAfterAHandlerRanTheLoop) {
  auto& panel = form().add<PictureBox>(u"Page");
  panel.Move(0, 0, 6000, 3000);
  auto& button = form().add<Button>(u"Read", &panel);
  button.Move(150, 150, 1200, 450);
  auto& elsewhere = form().add<Label>(u"Elsewhere");
  elsewhere.Move(7500, 150, 1200, 450);
  form().Show();
  panel.on().MouseDown = [this](int, int b, int, double, double) { log.push_back("Page " + std::to_string(b)); };
  elsewhere.on().MouseUp = [this](int, int b, int, double, double) { log.push_back("Elsewhere up " + std::to_string(b)); };
  button.on().MouseDown = [&](int, int b, int, double, double) {
    log.push_back("Button " + std::to_string(b));
    // While its menu is up, the learner's next press and release land
    // elsewhere.
    send(widget(elsewhere), QEvent::MouseButtonPress, Qt::LeftButton, {3, 3});
    send(widget(elsewhere), QEvent::MouseButtonRelease, Qt::LeftButton, {3, 3});
  };
  send(widget(button), QEvent::MouseButtonPress, Qt::RightButton, {6, 6});
  EXPECT_EQ(log, (std::vector<std::string>{"Button 2", "Elsewhere up 1"}));
  // The panel's own ground still takes its presses.
  log.clear();
  send(widget(panel), QEvent::MouseButtonPress, Qt::RightButton, {300, 150});
  EXPECT_EQ(log, (std::vector<std::string>{"Page 2"}));
}

TEST_F(InputTest, ADisabledControlsInputGoesToItsContainer) {
  auto& label = form().add<Label>(u"Off");
  label.Move(1500, 1500, 1500, 1500);
  label.setEnabled(false);
  record(label);
  form().on().MouseDown = [this](int, int, int, double x, double y) { log.push_back("Form " + Num(x) + " " + Num(y)); };
  form().Show();
  send(widget(label), QEvent::MouseButtonPress, Qt::LeftButton, {2, 3});
  EXPECT_EQ(log, (std::vector<std::string>{"Form " + Num(1500 + 2 * host.twipsPerPixel()) + " " +
                                           Num(1500 + 3 * host.twipsPerPixel())}));
}

TEST_F(InputTest, KeysGoThroughTheWindowFirstAndTheModelEditsTheBox) {
  auto& box = form().add<TextBox>(u"Answer");
  box.Move(100, 100, 3000, 400);
  form().setKeyPreview(true);
  form().on().KeyDown = [this](int, int& code, int shift) {
    log.push_back("form down " + std::to_string(code) + " " + std::to_string(shift));
  };
  form().on().KeyPress = [this](int, int& ascii) {
    log.push_back("form press " + std::to_string(ascii));
    if (ascii == 'x') ascii = 0;  // swallowed
  };
  box.on().KeyPress = [this](int, int& ascii) { log.push_back("box press " + std::to_string(ascii)); };
  showActive();
  box.SetFocus();
  auto* line = widgetAs<QLineEdit>(box);
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->hasFocus());

  QTest::keyClick(line, Qt::Key_A);
  QTest::keyClick(line, Qt::Key_X);
  QTest::keyClick(line, 'B', Qt::ShiftModifier);  // Shift goes down first
  EXPECT_EQ(box.Text(), u"aB");
  EXPECT_EQ(line->text(), "aB");
  EXPECT_EQ(line->cursorPosition(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"form down 65 0", "form press 97", "box press 97", "form down 88 0",
                                           "form press 120", "form down 16 1", "form down 66 1", "form press 66", "box press 66"}));

  // Editing keys are the model's too.
  QTest::keyClick(line, Qt::Key_Left);
  QTest::keyClick(line, Qt::Key_Backspace);
  EXPECT_EQ(box.Text(), u"B");
  EXPECT_EQ(line->text(), "B");
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(line->cursorPosition(), 0);

  // A locked box: the widget does not type by itself either.
  box.setLocked(true);
  QTest::keyClick(line, Qt::Key_C);
  EXPECT_EQ(line->text(), "B");
}

// A page that goes on at Space focuses its typing box while handling the key:
// the Space's character stays with the page, the next key types into the box.
TEST_F(InputTest, AKeysCharacterStaysWhereTheKeyWentDown) {
  auto& page = form().add<PictureBox>(u"Page");
  auto& box = form().add<TextBox>(u"Answer");
  page.Move(0, 0, 3000, 2000);
  box.Move(0, 2400, 3000, 400);
  form().setKeyPreview(true);
  form().on().KeyDown = [&](int, int& code, int) {
    if (code == key::Space) box.SetFocus();
  };
  showActive();
  page.SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(form().ActiveControl(), &box);
  EXPECT_EQ(box.Text(), u"");
  ASSERT_EQ(QApplication::focusWidget(), widget(box));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
  EXPECT_EQ(box.Text(), u"a");
  EXPECT_EQ(widgetAs<QLineEdit>(box)->text(), "a");
}

// The X server repeats a held key as a release and a press with one time
// stamp, which the toolkit leaves unmarked when it reads the press late: the
// program hears the key go down again and come up once, at the end. A
// release of another time, or before another key, is a release, heard in
// its place.
TEST_F(InputTest, AHeldKeysRepeatsAreKeyDownsWithOneKeyUp) {
  auto& box = form().add<TextBox>(u"Answer");
  box.Move(0, 0, 3000, 400);
  form().setKeyPreview(true);
  form().on().KeyDown = [this](int, int& code, int) { log.push_back("down " + std::to_string(code)); };
  form().on().KeyUp = [this](int, int& code, int) { log.push_back("up " + std::to_string(code)); };
  showActive();
  box.SetFocus();
  QWidget* line = widget(box);
  // An X key event: the server's key code and time stamp, never marked.
  auto send = [&](QEvent::Type type, int qtKey, quint32 code, quint64 time, const QString& text) {
    QKeyEvent e(type, qtKey, Qt::NoModifier, code, 0, 0, text);
    e.setTimestamp(time);
    QApplication::sendEvent(line, &e);
  };
  constexpr quint32 kRight = 114, kA = 38;
  send(QEvent::KeyPress, Qt::Key_Right, kRight, 1000, {});
  send(QEvent::KeyRelease, Qt::Key_Right, kRight, 1660, {});
  send(QEvent::KeyPress, Qt::Key_Right, kRight, 1660, {});
  send(QEvent::KeyRelease, Qt::Key_Right, kRight, 1700, {});
  QTest::qWait(InputFilter::kRepeatPairWaitMs / 5);  // the toolkit reads the press a moment later
  send(QEvent::KeyPress, Qt::Key_Right, kRight, 1700, {});
  send(QEvent::KeyRelease, Qt::Key_Right, kRight, 1720, {});  // let go
  EXPECT_EQ(log, (std::vector<std::string>{"down 39", "down 39", "down 39"}));
  QTest::qWait(InputFilter::kRepeatPairWaitMs * 3);
  EXPECT_EQ(log, (std::vector<std::string>{"down 39", "down 39", "down 39", "up 39"}));
  // Letters typed fast: each release is heard before the next key goes down,
  // a repeated letter's too.
  log.clear();
  send(QEvent::KeyPress, Qt::Key_A, kA, 2000, "a");
  send(QEvent::KeyRelease, Qt::Key_A, kA, 2050, "a");
  send(QEvent::KeyPress, Qt::Key_A, kA, 2060, "a");
  send(QEvent::KeyRelease, Qt::Key_A, kA, 2100, "a");
  send(QEvent::KeyPress, Qt::Key_Right, kRight, 2100, {});
  send(QEvent::KeyRelease, Qt::Key_Right, kRight, 2150, {});
  QTest::qWait(InputFilter::kRepeatPairWaitMs * 3);
  EXPECT_EQ(log, (std::vector<std::string>{"down 65", "up 65", "down 65", "up 65", "down 39", "up 39"}));
  EXPECT_EQ(box.Text(), u"aa");
}

// A key whose release goes elsewhere comes up for the window it went down
// in, with the release's effects, the last key down first: when another
// window takes the keyboard, when the release is heard in another of the
// program's windows (one that shares the keyboard with it, a popup menu),
// and when a click or a key finds Ctrl up. Keys still down with it are the
// release's shift.
TEST_F(InputTest, AKeyLetGoOutOfTheWindowsSightComesUpForIt) {
  auto& box = form().add<TextBox>(u"Answer");
  box.Move(0, 0, 3000, 400);
  form().setKeyPreview(true);
  form().on().KeyDown = [this](int, int& code, int) { log.push_back("down " + std::to_string(code)); };
  form().on().KeyUp = [this](int, int& code, int shift) {
    log.push_back("up " + std::to_string(code) + " " + std::to_string(shift));
  };
  QWidget other;
  other.resize(100, 100);
  constexpr quint32 kCtrl = 37, kShift = 50, kF9 = 75;
  auto key = [&](QWidget* to, QEvent::Type type, int qtKey, quint32 code, Qt::KeyboardModifiers mods) {
    QKeyEvent e(type, qtKey, mods, code, 0, 0, {});
    QApplication::sendEvent(to, &e);
  };
  const struct {
    const char* way;
    std::function<void()> away;
  } ways[] = {
      {"another window takes the keyboard",
       [&] {
         other.show();
         other.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
       }},
      {"the releases are heard in another window",
       [&] {
         key(&other, QEvent::KeyRelease, Qt::Key_Shift, kShift, Qt::ControlModifier);
         key(&other, QEvent::KeyRelease, Qt::Key_Control, kCtrl, Qt::NoModifier);
       }},
      {"a click finds them up", [&] { send(widget(box), QEvent::MouseButtonPress, Qt::LeftButton, {5, 5}); }},
      {"a key finds them up",
       [&] {
         key(widget(box), QEvent::KeyPress, Qt::Key_F9, kF9, Qt::NoModifier);
         key(widget(box), QEvent::KeyRelease, Qt::Key_F9, kF9, Qt::NoModifier);
       }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    other.hide();
    ASSERT_NO_FATAL_FAILURE(showActive());
    box.SetFocus();
    log.clear();
    key(widget(box), QEvent::KeyPress, Qt::Key_Control, kCtrl, Qt::ControlModifier);
    key(widget(box), QEvent::KeyPress, Qt::Key_Shift, kShift, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NO_FATAL_FAILURE(w.away());
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"down 17", "down 16", "up 16 2", "up 17 0"}));
    // Nothing is let go twice: the window's own releases, when they come,
    // are releases as ever.
    other.hide();
    ASSERT_NO_FATAL_FAILURE(showActive());
    const size_t heard = log.size();
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(widget(form()), &deactivate);
    EXPECT_EQ(log.size(), heard);
  }
}

TEST_F(InputTest, InputMethodTextReplacesTheSelection) {
  auto& box = form().add<TextBox>(u"Answer");
  showActive();
  box.setText(u"I am 学生");
  box.setSelStart(5);
  box.setSelLength(2);
  box.SetFocus();
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("老师"));
  QApplication::sendEvent(widget(box), &commit);
  EXPECT_EQ(box.Text(), u"I am 老师");
  EXPECT_EQ(box.SelStart(), 7);
  EXPECT_EQ(widgetAs<QLineEdit>(box)->text(), QString::fromUtf8("I am 老师"));
}

TEST_F(InputTest, ALearnersSelectionReachesTheModel) {
  auto& box = form().add<TextBox>(u"Answer");
  box.Move(0, 0, 3000, 400);
  form().Show();
  box.setText(u"hello world");
  auto* line = widgetAs<QLineEdit>(box);
  line->setSelection(6, 5);  // as a drag with the mouse does
  EXPECT_EQ(box.SelStart(), 6);
  EXPECT_EQ(box.SelLength(), 5);
  EXPECT_EQ(box.SelText(), u"world");
  line->setCursorPosition(2);
  EXPECT_EQ(box.SelStart(), 2);
  EXPECT_EQ(box.SelLength(), 0);
}

TEST_F(InputTest, FocusMovesBothWays) {
  auto& a = form().add<TextBox>(u"A");
  auto& b = form().add<TextBox>(u"B");
  a.Move(0, 0, 2000, 400);
  b.Move(0, 600, 2000, 400);
  b.on().GotFocus = [this](int) { log.push_back("B got"); };
  showActive();
  a.SetFocus();
  EXPECT_TRUE(widget(a)->hasFocus());
  widget(b)->setFocus(Qt::MouseFocusReason);  // the learner clicks into B
  EXPECT_EQ(form().ActiveControl(), &b);
  EXPECT_EQ(log, (std::vector<std::string>{"B got"}));
}

// A click as the window system delivers it (through the window: the
// toolkit gives the click's focus by the widgets' policies) on a label, on a
// picture box and on the page around them leaves the focus in the typing box;
// the program can still give a picture box the focus itself.
TEST_F(InputTest, AClickOnALabelOrAPictureKeepsTheTypingBoxsFocus) {
  auto& page = form().add<PictureBox>(u"Page");
  page.Move(0, 0, 6000, 4000);
  auto& label = form().add<Label>(u"More", &page);
  label.Move(300, 300, 1500, 300);
  label.setCaption(u"更多");
  auto& picture = form().add<PictureBox>(u"Icon", &page);
  picture.Move(300, 900, 600, 600);
  auto& box = form().add<TextBox>(u"Answer", &page);
  box.Move(300, 2000, 3000, 400);
  int clicks = 0;
  label.on().Click = [&](int) { ++clicks; };
  showActive();
  QWindow* window = widget(form())->windowHandle();
  for (const Control* c : std::initializer_list<const Control*>{&label, &picture, &page}) {
    SCOPED_TRACE(platform::ToUtf8(c->Name()));
    box.SetFocus();
    QWidget* w = widget(*c);
    const QPoint at = c == &page ? QPoint(5, w->height() - 5) : w->mapTo(widget(form()), w->rect().center());
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(QApplication::focusWidget(), widget(box));
    EXPECT_EQ(form().ActiveControl(), &box);
  }
  EXPECT_EQ(clicks, 1);
  page.SetFocus();
  EXPECT_EQ(QApplication::focusWidget(), widget(page));
  EXPECT_EQ(form().ActiveControl(), &page);
}

struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  int code;
};

class KeyCodes : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodes, AreTheModelsVirtualKeys) {
  const KeyCase& k = GetParam();
  QKeyEvent e(QEvent::KeyPress, k.key, k.mods);
  EXPECT_EQ(VirtualKey(e), k.code);
}

INSTANTIATE_TEST_SUITE_P(
    QtHost, KeyCodes,
    ::testing::Values(KeyCase{Qt::Key_Backspace, {}, 8}, KeyCase{Qt::Key_Tab, {}, 9},
                      KeyCase{Qt::Key_Backtab, Qt::ShiftModifier, 9}, KeyCase{Qt::Key_Return, {}, 13},
                      KeyCase{Qt::Key_Enter, Qt::KeypadModifier, 13}, KeyCase{Qt::Key_Shift, {}, 16},
                      KeyCase{Qt::Key_Control, {}, 17}, KeyCase{Qt::Key_Escape, {}, 27},
                      KeyCase{Qt::Key_Space, {}, 32}, KeyCase{Qt::Key_PageUp, {}, 33},
                      KeyCase{Qt::Key_PageDown, {}, 34}, KeyCase{Qt::Key_End, {}, 35}, KeyCase{Qt::Key_Home, {}, 36},
                      KeyCase{Qt::Key_Left, {}, 37}, KeyCase{Qt::Key_Up, {}, 38}, KeyCase{Qt::Key_Right, {}, 39},
                      KeyCase{Qt::Key_Down, {}, 40}, KeyCase{Qt::Key_Delete, {}, 46}, KeyCase{Qt::Key_0, {}, 48},
                      KeyCase{Qt::Key_9, {}, 57}, KeyCase{Qt::Key_A, {}, 65}, KeyCase{Qt::Key_Z, Qt::ShiftModifier, 90},
                      KeyCase{Qt::Key_F1, {}, 112}, KeyCase{Qt::Key_F12, {}, 123},
                      KeyCase{Qt::Key_5, Qt::KeypadModifier, 101}, KeyCase{Qt::Key_Exclam, Qt::ShiftModifier, 49},
                      KeyCase{Qt::Key_Comma, {}, 188}, KeyCase{Qt::Key_Question, Qt::ShiftModifier, 191}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return "code" + std::to_string(info.param.code) + "_" + std::to_string(info.index); });

TEST_F(InputTest, WidgetsOwnChangesGoIntoTheModel) {
  auto& check = form().add<CheckBox>(u"Check1");
  auto& slider = form().add<Slider>(u"Speed");
  auto& list = form().add<ListBox>(u"List1");
  check.Move(0, 0, 2000, 300);
  slider.Move(0, 600, 3000, 400);
  list.Move(0, 1200, 3000, 1500);
  slider.setMax(100);
  list.AddItem(u"a");
  list.AddItem(u"b");
  check.on().Click = [this](int) { log.push_back("check click"); };
  slider.on().Change = [this](int) { log.push_back("slider change"); };
  list.on().Click = [this](int) { log.push_back("list click"); };
  form().Show();

  QTest::mouseClick(widget(check), Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(check.Value(), 1);
  EXPECT_EQ(widgetAs<QCheckBox>(check)->checkState(), Qt::Checked);
  widgetAs<QAbstractSlider>(slider)->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(slider.Value(), slider.LargeChange());
  widgetAs<QListWidget>(list)->setCurrentRow(1);
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"check click", "slider change", "list click"}));
}

TEST_F(InputTest, ClickingANodeRaisesNodeClick) {
  auto& tree = form().add<TreeView>(u"Tree1");
  tree.Move(0, 0, 4000, 4000);
  tree.on().NodeClick = [this](int, TreeNode& n) { log.push_back(platform::ToUtf8(n.Key())); };
  form().Show();
  tree.AddRoot(u"b1", u"Book 1");
  tree.AddRoot(u"b2", u"Book 2");
  auto* w = widgetAs<QTreeWidget>(tree);
  QTreeWidgetItem* second = w->topLevelItem(1);
  const QPoint at = w->visualItemRect(second).center();
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(log, (std::vector<std::string>{"b2"}));
  EXPECT_EQ(tree.SelectedItem(), &tree.Node(2));
  EXPECT_EQ(w->currentItem(), second);
}

TEST_F(InputTest, AFailingHandlerIsReportedAndTheProgramGoesOn) {
  auto& label = form().add<Label>(u"Bad");
  label.Move(0, 0, 1500, 1500);
  int clicks = 0;
  label.on().MouseDown = [](int, int, int, double, double) { platform::Raise(platform::ErrorCode::SubscriptOutOfRange); };
  label.on().Click = [&](int) {
    ++clicks;
    platform::Raise(platform::ErrorCode::DivisionByZero);
  };
  // The learner is told in a message box, which is closed here as a
  // learner would close it.
  int told = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ++told;
      box->accept();
    }
  });
  closer.start(10);
  form().Show();
  testing::internal::CaptureStderr();
  QTest::mouseClick(widget(label), Qt::LeftButton, {}, {3, 3});
  QTest::mouseClick(widget(label), Qt::LeftButton, {}, {3, 3});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(clicks, 2);
  EXPECT_NE(err.find("run-time error 9"), std::string::npos) << err;
  EXPECT_NE(err.find("run-time error 11"), std::string::npos) << err;
  EXPECT_GE(told, 1);
}

TEST_F(InputTest, ClosingAWindowAsksTheModelWhichMayCancel) {
  int cancel = 1;
  form().onForm().Unload = [&](int& c) { c = cancel; };
  form().Show();
  QWidget* w = widget(form());
  w->close();
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(form().Loaded());
  cancel = 0;
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(form().Loaded());
}

TEST_F(InputTest, ALearnersResizeReachesTheModel) {
  int resized = 0;
  form().onForm().Resize = [&] { ++resized; };
  form().Show();
  resized = 0;
  QWidget* w = widget(form());
  const double frameW = form().Width() - form().ScaleWidth();
  w->resize(500, 300);
  EXPECT_EQ(resized, 1);
  EXPECT_DOUBLE_EQ(form().ScaleWidth(), 500 * host.twipsPerPixel());
  EXPECT_DOUBLE_EQ(form().Width(), 500 * host.twipsPerPixel() + frameW);
  EXPECT_EQ(w->size(), QSize(500, 300));
}

}  // namespace
}  // namespace qthost::test
