// Labels on a tall panel that scrolls inside a smaller view: only those in
// sight have a shown widget, and a move, a scroll or a resize that brings one
// into sight shows and paints it at once.
#include <QImage>
#include <QWindow>

#include "platform/ui/form.h"
#include "qt/widgets.h"
#include "support.h"

namespace qthost::test {
namespace {

using namespace platform::ui;

constexpr double kRowH = 240, kColW = 3000, kWordW = 2400;
constexpr int kRows = 100;

class OutOfSightTest : public QtHostTest {
 protected:
  // A view 3000 twips high showing the top of a panel of 100 rows of two
  // red words each, on white.
  void SetUp() override {
    view = &form().add<PictureBox>(u"View");
    view->Move(300, 300, 6000, 3000);
    panel = &form().add<PictureBox>(u"Content", view);
    panel->Move(0, 0, 6000, kRowH * kRows);
    panel->setBackColor(RGB(255, 255, 255));
    words = &form().addArray<Label>(u"Word", panel);
    for (int i = 1; i <= 2 * kRows; ++i) {
      Label& l = words->Load(i);
      l.setCaption(u"word");
      l.setBackColor(RGB(255, 0, 0));
      l.Move(kColW * ((i - 1) % 2), kRowH * Row(i), kWordW, kRowH);
      l.setVisible(true);
    }
    showActive();
  }
  // Word i (from 1) is in row (i - 1) / 2, the odd ones on the left.
  static int Row(int i) { return (i - 1) / 2; }
  bool Shown(const Control& c) {
    QWidget* w = widget(c);
    return w != nullptr && w->isVisible();
  }
  // The panel scrolled so that `row` is at the view's top.
  void ScrollTo(int row) { panel->Move(0, -kRowH * row, panel->Width(), panel->Height()); }
  // Rows first..last (inclusive) have shown widgets, the others none shown.
  void ExpectShownRows(int first, int last, const char* when) {
    for (int i = 1; i <= 2 * kRows; ++i)
      ASSERT_EQ(Shown((*words)[i]), Row(i) >= first && Row(i) <= last) << "word " << i << " " << when;
  }
  // The colour the view paints near a word's top right corner, clear of
  // its caption and inside the view even for a word half in sight.
  QColor Painted(const Label& l) {
    QWidget* v = widget(*view);
    const QPoint at(qRound((l.Left() + l.Width()) / host.twipsPerPixel()) - 3,
                    qRound((l.Top() + panel->Top()) / host.twipsPerPixel()) + 3);
    return v->grab().toImage().pixelColor(at);
  }
  PictureBox* view = nullptr;
  PictureBox* panel = nullptr;
  ControlArray<Label>* words = nullptr;
};

TEST_F(OutOfSightTest, OnlyWordsInSightHaveAShownWidget) {
  // Row 12 reaches over the view's lower edge: partly seen is in sight.
  ExpectShownRows(0, 12, "at the top");
  for (int i = 2 * 13 + 1; i <= 2 * kRows; ++i) EXPECT_EQ(widget((*words)[i]), nullptr) << "none made: " << i;
  EXPECT_TRUE((*words)[1].Visible() && (*words)[2 * kRows].Visible()) << "the model is untouched";
}

TEST_F(OutOfSightTest, ScrollingShowsAndPaintsTheWordsComingIntoSight) {
  const struct {
    int top, lastShown;
  } steps[] = {{50, 62}, {51, 63}, {kRows - 12, kRows - 1}, {0, 12}, {30, 42}};
  for (const auto& s : steps) {
    ScrollTo(s.top);
    // Before the event loop runs: the next paint finds them already shown.
    ExpectShownRows(s.top, s.lastShown, ("scrolled to " + std::to_string(s.top)).c_str());
    for (int i : {2 * s.top + 1, 2 * s.lastShown + 2}) {
      EXPECT_EQ(Painted((*words)[i]), QColor(255, 0, 0)) << "word " << i << " at " << s.top;
    }
    // The gap between the two columns stays the panel's own white.
    QWidget* v = widget(*view);
    const QPoint gap(qRound((kWordW + 300) / host.twipsPerPixel()), 5);
    EXPECT_EQ(v->grab().toImage().pixelColor(gap), QColor(255, 255, 255)) << s.top;
  }
}

TEST_F(OutOfSightTest, AWordMovedIntoSightShowsAndOutOfSightHides) {
  Label& far = (*words)[2 * kRows];
  far.setBackColor(RGB(0, 0, 255));
  far.Move(kWordW, kRowH * 2, kColW - kWordW, kRowH);  // into the gap of row 2
  ASSERT_TRUE(Shown(far));
  EXPECT_EQ(Painted(far), QColor(0, 0, 255));
  far.Move(kColW, kRowH * (kRows - 1), kWordW, kRowH);
  EXPECT_FALSE(Shown(far));
  EXPECT_TRUE(far.Visible());
}

TEST_F(OutOfSightTest, AWordHiddenAndShownAgainOutOfSightStaysUnshown) {
  Label& never = (*words)[151];  // never in sight
  Label& seen = (*words)[4];     // in sight, then scrolled away
  Label& hidden = (*words)[6];   // hidden by the program while in sight
  hidden.setVisible(false);
  ScrollTo(40);
  for (Label* l : {&never, &seen}) {
    l->setVisible(false);
    l->setVisible(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Shown(*l)) << l->Index();
  }
  EXPECT_EQ(widget(never), nullptr);
  // Back in sight, each is as the program left it.
  ScrollTo(0);
  EXPECT_TRUE(Shown(seen));
  EXPECT_FALSE(Shown(hidden));
  hidden.setVisible(true);
  EXPECT_TRUE(Shown(hidden));
}

TEST_F(OutOfSightTest, AViewGrownOrShownAgainShowsWhatItNowUncovers) {
  view->Move(300, 300, 6000, 5000);  // rows 0..20 now
  ExpectShownRows(0, 20, "view grown");
  // Scrolled while the view is hidden, shown again.
  view->setVisible(false);
  ScrollTo(70);
  view->setVisible(true);
  ExpectShownRows(70, 90, "view shown again");
  EXPECT_EQ(Painted((*words)[2 * 80 + 1]), QColor(255, 0, 0));
}

TEST_F(OutOfSightTest, ClickingAWordInSightRaisesItsClick) {
  std::vector<int> clicked;
  ScrollTo(60);
  Label& word = (*words)[2 * 63 + 2];
  word.on().Click = [&](int index) { clicked.push_back(index); };
  QWidget* win = widget(form());
  QWidget* w = widget(word);
  ASSERT_NE(w, nullptr);
  // Through the window, where the toolkit finds the widget under the mouse.
  QTest::mouseClick(win->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(win, w->rect().center()));
  EXPECT_EQ(clicked, std::vector<int>{2 * 63 + 2});
}

}  // namespace
}  // namespace qthost::test
