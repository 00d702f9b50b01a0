// Every menu a right press opens, opened by a real right press: the X
// server moves its pointer and presses its right button (xdotool) at three
// points of the place, the first near its top left, one in its middle and
// one near its bottom right, each on the place's own ground where it holds
// other controls. The press must reach the place's own handler, the one
// menu the place opens must come up, and it must stand at the pointer (its
// corner there; the toolkit turns it to the pointer's other side when the
// screen's edge leaves no room), or, for the cloze's hint menu, at the
// point under its button or box. The places: each screen's page and text,
// the read buttons and speakers, the word card, the key-word list, the
// video and the boxes that keep the system's edit menu. The cloze's and the
// link screen's menus are kept as screenshots, a red cross where the
// pointer pressed (artifacts/right-press-cloze-menu.png,
// right-press-link-menu.png).
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../../layout/shown_controls.h"
#include "app/screen_numbers.h"
#include "reach.h"
#include "window_fixture.h"

namespace programtest {
namespace {

namespace screen = app::screen;
using platform::ui::Control;

// A host that notes each menu of the menu window it is asked to pop up.
class NotingHost : public qthost::QtHost {
 public:
  platform::ui::Menu* PopupMenu(platform::ui::Form& form, platform::ui::Menu& menu,
                                std::optional<platform::ui::Point> at) override {
    asked.push_back(menu.Name());
    return QtHost::PopupMenu(form, menu, at);
  }
  std::vector<platform::Str> asked;
};

// What a press brought up.
struct Popped {
  QRect at;            // the popup's rectangle on the screen
  platform::Str menu;  // its name in the menu window; empty for a box's edit menu
};

constexpr QPointF kThreePoints[] = {{0.2, 0.25}, {0.5, 0.5}, {0.8, 0.75}};
// The menu's corner lies this close to its point.
constexpr int kSlackPx = 2;

QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// What of the widget its containers let be seen, on the screen.
QRect SeenOnScreen(const QWidget* widget) {
  QRect seen = OnScreen(widget);
  for (const QWidget* p = widget->parentWidget(); p != nullptr; p = p->parentWidget()) seen &= OnScreen(p);
  return seen;
}

// What takes the mouse over `widget`: its own shown children, and the shown
// later siblings of it and of its containers, which the toolkit lays on top.
std::vector<QRect> Over(const qthost::QtHost& host, const QWidget* widget) {
  std::vector<QRect> out;
  // A control's own parts (a text box's viewport, a player's picture) are
  // the control.
  const platform::ui::Control* self = host.controlOf(widget);
  auto takes = [&host, self](const QObject* o) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (w == nullptr || w->isWindow() || !w->isVisible() || w->testAttribute(Qt::WA_TransparentForMouseEvents))
      return false;
    const platform::ui::Control* c = host.controlOf(w);
    return c != nullptr && c != self;
  };
  for (const QObject* child : widget->children())
    if (takes(child)) out.push_back(OnScreen(static_cast<const QWidget*>(child)));
  for (const QWidget* w = widget; w->parentWidget() != nullptr && !w->isWindow(); w = w->parentWidget()) {
    const QObjectList& siblings = w->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i)
      if (takes(siblings[i])) out.push_back(OnScreen(static_cast<const QWidget*>(siblings[i])));
  }
  return out;
}

// A grid this fine finds a place's own ground between what lies on it.
constexpr int kGroundStep = 3;

// Where a learner presses `widget` at `fraction` of what is seen of it: the
// point of its own ground (nothing of its own or lying over it takes the
// press there) nearest that point, away from the points in `taken`.
std::optional<QPoint> PressPoint(const qthost::QtHost& host, const QWidget* widget, QPointF fraction,
                                 const std::vector<QPoint>& taken) {
  const QRect seen = SeenOnScreen(widget).adjusted(1, 1, -1, -1);
  if (seen.width() < 1 || seen.height() < 1) return std::nullopt;
  const QPoint aim = seen.topLeft() + QPoint(static_cast<int>(fraction.x() * (seen.width() - 1)),
                                             static_cast<int>(fraction.y() * (seen.height() - 1)));
  const std::vector<QRect> over = Over(host, widget);
  std::optional<QPoint> best;
  int bestDistance = INT_MAX;
  for (int y = seen.top(); y <= seen.bottom(); y += kGroundStep)
    for (int x = seen.left(); x <= seen.right(); x += kGroundStep) {
      const QPoint p(x, y);
      const int d = (p - aim).manhattanLength();
      if (d >= bestDistance) continue;
      if (std::any_of(over.begin(), over.end(), [&](const QRect& r) { return r.contains(p); })) continue;
      if (std::any_of(taken.begin(), taken.end(), [&](QPoint q) { return (q - p).manhattanLength() < 2 * kGroundStep; }))
        continue;
      bestDistance = d;
      best = p;
    }
  return best;
}

