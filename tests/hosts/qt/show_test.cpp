// Showing a panel of many labels: the widgets of those in sight made and
// shown with the panel in one go, at their places; the focus left where it is; and labels
// scrolled out of sight painted once they come into it.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "qt/widgets.h"
#include "support.h"

namespace qthost::test {
namespace {

using namespace platform::ui;

// The order in which widgets are told they are shown.
class ShowOrder : public QObject {
 public:
  ShowOrder() { qApp->installEventFilter(this); }
  ~ShowOrder() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) shown.push_back(static_cast<QWidget*>(o));
    return false;
  }
  int at(const QWidget* w) const {
    auto it = std::find(shown.begin(), shown.end(), w);
    return it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
  }
  std::vector<QWidget*> shown;
};

// What the window system was last handed for the window.
QImage OnScreen(QWidget* window) {
  return QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
}

// A panel with a row of words and, inside it, a box of 200 lines of three
// words each (one word in five hidden).
struct WordPanel {
  PictureBox* panel;
  PictureBox* box;
  ControlArray<Label>* row;
  ControlArray<Label>* words;
  static constexpr int kRow = 20, kWords = 600;
  // Word i lies at least partly inside the panel (the box starts 300 twips
  // down a panel 5000 high).
  static bool InSight(int i) { return 300 + 240.0 * ((i - 1) / 3) < 5000; }

  explicit WordPanel(Form& form) {
    panel = &form.add<PictureBox>(u"Panel");
    panel->Move(0, 0, 8000, 5000);
    panel->setVisible(false);
    row = &form.addArray<Label>(u"RowWord", panel);
    for (int i = 1; i <= kRow; ++i) {
      Label& l = row->Load(i);
      l.setCaption(u"row");
      l.Move(300.0 * i, 0, 300, 240);
      l.setVisible(true);
    }
    box = &form.add<PictureBox>(u"Box", panel);
    box->Move(0, 300, 7500, 240.0 * (kWords / 3));
    words = &form.addArray<Label>(u"Word", box);
    for (int i = 1; i <= kWords; ++i) {
      Label& l = words->Load(i);
      l.setCaption(u"w");
      l.Move(1500.0 * ((i - 1) % 3), 240.0 * ((i - 1) / 3), 1200, 240);
      l.setVisible(i % 5 != 0);
    }
  }
};

TEST_F(QtHostTest, APanelShownTheFirstTimeShowsAllItsLabelsWithItInOneGo) {
  WordPanel p(form());
  showActive();
  ASSERT_EQ(widget(*p.panel), nullptr);
  ShowOrder order;
  p.panel->setVisible(true);

  QWidget* panel = widget(*p.panel);
  QWidget* box = widget(*p.box);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(box->parentWidget(), panel);
  EXPECT_EQ(box->geometry(), Px(host, 0, 300, 7500, 240.0 * (WordPanel::kWords / 3)));
  for (int i = 1; i <= WordPanel::kRow; ++i) {
    QWidget* w = widget((*p.row)[i]);
    ASSERT_NE(w, nullptr) << i;
    EXPECT_TRUE(w->isVisible()) << i;
    EXPECT_EQ(w->parentWidget(), panel) << i;
    EXPECT_EQ(w->geometry(), Px(host, 300.0 * i, 0, 300, 240)) << i;
  }
  for (int i = 1; i <= WordPanel::kWords; ++i) {
    Label& l = (*p.words)[i];
    if (!l.Visible()) {
      EXPECT_EQ(widget(l), nullptr) << "a hidden label costs no widget: " << i;
      continue;
    }
    if (!WordPanel::InSight(i)) {
      EXPECT_EQ(widget(l), nullptr) << "a label below the panel's edge costs no widget: " << i;
      continue;
    }
    auto* w = widgetAs<LabelWidget>(l);
    ASSERT_NE(w, nullptr) << i;
    EXPECT_TRUE(w->isVisible()) << i;
    EXPECT_EQ(w->parentWidget(), box) << i;
    EXPECT_EQ(w->text(), u"w");
    EXPECT_EQ(w->geometry(), Px(host, 1500.0 * ((i - 1) % 3), 240.0 * ((i - 1) / 3), 1200, 240)) << i;
  }
  // Made while the panel was still hidden, the labels were shown by it, so
  // the panel heard it was shown after all of them: none was shown alone
  // under a parent already on screen.
  const int panelShown = order.at(panel);
  ASSERT_GE(panelShown, 0);
  EXPECT_GT(panelShown, order.at(box));
  for (int i = 1; i <= WordPanel::kWords; i += 7) {
    if ((*p.words)[i].Visible() && WordPanel::InSight(i)) {
      EXPECT_GT(order.at(box), order.at(widget((*p.words)[i]))) << i;
    }
  }
  EXPECT_GT(panelShown, order.at(widget((*p.row)[WordPanel::kRow])));
}

