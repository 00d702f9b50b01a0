#include "sweep_hover.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QToolTip>

#include "../../layout/shown_controls.h"
#include "design_cases.h"
#include "platform/runtime/numbers.h"
#include "reach.h"
#include "screen_check.h"
#include "seen_text.h"
#include "x_pointer.h"

namespace programtest {

namespace screen = app::screen;
using layout::testing::NameOf;
using platform::ui::Control;

namespace {

// The toolkit waits before it shows a tool tip, and a tip of the window
// shows as the pointer's move is handled; a loaded machine takes longer for
// either, and for the paint that follows.
constexpr int kToolTipWaitMs = 3000;
// What a screen entered is given: its deferred focus comes after a second.
constexpr int kEnterMs = 1100;
constexpr int kTipHideTimer = 7;  // Timer25 element

// The X server's pointer moved to `global` by its test input, as a
// learner's mouse moves it: the windows under it get their motion events.
bool MoveThePointer(QPoint global) {
  static const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (xdotool.isEmpty()) return false;
  return QProcess::execute(xdotool, {QStringLiteral("mousemove"), QString::number(global.x()),
                                     QString::number(global.y())}) == 0;
}

// The toolkit's tool tip, when one shows.
QWidget* ShownToolTip() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->inherits("QTipLabel")) return top;
  return nullptr;
}

std::string WidgetName(const QWidget* w) {
  if (w == nullptr) return "nothing";
  const std::string name = w->objectName().toStdString();
  return name.empty() ? w->metaObject()->className() : name;
}

}  // namespace

HoverTally& Hovers() {
  static HoverTally tally;
  return tally;
}

void HoverSweep::SetUp() {
  // A steady caret: the window's pixels do not blink under the checker.
  QApplication::setCursorFlashTime(0);
  ProgramWindow::SetUp();
  if (IsSkipped()) return;
  Park();
}

void HoverSweep::Fail(const std::string& control, const std::string& check, const std::string& detail) {
  const std::string shot = "hover-" + std::to_string(mode_) + "-" + control + ".png";
  KeepScreenshot(shot);
  ADD_FAILURE() << "screen " << mode_ << ", hover on " << control << ": " << check << " (" << detail
                << "), seen in artifacts/" << shot;
}

void HoverSweep::Park() {
  // The toolkit takes a tool tip away a moment after it is told to: the
  // next hover's tip must be one that shows for it, not this one still
  // standing until it goes.
  QToolTip::hideText();
  hosttest::WaitFor([] { return ShownToolTip() == nullptr; }, kToolTipWaitMs);
  QWidget* window = host->widgetOf(w->Form1);
  const QRect screen = window->screen()->geometry();
  const QRect taken(window->mapToGlobal(QPoint(0, 0)), window->size());
  // A corner of the screen that the window leaves free.
  for (const QPoint corner : {screen.bottomRight() - QPoint(2, 2), screen.topLeft() + QPoint(2, 2),
                              QPoint(screen.left() + 2, screen.bottom() - 2), QPoint(screen.right() - 2, screen.top() + 2)})
    if (!taken.contains(corner)) {
      MoveThePointer(corner);
      break;
    }
  Pump(60);
}

bool HoverSweep::MoveOnto(const Control& c) {
  const std::optional<QPoint> at = AimAt(*host, c);
  if (!at) return false;
  ++Hovers().hovered;
  Hovers().screens.insert(mode_);
  return MoveThePointer(*at);
}

void HoverSweep::RealClickOn(const Control& c) {
  const std::optional<QPoint> at = AimAt(*host, c);
  ASSERT_TRUE(at.has_value()) << NameOf(c) << " is not seen";
  ASSERT_TRUE(RealClick(*at)) << "no xdotool";
  Pump(400);
}

void HoverSweep::ExpectInFront(const QWidget* widget, const std::string& name) {
  const QRect inner = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).adjusted(2, 2, -3, -3);
  for (const QPoint p : {inner.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
    const QWidget* seen = SeenAt(p);
    if (seen != widget && (seen == nullptr || !widget->isAncestorOf(seen))) {
      Fail(name, "covered", "at " + std::to_string(p.x()) + "," + std::to_string(p.y()) + " the X server shows " +
                                WidgetName(seen));
      return;
    }
  }
}