// Over the suite: for the report at its end.
struct PressTally {
  int places = 0, presses = 0;
};
PressTally& Tally() {
  static PressTally tally;
  return tally;
}

class RightPress : public ProgramWindow {
 protected:
  std::unique_ptr<qthost::QtHost> MakeHost() override { return std::make_unique<NotingHost>(); }
  NotingHost& noting() { return static_cast<NotingHost&>(*host); }

  static void ClosePopups() {
    while (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) open->close();
  }

  void Enter(int mode) {
    if (w->ModeIndex == mode) return;
    if (w->ModeIndex == screen::kMini || mode == screen::kMini) {
      w->reading.MiniLabel_MouseDown();
      w->reading.MiniLabel_MouseUp();
      Pump(300);
    }
    if (mode != screen::kMini && w->ModeIndex != mode) {
      if (mode == screen::kWordOrder || mode == screen::kFreeSpelling || mode == screen::kReverse)
        w->WriteMode = mode == screen::kWordOrder ? 2 : mode == screen::kFreeSpelling ? 1 : 5;
      w->screens.TabImage_Click(mode);
      Pump(300);
    }
    ASSERT_EQ(w->ModeIndex, mode);
  }

  // A real right press at `global`: what popped up, in order (the press
  // and its release given time to bring up anything); `reached` gets the
  // first control whose mouse handler ran.
  std::vector<Popped> PressAt(QPoint global, std::string* reached) {
    noting().asked.clear();
    std::vector<Popped> popped;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || !menu->isVisible()) return;
      if (!keep_.empty()) {
        watcher.stop();  // the wait below runs the loop
        KeepWithPointer(*menu, global);
        watcher.start(10);
      }
      popped.push_back({menu->geometry(), noting().asked.empty() ? platform::Str() : noting().asked.back()});
      noting().asked.clear();
      ClosePopups();
    });
    watcher.start(10);
    const Control* first = nullptr;
    platform::ui::WatchMouse([&](const Control& raised) {
      if (first == nullptr) {
        first = &raised;
        *reached = layout::testing::NameOf(raised);
      }
    });
    const bool pressed = RealClick(global, 3);
    hosttest::WaitFor([&] { return !popped.empty(); }, 1500);
    Pump(150);
    platform::ui::WatchMouse({});
    watcher.stop();
    ClosePopups();
    EXPECT_TRUE(pressed) << "the X server's test input (xdotool) is not there";
    return popped;
  }

  // Where the toolkit puts a menu of `size` asked for at `point`: there,
  // or turned to the point's other side where the screen's edge leaves no
  // room (a menu at the pointer), or pushed back inside the edge (a menu
  // at a given point).
  static QPoint Expected(QPoint point, QSize size, bool atPointer) {
    const QScreen* s = QGuiApplication::screenAt(point);
    const QRect screenRect = s != nullptr ? s->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
    QPoint at = point;
    if (at.x() + size.width() - 1 > screenRect.right())
      at.setX(atPointer ? point.x() - size.width() : screenRect.right() - size.width() + 1);
    if (at.y() + size.height() - 1 > screenRect.bottom())
      at.setY(atPointer ? point.y() - size.height() : screenRect.bottom() - size.height() + 1);
    return at;
  }

  // The place pressed at three points. `target` is the control pressed
  // (null for the video, whose picture is the engine's); `menu` the menu it
  // opens (empty: the box's own edit menu); `given`, when the menu opens at
  // a point of its own, that point for a press.
  void PressThrice(const std::string& where, const Control* target, QWidget* surface, const platform::Str& menu,
                   const std::function<void()>& prepare = {},
                   const std::function<QPoint()>& given = {}) {
    SCOPED_TRACE(where);
    ++Tally().places;
    std::vector<QPoint> taken;
    for (const QPointF f : kThreePoints) {
      if (prepare) prepare();
      Pump(150);
      const QWidget* widget = target != nullptr ? host->widgetOf(*target) : surface;
      if (widget == nullptr || !widget->isVisible()) {
        ADD_FAILURE() << where << ": " << (widget == nullptr ? "no widget stands for it" : "it is not shown");
        return;
      }
      const std::optional<QPoint> point = PressPoint(*host, widget, f, taken);
      if (!point) {
        std::string over;
        for (const QRect& r : Over(*host, widget))
          if (r.intersects(SeenOnScreen(widget)))
            over += " " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                    std::to_string(r.height());
        const QRect seen = SeenOnScreen(widget);
        ADD_FAILURE() << where << ": no point of its own ground is seen in " << seen.x() << "," << seen.y() << " "
                      << seen.width() << "x" << seen.height() << "; over it:" << over;
        return;
      }
      taken.push_back(*point);
      const std::string at = std::to_string(point->x()) + "," + std::to_string(point->y());
      std::string reached = "no control";
      const QPoint asked = given ? given() : *point;
      const std::vector<Popped> all = PressAt(*point, &reached);
      ++Tally().presses;
      if (target != nullptr) {
        EXPECT_EQ(reached, layout::testing::NameOf(*target)) << "the right press at " << at << " reached " << reached;
      }
      if (all.empty()) {
        ADD_FAILURE() << "a right press at " << at << " brought no menu up";
        continue;
      }
      std::string names;
      for (const Popped& m : all) names += (names.empty() ? "" : ", then ") + platform::ToUtf8(m.menu);
      EXPECT_EQ(all.size(), 1u) << "a right press at " << at << " brought up " << names;
      const Popped* popped = &all.front();
      EXPECT_EQ(platform::ToUtf8(popped->menu), platform::ToUtf8(menu))
          << "a right press at " << at << " brought up another menu (empty: a box's edit menu)";
      const QPoint wanted = Expected(asked, popped->at.size(), !given);
      const QPoint off = popped->at.topLeft() - wanted;
      EXPECT_TRUE(std::abs(off.x()) <= kSlackPx && std::abs(off.y()) <= kSlackPx)
          << "the menu opened at " << popped->at.x() << "," << popped->at.y() << ", " << off.x() << "," << off.y()
          << " px from " << (given ? "its point " : "the pointer ") << wanted.x() << "," << wanted.y()
          << " (pressed at " << at << ")";
    }
  }
  void PressThrice(const std::string& where, const Control& target, const platform::Str& menu,
                   const std::function<void()>& prepare = {}, const std::function<QPoint()>& given = {}) {
    PressThrice(where, &target, nullptr, menu, prepare, given);
  }

  // Under a control of the cloze, 30 twips below its bottom, its left edge
  // at the control's, on the screen.
  QPoint Under(const Control& c) {
    const QWidget* widget = host->widgetOf(c);
    const QPoint bottomLeft = widget->mapToGlobal(QPoint(0, widget->height()));
    return bottomLeft + QPoint(0, static_cast<int>(std::lround(30 * w->DpiRatio / 15.0)));
  }

  // The screen with the menu up, a red cross where the pointer pressed (the
  // X server's picture leaves the pointer out), kept as artifacts/<keep_>
  // once.
  void KeepWithPointer(QMenu& menu, QPoint pointer) {
    if (QTest::qWaitForWindowExposed(&menu, 1000)) QTest::qWait(60);
    QImage shot = menu.screen()->grabWindow(0).toImage();
    QPainter paint(&shot);
    paint.setPen(QPen(Qt::red, 1));
    paint.drawLine(pointer - QPoint(8, 0), pointer + QPoint(8, 0));
    paint.drawLine(pointer - QPoint(0, 8), pointer + QPoint(0, 8));
    paint.end();
    std::filesystem::create_directories(TAWEI_ARTIFACT_DIR);
    EXPECT_TRUE(shot.save(QString::fromStdString(std::string(TAWEI_ARTIFACT_DIR) + "/" + keep_), "PNG"));
    keep_.clear();
  }

  std::string keep_;  // the next menu's screenshot, when named

  void TearDown() override {
    std::printf("right presses: %d places pressed at %d points so far\n", Tally().places, Tally().presses);
    ProgramWindow::TearDown();
  }
};

