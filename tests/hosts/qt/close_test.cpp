// Closing a window of thousands of controls: its widget takes all of theirs
// down with it in one pass, and a window it owns lives on.
#include <QPointer>

#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "support.h"

namespace qthost::test {
namespace {

using namespace platform::ui;

// Counts the children taken from a widget one at a time; a widget deleting
// its own children in one pass tells nobody.
class ChildRemovals : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ChildRemoved) ++count;
    return false;
  }
  int count = 0;
};

TEST_F(QtHostTest, ClosingAWindowOfThousandsOfControlsLeavesNoWidgetOfItsOwnAndKeepsTheWindowItOwns) {
  constexpr int kLabels = 3000;
  auto big = std::make_unique<Form>(u"Lesson");
  big->Move(0, 0, 9000, 6000);
  auto& labels = big->addArray<Label>(u"Label1");
  auto& panel = big->add<Frame>(u"Panel");
  panel.Move(0, 3000, 9000, 3000);
  auto& inPanel = big->addArray<Label>(u"Word", &panel);
  auto& box = big->add<TextBox>(u"Text1");
  for (int i = 1; i <= kLabels; ++i) {
    labels.Load(i).Move(10.0 * (i % 100), 20.0 * (i / 100), 300, 240);
    labels[i].setVisible(true);
    inPanel.Load(i).Move(10.0 * (i % 100), 20.0 * (i / 100), 300, 240);
    inPanel[i].setVisible(true);
  }
  big->Show();
  form().Show(big.get());  // owned by the window that closes

  std::vector<QPointer<QWidget>> made;
  for (int i = 1; i <= kLabels; i += 37) {
    made.emplace_back(widget(labels[i]));
    made.emplace_back(widget(inPanel[i]));
  }
  made.emplace_back(widget(panel));
  made.emplace_back(widget(box));
  QPointer<QWidget> window = widget(*big);
  for (const auto& w : made) ASSERT_FALSE(w.isNull());
  ASSERT_FALSE(window.isNull());
  ChildRemovals removals;
  window->installEventFilter(&removals);
  widget(panel)->installEventFilter(&removals);

  big.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_TRUE(window.isNull());
  for (size_t k = 0; k < made.size(); ++k) EXPECT_TRUE(made[k].isNull()) << k;
  // Only the owned window left it, to live on: no control's widget was
  // looked for among its siblings to be taken out on its own.
  EXPECT_LE(removals.count, 1);
  QWidget* owned = widget(form());
  ASSERT_NE(owned, nullptr);
  EXPECT_TRUE(owned->isVisible());
  EXPECT_EQ(owned->parentWidget(), nullptr);
}

}  // namespace
}  // namespace qthost::test