void HoverSweep::EnterAtTheEnd(int mode) {
  mode_ = mode;
  auto& ls = w->lessons;
  if (mode == screen::kVideo && !lesson::IsVideoLesson(w->CurrentBook, w->CurrentLesson)) {
    ASSERT_NO_FATAL_FAILURE(OpenFirstVideoLesson());
  }
  // The lesson's end goes on to the next lesson: the lesson-end tip stands
  // in the window, not parked above it.
  if (!ls.AutoNextLesson.Checked()) ls.AutoNextLesson_Click();
  ASSERT_TRUE(ls.AutoNextLesson.Checked());
  w->CurrentSenIndex = static_cast<int>(platform::rt::Val(ls.SenCountLabel.Caption()));
  ls.ShowSentence();
  w->drills.GetWord();
  // The word screens end at the lesson's last key word.
  if (mode == screen::kWordLink || mode == screen::kCloze)
    for (int k = 0; k < 1000 && w->drills.Command1.Enabled(); ++k) w->drills.NextKeyWord();
  if (mode == screen::kWordOrder || mode == screen::kFreeSpelling || mode == screen::kReverse)
    w->WriteMode = mode == screen::kWordOrder ? 2 : mode == screen::kFreeSpelling ? 1 : 5;
  w->screens.TabImage_Click(mode);
  Pump(kEnterMs);
  // Nothing reads on, which would go to the next lesson.
  w->repeat.ReadTimer.setEnabled(false);
  w->videoMode.VideoTimer.setEnabled(false);
  w->engine.VoicePause();
  ASSERT_EQ(w->ModeIndex, mode) << "the screen was not entered";
  // The tip the last sentence showed by itself goes: the hover must show it.
  w->dictation.Timer25[kTipHideTimer].setEnabled(false);
  w->screens.LastSenTip().setVisible(false);
  w->screens.VideoLessonEndTip().setVisible(false);
  Pump(100);
}

void HoverSweep::HoverForTip(const Control& c, const platform::ui::PictureBox& tip, const std::string& screenshot) {
  const std::string name = NameOf(c);
  auto& shown = const_cast<platform::ui::PictureBox&>(tip);
  shown.setVisible(false);
  Park();
  if (!MoveOnto(c)) {
    Fail(name, "not seen", "nothing of it is seen to rest the pointer on");
    return;
  }
  QWidget* window = host->widgetOf(w->Form1);
  QWidget* box = nullptr;
  hosttest::WaitFor([&] {
    box = host->widgetOf(tip);
    return tip.Visible() && box != nullptr && box->isVisible();
  }, kToolTipWaitMs);
  if (!tip.Visible() || box == nullptr || !box->isVisible()) {
    Fail(name, "no tip", NameOf(tip) + " did not show");
    return;
  }
  ++Hovers().tips;
  if (!screenshot.empty()) KeepScreenshot(screenshot);
  const QRect whole(box->mapTo(window, QPoint(0, 0)), box->size());
  if (SeenRect(box, window) != whole || !window->rect().contains(whole))
    Fail(name, "outside", NameOf(tip) + " at " + std::to_string(whole.x()) + "," + std::to_string(whole.y()) + " " +
                              std::to_string(whole.width()) + "x" + std::to_string(whole.height()) +
                              " is not whole inside the window");
  const QImage shot = GrabWindow(*host, w->Form1);
  for (const ScreenFault& f : CheckScreen(*host, w->Form1, shot, kScreenDesign, &tip))
    Fail(name, f.check, f.control + ": " + f.detail);
  ExpectInFront(box, name);
}

void HoverSweep::HoverForToolTip(const Control& c, const platform::Str& text) {
  const std::string name = NameOf(c);
  const QString expected = QString::fromStdU16String(text.empty() ? c.ToolTipText() : text);
  Park();
  if (!MoveOnto(c)) {
    Fail(name, "not seen", "nothing of it is seen to rest the pointer on");
    return;
  }
  // Judged once it shows this control's text, drawn whole: it shows and is
  // painted late on a busy machine, and what it showed last is what fails.
  QWidget* tip = nullptr;
  QString said;
  std::vector<ScreenFault> faults;
  hosttest::WaitFor([&] {
    tip = ShownToolTip();
    const auto* label = qobject_cast<const QLabel*>(tip);
    said = label != nullptr ? label->text() : QString();
    faults = tip != nullptr && said == expected ? CheckTipWindow(*tip, said) : std::vector<ScreenFault>{};
    return tip != nullptr && said == expected && faults.empty();
  }, kToolTipWaitMs);
  if (tip == nullptr) {
    Fail(name, "no tip", "no tool tip showed for \"" + expected.toStdString() + "\"");
    return;
  }
  ++Hovers().toolTips;
  if (said != expected)
    Fail(name, "wrong text", "says \"" + said.toStdString() + "\", not \"" + expected.toStdString() + "\"");
  for (const ScreenFault& f : faults) Fail(name, f.check, f.control + ": " + f.detail);
  ExpectInFront(tip, name);
  Park();
}

void HoverSweep::HoverEveryToolTip() {
  static std::set<std::string> done;
  std::vector<const Control*> targets;
  for (const Control* c : w->Form1.AllControls())
    if (c->IsVisual() && c->IsShown() && !c->ToolTipText().empty() && done.count(NameOf(*c)) == 0 &&
        AimAt(*host, *c).has_value())
      targets.push_back(c);
  for (const Control* c : targets) {
    done.insert(NameOf(*c));
    HoverForToolTip(*c);
  }
}

}  // namespace programtest