TEST_F(RightPress, EveryScreensPageAndTextOpenItsSettingsMenuAtThePointer) {
  struct Page {
    int mode;
    const char* where;
    std::function<const Control&()> control;
    const char16_t* menu;
  };
  auto& rd = w->reading;
  auto& dc = w->dictation;
  auto& dr = w->drills;
  const Page pages[] = {
      {screen::kWholeText, "the whole text", [&]() -> const Control& { return rd.AllWordMainPicture; }, u"AllModeSet"},
      {screen::kSentenceStudy, "sentence study", [&]() -> const Control& { return rd.SenModePicture; }, u"SenModeSet"},
      {screen::kMasking, "the masking drill's text", [&]() -> const Control& { return dr.MainPicture; }, u"Yl"},
      {screen::kWordOrder, "word-order dictation", [&]() -> const Control& { return dc.WriteWordModePicture; },
       u"WriteSet"},
      {screen::kWordLink, "the word-sentence link", [&]() -> const Control& { return dr.VoiceModePicture; },
       u"RecordSet"},
      {screen::kFreeSpelling, "free spelling", [&]() -> const Control& { return dc.WriteModePicture; }, u"PenModeSet"},
      {screen::kFreeSpelling, "free spelling's typing box", [&]() -> const Control& { return dc.WriteText; },
       u"PenModeSet"},
      {screen::kRecall, "sentence recall", [&]() -> const Control& { return dr.ClickWordModePicture; }, u"ClickSet"},
      {screen::kCloze, "the cloze", [&]() -> const Control& { return dr.CurrentWordModePicture; },
       u"CurrentWordModeSet"},
      {screen::kOrdering, "word ordering", [&]() -> const Control& { return dr.OrderModePicture; }, u"OrderSet"},
      {screen::kReverse, "reverse dictation", [&]() -> const Control& { return dc.BackModePicture; }, u"BackSet"},
      {screen::kReverse, "reverse dictation's input box", [&]() -> const Control& { return w->screens.P7(3); },
       u"BackSet"},
  };
  for (const Page& p : pages) {
    ASSERT_NO_FATAL_FAILURE(Enter(p.mode));
    // The two screens whose menus opened away from the pointer, kept.
    if (p.mode == screen::kCloze) keep_ = "right-press-cloze-menu.png";
    if (p.mode == screen::kWordLink) keep_ = "right-press-link-menu.png";
    PressThrice("screen " + std::to_string(p.mode) + ", " + p.where, p.control(), p.menu,
                [&] { w->words.WordPicture.setVisible(false); });
  }
}

