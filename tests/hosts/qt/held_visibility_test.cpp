// Labels shown and hidden many at a time: a widget changed back before the
// event loop runs is never shown or hidden at all, and whatever the loop
// delivers next (a paint, a click, the focus) finds every widget as the
// model left it.
#include <map>

#include <QImage>

#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "qt/text.h"
#include "qt/widgets.h"
#include "support.h"

namespace qthost::test {
namespace {

using namespace platform::ui;

// Counts the show and hide events each widget gets.
class ShowHideCount : public QObject {
 public:
  std::map<const QObject*, int> shows, hides;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show) ++shows[o];
    if (e->type() == QEvent::Hide) ++hides[o];
    return false;
  }
};

class HeldVisibilityTest : public QtHostTest {
 protected:
  // A panel of `n` labels side by side, all shown, in a window on show.
  ControlArray<Label>& Words(int n) {
    auto& panel = form().add<PictureBox>(u"Panel");
    panel.Move(0, 0, 8000, 3000);
    auto& words = form().addArray<Label>(u"Word", &panel);
    for (int i = 1; i <= n; ++i) {
      Label& l = words.Load(i);
      l.setCaption(u"w" + platform::Str(1, static_cast<char16_t>(u'a' + i % 26)));
      l.Move(120.0 * i, 0, 120, 300);
      l.setVisible(true);
    }
    showActive();
    return words;
  }
  void Watch(const ControlArray<Label>& words, int n) {
    for (int i = 1; i <= n; ++i) host.widgetOf(words[i])->installEventFilter(&count);
  }
  ShowHideCount count;
};

TEST_F(HeldVisibilityTest, ALabelChangedBackInOneGoIsNeverShownOrHidden) {
  auto& words = Words(40);
  words[31].setVisible(false);
  QCoreApplication::processEvents();
  Watch(words, 40);
  // Hidden and shown again (1..30); shown to measure from and hidden again
  // (31); hidden for good (32..40, the last of them shown and hidden again).
  for (int i = 1; i <= 30; ++i) words[i].setVisible(false);
  for (int i = 1; i <= 30; ++i) {
    words[i].Move(150.0 * i, 600, 150, 300);
    words[i].setVisible(true);
  }
  words[31].setVisible(true);
  words[31].setVisible(false);
  for (int i = 32; i <= 40; ++i) words[i].setVisible(false);
  words[40].setVisible(true);
  words[40].setVisible(false);
  QCoreApplication::processEvents();

  for (int i = 1; i <= 31; ++i) {
    const QWidget* w = widget(words[i]);
    EXPECT_EQ(count.shows[w] + count.hides[w], 0) << i;
    EXPECT_EQ(w->isVisible(), i <= 30) << i;
  }
  for (int i = 32; i <= 40; ++i) {
    EXPECT_FALSE(widget(words[i])->isVisible()) << i;
    EXPECT_EQ(count.hides[widget(words[i])], 1) << i;
  }
  const double tpp = host.twipsPerPixel();
  EXPECT_EQ(widget(words[7])->geometry(), QRect(qRound(1050 / tpp), qRound(600 / tpp), qRound(150 / tpp), qRound(300 / tpp)));
}

TEST_F(HeldVisibilityTest, TheNextPaintShowsOnlyWhatTheModelShows) {
  auto& words = Words(10);
  QWidget* panel = widget(*words[1].Parent());
  QCoreApplication::processEvents();
  const QImage all = panel->grab().toImage();
  // Nobody asks the host for a widget: the event loop alone brings the
  // changes about before anything is painted.
  for (int i = 1; i <= 10; ++i) words[i].setVisible(false);
  QCoreApplication::processEvents();
  const QImage none = panel->grab().toImage();
  EXPECT_NE(none, all);
  for (int i = 1; i <= 10; ++i) words[i].setVisible(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->grab().toImage(), all);
  words[4].setVisible(false);
  QCoreApplication::processEvents();
  const QImage three = panel->grab().toImage();
  EXPECT_NE(three, all);
  EXPECT_NE(three, none);
}

TEST_F(HeldVisibilityTest, ABoxShownAndFocusedInOneGoTakesTheFocus) {
  auto& box = form().add<TextBox>(u"Box");
  box.Move(150, 150, 3000, 400);
  box.setVisible(false);
  auto& other = form().add<TextBox>(u"Other");
  other.Move(150, 900, 3000, 400);
  showActive();
  other.SetFocus();
  ASSERT_TRUE(RunUntil([&] { return widget(other)->hasFocus(); }));
  box.setVisible(true);
  box.SetFocus();
  EXPECT_TRUE(RunUntil([&] { return widget(box)->hasFocus(); }));
  // The box with the focus, hidden, gives it up at once, as before.
  box.setVisible(false);
  EXPECT_FALSE(host.widgetOf(box)->hasFocus());
  EXPECT_FALSE(host.widgetOf(box)->isVisible());
}

TEST_F(HeldVisibilityTest, APanelHiddenWithItsLabelsChangingEndsHidden) {
  auto& words = Words(20);
  auto& panel = static_cast<PictureBox&>(*words[1].Parent());
  panel.setVisible(false);
  for (int i = 1; i <= 20; ++i) {
    words[i].setVisible(false);
    words[i].setVisible(true);
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(widget(panel)->isVisible());
  EXPECT_FALSE(widget(words[3])->isVisible());
  panel.setVisible(true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(widget(words[3])->isVisible());
}

}  // namespace
}  // namespace qthost::test
