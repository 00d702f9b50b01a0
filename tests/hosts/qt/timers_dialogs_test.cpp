// Timers on real time, and the modal dialogs with their nested event loops.
#include <QAction>
#include <QActionGroup>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <stdexcept>

#include "platform/error.h"
#include "platform/media/capture.h"
#include "platform/media/mci_device.h"
#include "platform/media/media_player.h"
#include "platform/ui/timer.h"
#include "qt/media.h"
#include "support.h"

namespace qthost::test {
namespace {

using namespace platform::ui;

// Reads and closes every message box as the learner would, keeping its text.
struct BoxReader {
  std::vector<QString> told;
  QTimer closer;
  BoxReader() {
    QObject::connect(&closer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        told.push_back(box->text());
        box->accept();
      }
    });
    closer.start(10);
  }
};

TEST_F(QtHostTest, AModelTimerFiresOnTheEventLoopUntilDisabled) {
  auto& timer = form().add<Timer>(u"Tick");
  int fired = 0;
  timer.on().Timer = [&](int) { ++fired; };
  timer.setInterval(20);
  timer.setEnabled(true);
  const std::int64_t start = host.NowMs();
  form().Show();  // loading the window starts the timer's count
  ASSERT_TRUE(RunUntil([&] { return fired >= 3; }));
  EXPECT_GE(host.NowMs() - start, 3 * 20 - 1);

  timer.setEnabled(false);
  const int stopped = fired;
  QTest::qWait(80);
  EXPECT_EQ(fired, stopped);

  // An unloaded window's timers stop with it.
  timer.setEnabled(true);
  form().Unload();
  const int unloaded = fired;
  QTest::qWait(80);
  EXPECT_EQ(fired, unloaded);
}

TEST_F(QtHostTest, TimersGoOnWhileAMessageBoxWaitsButNeverReenterTheirHandler) {
  auto& slow = form().add<Timer>(u"Slow");
  auto& tick = form().add<Timer>(u"Tick");
  int slowRuns = 0, depth = 0, maxDepth = 0, ticks = 0;
  slow.on().Timer = [&](int) {
    ++slowRuns;
    maxDepth = std::max(maxDepth, ++depth);
    if (slowRuns == 1) {
      EXPECT_EQ(host.MessageBox(u"请听写", u"提示"), 1);
    }
    --depth;
  };
  tick.on().Timer = [&](int) { ++ticks; };
  slow.setInterval(15);
  tick.setInterval(15);
  slow.setEnabled(true);
  tick.setEnabled(true);
  form().Show();

  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int ticksWhileOpen = 0;
  OnNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    text = box->text();
    title = box->windowTitle();
    icon = box->icon();
    const int before = ticks;
    QTimer::singleShot(150, box, [&, box, before] {
      ticksWhileOpen = ticks - before;
      box->accept();
    });
  });
  ASSERT_TRUE(RunUntil([&] { return slowRuns >= 3; }));
  EXPECT_EQ(text, QString::fromUtf8("请听写"));
  EXPECT_EQ(title, QString::fromUtf8("提示"));
  EXPECT_EQ(icon, QMessageBox::Information);
  EXPECT_GE(ticksWhileOpen, 3);
  EXPECT_EQ(maxDepth, 1);
}

// A handler that lets an error through (a save on a full disk, say) does not
// end the program: the learner is told, and the next event is handled. A
// timer that fails at every tick tells once and goes on ticking.
TEST_F(QtHostTest, AnErrorThatLeavesAHandlerIsToldAndTheProgramGoesOn) {
  BoxReader reader;
  const std::vector<QString>& told = reader.told;
  auto& save = form().add<Label>(u"Save");
  save.Move(0, 0, 3000, 600);
  auto& other = form().add<Label>(u"Other");
  other.Move(0, 1000, 3000, 600);
  int clicks = 0, ticks = 0;
  save.on().Click = [&](int) {
    ++clicks;
    platform::Raise(platform::ErrorCode::FileAccess, "cannot write \"/prog/Book/x/1.dat\": No space left on device");
  };
  other.on().Click = [&](int) { ++clicks; };
  auto& failing = form().add<Timer>(u"Failing");
  failing.on().Timer = [&](int) {
    ++ticks;
    throw std::runtime_error("a tick that fails");
  };
  form().Show();
  for (Control* c : {static_cast<Control*>(&save), static_cast<Control*>(&other)}) {
    send(widget(*c), QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
    send(widget(*c), QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
  }
  EXPECT_EQ(clicks, 2) << "the click after the failing one is handled";
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].startsWith(QString::fromUtf8("程序运行中出现错误"))) << told[0].toStdString();
  EXPECT_TRUE(told[0].contains(QStringLiteral("No space left on device"))) << told[0].toStdString();

  failing.setInterval(10);
  failing.setEnabled(true);
  ASSERT_TRUE(RunUntil([&] { return ticks >= 5; }));
  ASSERT_EQ(told.size(), 2u);
  EXPECT_TRUE(told[1].contains(QStringLiteral("a tick that fails")));
  failing.setEnabled(false);
}