TEST_F(RightPress, TheReadButtonsAndSpeakersOpenTheSpeedMenuAtThePointer) {
  struct Button {
    int mode;
    const char16_t* name;
    int index;
  };
  const Button buttons[] = {
      {screen::kWholeText, u"AllVoiceImage", 1},     {screen::kSentenceStudy, u"SenPlayCommand", -1},
      {screen::kMasking, u"HornImage", 1},           {screen::kWordOrder, u"WriteCommand", 3},
      {screen::kSentenceStudy, u"VoiceModeCommand", 3}, {screen::kFreeSpelling, u"WriteModeCommand", 0},
      {screen::kRecall, u"ClickWordModeCommand", 0}, {screen::kCloze, u"Command8", -1},
      {screen::kOrdering, u"OrderModeCommand", 3},   {screen::kReverse, u"BackModeCommand", 3},
  };
  for (const Button& b : buttons) {
    ASSERT_NO_FATAL_FAILURE(Enter(b.mode));
    // The whole text shows its speakers once its sentence numbers are
    // hidden.
    if (b.mode == screen::kWholeText && w->reading.ShowIndex.Caption() == u"隐藏句子序号") {
      w->reading.ShowIndex.Pick();
      Pump(300);
    }
    const Control* c = b.index < 0 ? w->Form1.find(b.name) : &w->Form1.findArray(b.name)->at(b.index);
    ASSERT_NE(c, nullptr);
    PressThrice("screen " + std::to_string(b.mode) + ", " + layout::testing::NameOf(*c), *c, u"RightMenu", [&] {
      w->engine.VoicePause();
      w->repeat.ReadTimer.setEnabled(false);
    });
  }
}

TEST_F(RightPress, TheClozeHintMenuOpensUnderItsButtonAndItsBox) {
  ASSERT_NO_FATAL_FAILURE(Enter(screen::kCloze));
  for (const Control* c : {static_cast<const Control*>(&w->drills.Command7[1]),
                           static_cast<const Control*>(&w->drills.CurrentWordWriteText)})
    PressThrice("the cloze's " + layout::testing::NameOf(*c), *c, u"WordCueMenu", {}, [&] { return Under(*c); });
}

TEST_F(RightPress, TheMiniWindowOpensItsMenuAtThePointer) {
  ASSERT_NO_FATAL_FAILURE(Enter(screen::kMini));
  auto& rd = w->reading;
  for (const Control* c :
       {static_cast<const Control*>(&rd.MiniModePicture), static_cast<const Control*>(&rd.MiniChineseTextLabel),
        static_cast<const Control*>(&rd.Text3), static_cast<const Control*>(&rd.Image15),
        static_cast<const Control*>(&w->screens.IconImage[17])})
    if (c->IsShown()) PressThrice("the mini window's " + layout::testing::NameOf(*c), *c, u"MiniSet");
}

