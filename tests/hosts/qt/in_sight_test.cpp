// What the host does for controls out of sight and for many controls at
// once: no widget until shown, changes made meanwhile arriving when shown,
// stacking and visibility of a panel's many labels, and labels painting
// their caption again after a change.
#include <QImage>

#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "qt/text.h"
#include "qt/widgets.h"
#include "support.h"

namespace qthost::test {
namespace {

using namespace platform::ui;

TEST_F(QtHostTest, ALabelShownLateGetsItsWidgetWithWhatChangedMeanwhile) {
  auto& panel = form().add<PictureBox>(u"Panel");
  panel.Move(0, 0, 6000, 3000);
  panel.setVisible(false);
  auto& words = form().addArray<Label>(u"Word", &panel);
  form().Show();
  for (int i = 1; i <= 20; ++i) {
    Label& l = words.Load(i);
    l.setCaption(u"word");
    l.Move(150.0 * i, 150, 600, 300);
    l.setVisible(true);
  }
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(widget(words[i]), nullptr) << i;

  panel.setVisible(true);
  auto* w = widgetAs<LabelWidget>(words[7]);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->parentWidget(), widget(panel));
  EXPECT_EQ(w->text(), u"word");
  EXPECT_EQ(w->geometry(), Px(host, 1050, 150, 600, 300));

  // Hidden again, the label changes; its widget has it once it shows.
  panel.setVisible(false);
  words[7].setCaption(u"changed");
  words[7].Move(2400, 900, 1200, 450);
  words[7].setFontSize(14);
  words[7].setForeColor(RGB(0, 0, 200));
  panel.setVisible(true);
  EXPECT_EQ(w->text(), u"changed");
  EXPECT_EQ(w->geometry(), Px(host, 2400, 900, 1200, 450));
  EXPECT_EQ(w->font(), ToQFont(words[7].font()));
  EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(0, 0, 200));

  // The same for a label hidden by itself.
  words[8].setVisible(false);
  words[8].setCaption(u"later");
  words[8].setVisible(true);
  EXPECT_EQ(widgetAs<LabelWidget>(words[8])->text(), u"later");
}

TEST_F(QtHostTest, APanelsManyLabelsStackAsTheModelOrdersThem) {
  auto& panel = form().add<PictureBox>(u"Panel");
  panel.Move(0, 0, 6000, 3000);
  panel.setVisible(false);
  auto& words = form().addArray<Label>(u"Word", &panel);
  for (int i = 1; i <= 40; ++i) {
    Label& l = words.Load(i);
    l.Move(0, 0, 1500, 1500);  // all on one spot
    l.setVisible(true);
  }
  words[25].ZOrder(0);
  form().Show();
  panel.setVisible(true);
  QWidget* win = widget(form());
  EXPECT_EQ(win->childAt(10, 10), widget(words[25])) << "brought to the front";
  words[25].ZOrder(1);
  EXPECT_EQ(win->childAt(10, 10), widget(words[1])) << "the first made is on top";
  // One more, made while the others have widgets, goes behind them all.
  auto& last = words.Load(41);
  last.Move(0, 0, 3000, 3000);
  last.setVisible(true);
  const QPoint beyond(qRound(2000 / host.twipsPerPixel()), qRound(2000 / host.twipsPerPixel()));
  EXPECT_EQ(win->childAt(10, 10), widget(words[1]));
  EXPECT_EQ(win->childAt(beyond), widget(last));
}

TEST_F(QtHostTest, LabelsHiddenAndShownTogetherEndAsTheModelLeavesThem) {
  auto& panel = form().add<PictureBox>(u"Panel");
  panel.Move(0, 0, 6000, 3000);
  auto& words = form().addArray<Label>(u"Word", &panel);
  for (int i = 1; i <= 60; ++i) {
    Label& l = words.Load(i);
    l.Move(90.0 * i, 0, 90, 300);
    l.setVisible(true);
  }
  showActive();
  QWidget* w5 = widget(words[5]);
  ASSERT_NE(w5, nullptr);
  // Each case hides the first `hide` labels, then shows the first
  // `showAgain` of them again, in one go.
  struct Case {
    int hide, showAgain;
  } cases[] = {{60, 60}, {60, 30}, {10, 3}, {60, 0}};
  for (const Case& c : cases) {
    for (int i = 1; i <= c.hide; ++i) words[i].setVisible(false);
    for (int i = 1; i <= c.showAgain; ++i) words[i].setVisible(true);
    // Asked for, a widget is as its control is, before and after the
    // handler returns.
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 1; i <= 60; ++i)
        ASSERT_EQ(widget(words[i])->isVisible(), words[i].Visible()) << i << " after " << c.hide << "/" << c.showAgain;
      QCoreApplication::processEvents();
    }
    EXPECT_TRUE(widget(panel)->isVisible());
    for (int i = 1; i <= 60; ++i) words[i].setVisible(true);
  }
  EXPECT_EQ(widget(words[5]), w5) << "the same widget throughout";
}

TEST_F(QtHostTest, FocusInAPanelStaysWhileItsLabelsChange) {
  auto& panel = form().add<PictureBox>(u"Panel");
  panel.Move(0, 0, 6000, 3000);
  auto& box = form().add<TextBox>(u"Box", &panel);
  box.Move(0, 2000, 3000, 400);
  auto& words = form().addArray<Label>(u"Word", &panel);
  for (int i = 1; i <= 40; ++i) words.Load(i).setVisible(true);
  showActive();
  box.SetFocus();
  ASSERT_TRUE(RunUntil([&] { return widget(box)->hasFocus(); }));
  for (int i = 1; i <= 40; ++i) words[i].setVisible(false);
  QCoreApplication::processEvents();
  EXPECT_TRUE(widget(box)->hasFocus());
  EXPECT_FALSE(widget(words[1])->isVisible());
}

QImage Picture(QWidget* w) { return w->grab().toImage(); }

TEST_F(QtHostTest, ALabelPaintsItsNewCaptionFontAndWidth) {
  auto& label = form().add<Label>(u"Label1");
  label.Move(150, 150, 3000, 600);
  label.setCaption(u"first words");
  form().Show();
  auto* w = widgetAs<LabelWidget>(label);
  ASSERT_NE(w, nullptr);
  const QImage first = Picture(w);
  label.setCaption(u"other words");
  const QImage other = Picture(w);
  EXPECT_NE(other, first);
  label.setCaption(u"first words");
  EXPECT_EQ(Picture(w), first);
  label.setFontSize(16);
  EXPECT_NE(Picture(w), first);
  label.setFontSize(Font{}.size);
  EXPECT_EQ(Picture(w), first);
  // Narrower, a wrapping label breaks its caption onto a second row.
  label.setCaption(u"first words first words");
  const QImage wide = Picture(w);
  label.setWidth(900);
  label.setWidth(3000);
  EXPECT_EQ(Picture(w), wide);
  label.setWidth(900);
  const QImage narrow = Picture(w);
  label.setWidth(3000);
  label.setWidth(900);
  EXPECT_EQ(Picture(w), narrow);
}

}  // namespace
}  // namespace qthost::test