TEST_F(QtHostTest, TheFocusStaysWhereItIsWhileAPanelOfManyLabelsComesAndGoes) {
  auto& strip = form().add<PictureBox>(u"Strip");
  strip.Move(0, 5200, 8000, 600);
  auto& typing = form().add<TextBox>(u"Typing", &strip);
  typing.Move(0, 0, 3000, 400);
  WordPanel p(form());
  showActive();
  typing.SetFocus();
  ASSERT_TRUE(RunUntil([&] { return widget(typing)->hasFocus(); }));
  // A screen change: the panel shown (its widgets made the first time),
  // hidden and shown again, the events run in between.
  for (bool visible : {true, false, true}) {
    p.panel->setVisible(visible);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget(typing)->hasFocus()) << visible;
    EXPECT_EQ(QApplication::focusWidget(), widget(typing)) << visible;
  }
}

TEST_F(QtHostTest, ALabelShownAgainAloneInSightIsPainted) {
  WordPanel p(form());
  Label& word = (*p.words)[4];  // in the box's second line
  showActive();
  p.panel->setVisible(true);
  QWidget* win = widget(form());
  const QPoint spot = widget(word)->mapTo(win, widget(word)->rect().center());
  word.setVisible(false);
  QTest::qWait(50);
  word.setBackColor(RGB(255, 0, 0));  // out of sight: its widget paints it when shown
  ASSERT_NE(OnScreen(win).pixelColor(spot), QColor(255, 0, 0));
  word.setVisible(true);
  EXPECT_TRUE(RunUntil([&] { return OnScreen(win).pixelColor(spot) == QColor(255, 0, 0); }, 2000));
}

TEST_F(QtHostTest, ALabelOutOfSightIsPaintedWhenItComesIntoSight) {
  WordPanel p(form());
  // The last line of words, far below the panel, in a colour of its own.
  Label& far = (*p.words)[WordPanel::kWords - 1];
  far.setBackColor(RGB(255, 0, 0));
  showActive();
  p.panel->setVisible(true);
  QWidget* win = widget(form());
  EXPECT_EQ(widget(far), nullptr) << "no widget while out of sight";
  QTest::qWait(50);
  const QPoint spot = Px(host, 1500, 2000, 1200, 240).center();
  EXPECT_NE(OnScreen(win).pixelColor(spot), QColor(255, 0, 0)) << "out of sight yet";

  // The box scrolls its last line to 2000 twips below the panel's top; the
  // label itself did not change since it was shown.
  const double lastTop = 240.0 * (WordPanel::kWords / 3 - 1);
  p.box->Move(0, 2000 - lastTop, p.box->Width(), p.box->Height());
  QWidget* farWidget = widget(far);
  ASSERT_NE(farWidget, nullptr);
  EXPECT_TRUE(farWidget->isVisible());
  const QPoint now = farWidget->mapTo(win, farWidget->rect().center());
  ASSERT_LE((now - spot).manhattanLength(), 2);
  EXPECT_TRUE(RunUntil([&] { return OnScreen(win).pixelColor(now) == QColor(255, 0, 0); }, 2000));
}

}  // namespace
}  // namespace qthost::test