TEST_F(RightPress, TheWordCardTheKeyWordListAndTheVideoOpenTheirMenusAtThePointer) {
  // The word card over sentence study, brought up by a click on the
  // sentence's first word: its bar.
  ASSERT_NO_FATAL_FAILURE(Enter(screen::kSentenceStudy));
  auto showCard = [&] {
    if (w->words.WordPicture.IsShown()) return;
    const QWidget* word = host->widgetOf(w->reading.SenWordLabel[1]);
    ASSERT_TRUE(word != nullptr && word->isVisible());
    RealClick(word->mapToGlobal(word->rect().center()));
    hosttest::WaitFor([&] { return w->words.WordPicture.IsShown(); }, 1500);
  };
  showCard();
  Pump(300);
  PressThrice("the word card's bar", w->screens.IconImage[25], u"WordMenu", showCard);
  w->words.WordPicture.setVisible(false);

  // The key-word list under the long lesson's whole text: a row's word and
  // its meaning.
  ASSERT_NO_FATAL_FAILURE(OpenLongLessonWholeText());
  auto& wd = w->words;
  ASSERT_GT(wd.WordRowCount, 1) << "the lesson has no key words";
  auto& rd = w->reading;
  auto showList = [&] {
    rd.AllWordMainPicture.setTop(
        std::max(-wd.WordListPicture.Top(), rd.AllWordTextPicture.Height() - rd.AllWordMainPicture.Height()));
    rd.SetAllThumb();
  };
  showList();
  Pump(300);
  PressThrice("the key-word list's word", wd.EnglishClickLabel[1], u"WordListSet", showList);
  PressThrice("the key-word list's meaning", wd.ChineseClickLabel[1], u"WordListSet", showList);

  // The video in its player window.
  ASSERT_NO_FATAL_FAILURE(OpenFirstVideoLesson());
  ASSERT_NO_FATAL_FAILURE(Enter(screen::kVideo));
  Pump(500);
  QWidget* player = host->widgetOf(w->VoiceForm);
  ASSERT_TRUE(player != nullptr && player->isVisible()) << "the video's player window is not shown";
  PressThrice("the video", nullptr, player, u"VideoModeSet", [&] { w->engine.VoicePause(); });
}

// The boxes that keep the system's edit menu: the timing panel's start and
// end, the link screen's copy box, the word card's meaning editor and the
// two note boxes.
TEST_F(RightPress, TheBoxesThatKeepTheEditMenuOpenItAtThePointer) {
  ASSERT_NO_FATAL_FAILURE(Enter(screen::kWholeText));
  auto& ed = w->timingEditor;
  auto openTiming = [&] {
    if (!ed.SenTimePanel.Visible()) ed.SetReadSound.RaiseClick();
  };
  openTiming();
  PressThrice("the timing panel's start", ed.StartBox, u"", openTiming);
  PressThrice("the timing panel's end", ed.EndBox, u"", openTiming);
  ed.SenTimePanel.setVisible(false);
  auto& rd = w->reading;
  auto openNote = [&] {
    if (!rd.NotePanel.Visible()) rd.SetAnnoShow();
  };
  openNote();
  PressThrice("the whole text's note", rd.AllNoteText, u"", openNote);
  rd.NotePanelClose();

  ASSERT_NO_FATAL_FAILURE(Enter(screen::kSentenceStudy));
  auto showNote = [&] {
    if (w->SenChineseCheck != 1) rd.SenChineseSwitch();
    rd.NoneNotePicture.setVisible(false);
  };
  showNote();
  PressThrice("sentence study's note", rd.SenNoteText, u"", showNote);
  auto& card = w->words.card;
  auto showMeaning = [&] {
    if (card.Text4.IsShown()) return;
    LookUpAWordWithAPhonetic();
    card.WordPictureSet();
    Pump(100);
    card.WordChineseTextLabel.RaiseClick();
  };
  showMeaning();
  PressThrice("the word card's meaning editor", card.Text4, u"", showMeaning);
  w->words.WordPicture.setVisible(false);

  ASSERT_NO_FATAL_FAILURE(Enter(screen::kWordLink));
  PressThrice("the link screen's copy box", w->drills.Text1[3], u"");
}

}  // namespace
}  // namespace programtest
