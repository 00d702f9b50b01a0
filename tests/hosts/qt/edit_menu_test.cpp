// A right-click or the menu key in a typing box: the model's edit menu where
// the box offers one, whose picks act through the model; nothing anywhere else.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QWindow>

#include "platform/ui/textbox.h"
#include "support.h"

namespace qthost::test {
namespace {

using namespace platform::ui;

class EditMenuTest : public QtHostTest {
 protected:
  // A right-click on the box as the window system delivers it (the press
  // brings the context-menu event).
  void rightClick(const TextBox& box) {
    QWidget* window = widget(form());
    QWidget* w = widget(box);
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, w->mapTo(window, w->rect().center()));
  }
  // Picks the item with `caption` from the next menu, noting every item as
  // "caption" or "caption off", and "-" for separators.
  void pickNext(const QString& caption) {
    OnNextModal([this, caption](QWidget* w) {
      auto* menu = qobject_cast<QMenu*>(w);
      ASSERT_NE(menu, nullptr);
      for (QAction* a : menu->actions()) {
        const QString text = QString(a->text()).remove(QLatin1Char('&'));
        items << (a->isSeparator() ? QStringLiteral("-") : a->isEnabled() ? text : text + QStringLiteral(" off"));
        if (text == caption) menu->setActiveAction(a);
      }
      QTest::keyClick(menu, Qt::Key_Return);
    });
  }
  QStringList items;
};

TEST_F(EditMenuTest, ABoxThatOffersTheMenuShowsTheSixItemsAndAPickActsThroughTheModel) {
  auto& line = form().add<TextBox>(u"Copy");
  line.Move(100, 100, 3000, 400);
  auto& note = form().add<TextBox>(u"Note");
  note.setMultiLine(true);
  note.Move(100, 800, 3000, 1200);
  std::vector<platform::Str> changes;
  note.on().Change = [&](int) { changes.push_back(note.Text()); };
  showActive();
  line.setText(u"hello world");
  line.setSelStart(2);
  host.ClipboardSetText(u"你好\nworld");

  pickNext(QString::fromUtf8("全选(A)"));
  rightClick(line);
  const QStringList expected = {QString::fromUtf8("撤消(U) off"), "-", QString::fromUtf8("剪切(T) off"),
                                QString::fromUtf8("复制(C) off"), QString::fromUtf8("粘贴(P)"),
                                QString::fromUtf8("删除(D) off"), "-", QString::fromUtf8("全选(A)")};
  EXPECT_EQ(items, expected);
  EXPECT_EQ(line.SelStart(), 0);
  EXPECT_EQ(line.SelLength(), 11);
  EXPECT_EQ(widgetAs<QLineEdit>(line)->selectedText(), "hello world");

  // A multi-line box takes the menu from its viewport; the paste is the
  // model's, line breaks and all.
  pickNext(QString::fromUtf8("粘贴(P)"));
  rightClick(note);
  EXPECT_EQ(note.Text(), u"你好\r\nworld");
  EXPECT_EQ(changes, std::vector<platform::Str>{u"你好\r\nworld"});
  EXPECT_EQ(widgetAs<QPlainTextEdit>(note)->toPlainText(), QString::fromUtf8("你好\nworld"));
  EXPECT_TRUE(note.HasFocus());

  // The menu key opens the menu of the box with the focus; undo takes the
  // paste back.
  items.clear();
  pickNext(QString::fromUtf8("撤消(U)"));
  QTest::keyClick(widget(note), Qt::Key_Menu);
  ASSERT_FALSE(items.isEmpty());
  EXPECT_EQ(items[0], QString::fromUtf8("撤消(U)"));
  EXPECT_EQ(note.Text(), u"");
  EXPECT_EQ(widgetAs<QPlainTextEdit>(note)->toPlainText(), "");
}

TEST_F(EditMenuTest, ABoxWithoutTheMenuShowsNone) {
  auto& answer = form().add<TextBox>(u"Answer");
  answer.Move(100, 100, 3000, 400);
  answer.setEditMenu(false);
  std::vector<std::string> mouse;
  answer.on().MouseDown = [&](int, int button, int, double, double) { mouse.push_back("down " + std::to_string(button)); };
  answer.on().MouseUp = [&](int, int button, int, double, double) { mouse.push_back("up " + std::to_string(button)); };
  showActive();
  answer.setText(u"secret");
  // Should a menu open after all, it is closed again so that the test ends.
  bool opened = false;
  QObject guard;
  auto closeAnyMenu = [&] {
    QTimer::singleShot(300, &guard, [&] {
      if (QWidget* w = QApplication::activePopupWidget()) {
        opened = true;
        w->close();
      }
    });
  };
  closeAnyMenu();
  rightClick(answer);
  QTest::qWait(20);
  EXPECT_FALSE(opened);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  answer.SetFocus();
  closeAnyMenu();
  QTest::keyClick(widget(answer), Qt::Key_Menu);
  QTest::qWait(20);
  EXPECT_FALSE(opened);
  // The program's own handlers still see the right button.
  EXPECT_EQ(mouse, (std::vector<std::string>{"down 2", "up 2"}));
}

}  // namespace
}  // namespace qthost::test