// The engines call back into the program outside the events the host hands
// out itself: an error that the program's handler lets through there is told
// in the same way, and the engine and the program go on.
TEST_F(QtHostTest, AnErrorThatLeavesAMediaHandlerIsToldAndTheProgramGoesOn) {
  BoxReader reader;
  const std::vector<QString>& told = reader.told;
  auto player = host.Media().CreatePlayer();
  ASSERT_NE(player, nullptr);
  int errors = 0;
  player->Error = [&](platform::media::MediaError) {
    ++errors;
    throw std::runtime_error("an engine error that the handler cannot take");
  };
  player->setURL(u"/no/such/lesson.mp3");
  ASSERT_TRUE(RunUntil([&] { return !told.empty(); }, 10000)) << "errors raised: " << errors;
  EXPECT_TRUE(told[0].contains(QStringLiteral("an engine error that the handler cannot take"))) << told[0].toStdString();

  // The same player still answers and raises its next error.
  player->setURL(u"/no/such/other.mp3");
  ASSERT_TRUE(RunUntil([&] { return errors >= 2; }, 10000));
}

TEST_F(QtHostTest, PopupMenuShowsExactCaptionsAndReturnsThePick) {
  auto& top = form().addMenu(u"mnuTop");
  auto& amp = form().addMenu(u"mnuAmp", &top);
  auto& sep = form().addMenu(u"mnuSep", &top);
  auto& off = form().addMenu(u"mnuOff", &top);
  auto& hidden = form().addMenu(u"mnuHidden", &top);
  auto& pick = form().addMenu(u"mnuPick", &top);
  auto& tick = form().addMenu(u"mnuTick", &top);
  tick.setCaption(u"词义缓出");
  tick.setChecked(true);
  amp.setCaption(u"Tom & Jerry");
  sep.setCaption(u"-");
  off.setCaption(u"不可用");
  off.setEnabled(false);
  hidden.setCaption(u"Hidden");
  hidden.setVisible(false);
  pick.setCaption(u"慢速");
  pick.setRadioLook(true);
  pick.setChecked(true);
  int picked = 0;
  pick.on().Click = [&](int) { ++picked; };
  form().Show();

  QStringList texts;
  bool radio = false, checked = false, offEnabled = true, tickIsRadio = true, tickChecked = false;
  OnNextModal([&](QWidget* w) {
    auto* menu = qobject_cast<QMenu*>(w);
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions()) {
      texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
      if (a->text() == QString::fromUtf8("不可用")) offEnabled = a->isEnabled();
      // QMenu draws a bullet for a checkable action of an exclusive group
      // and a tick for any other checkable action.
      if (a->text() == QString::fromUtf8("词义缓出")) {
        tickIsRadio = a->actionGroup() != nullptr && a->actionGroup()->isExclusive();
        tickChecked = a->isCheckable() && a->isChecked();
      }
      if (a->text() == QString::fromUtf8("慢速")) {
        radio = a->isCheckable() && a->actionGroup() != nullptr && a->actionGroup()->isExclusive();
        checked = a->isChecked();
        menu->setActiveAction(a);
      }
    }
    QTest::keyClick(menu, Qt::Key_Return);
  });
  form().PopupMenu(top, Point{300, 300});
  EXPECT_EQ(texts, (QStringList{"Tom && Jerry", "-", QString::fromUtf8("不可用"), QString::fromUtf8("慢速"),
                                QString::fromUtf8("词义缓出")}));
  EXPECT_FALSE(tickIsRadio);
  EXPECT_TRUE(tickChecked);
  EXPECT_FALSE(offEnabled);
  EXPECT_TRUE(radio);
  EXPECT_TRUE(checked);
  EXPECT_EQ(picked, 1);

  // Escape picks nothing.
  OnNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(host.PopupMenu(form(), top, std::nullopt), nullptr);
}

TEST_F(QtHostTest, ScreenAndClipboard) {
  const platform::ScreenInfo s = host.Screen();
  const QRect g = QGuiApplication::primaryScreen()->geometry();
  EXPECT_DOUBLE_EQ(s.width, g.width() * host.twipsPerPixel());
  EXPECT_DOUBLE_EQ(s.twipsPerPixelX, 1440.0 / s.dpi);
  EXPECT_GT(s.workArea.width, 0);

  host.ClipboardSetText(u"听写 text");
  EXPECT_EQ(host.ClipboardText(), u"听写 text");
  host.ClipboardClear();
  EXPECT_EQ(host.ClipboardText(), u"");
}

TEST_F(QtHostTest, AMissingEngineGivesObjectsThatSayItIsUnusable) {
  ProgramMedia media{ProgramMedia::Engines{}};
  auto player = media.CreatePlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->Ok());
  EXPECT_EQ(player->LastError(), platform::media::MediaError::CreateFailed);
  player->setURL(u"/x.mp3");
  player->Play();
  EXPECT_EQ(player->CurrentPosition(), 0);

  auto mci = media.CreateMci();
  ASSERT_NE(mci, nullptr);
  EXPECT_EQ(mci->Error(), 0);
  mci->Command(u"play");
  EXPECT_NE(mci->Error(), 0);
  EXPECT_FALSE(mci->ErrorMessage().empty());
  EXPECT_EQ(mci->Mode(), platform::media::MciMode::NotOpen);

  auto capture = media.CreateCapture();
  ASSERT_NE(capture, nullptr);
  EXPECT_FALSE(capture->Open());
  media.Sounds().Play(u"/no/such/sound.wav");  // silent

  // The host's own media always answers, whatever engines are built in.
  EXPECT_NE(host.Media().CreatePlayer(), nullptr);
  EXPECT_NE(host.Media().CreateMci(), nullptr);
}

}  // namespace
}  // namespace qthost::test
