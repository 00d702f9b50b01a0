// The course tree on the real window: a course the learner never opened
// shows that it can be opened, its lessons appear with their titles the
// moment it opens (by its expander or by the keyboard), and picking one of
// them opens that lesson.
#include <QTest>
#include <QTreeWidget>

#include "lesson/book_table.h"
#include "platform/str.h"
#include "sample_texts.h"
#include "window_fixture.h"

namespace programtest {
namespace {

using CourseTreeWindow = ProgramWindow;

// A real left click at `at` in the tree's viewport.
void ClickAt(QTreeWidget& tree, QPoint at) { QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at); }

TEST_F(CourseTreeWindow, ACourseOpenedByItsExpanderListsItsLessonsAndAClickOpensOne) {
  auto* tree = qobject_cast<QTreeWidget*>(host->widgetOf(w->lessons.TreeView1));
  ASSERT_NE(tree, nullptr);
  // The library's second course: the start opened the first one's lesson.
  const sample::Course& course = sample::SampleCourses().at(1);
  const lesson::Book& book = lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)];
  ASSERT_NE(platform::Str(book.name), w->CurrentBook) << "the start opened the course under test";
  QTreeWidgetItem* item = tree->topLevelItem(course.row - 1);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->text(0).toStdString(), platform::ToUtf8(book.name));
  const platform::ui::TreeNode& node = w->lessons.TreeView1.Node(item->data(0, Qt::UserRole).toInt());
  ASSERT_FALSE(node.Expanded());
  EXPECT_FALSE(item->isExpanded());
  EXPECT_TRUE(tree->model()->hasChildren(tree->indexFromItem(item))) << "a closed course shows no expander";

  // The expander stands left of the item's text.
  tree->scrollToItem(item);
  Pump(50);
  const QRect row = tree->visualItemRect(item);
  ClickAt(*tree, QPoint(row.left() - tree->indentation() / 2, row.center().y()));
  Pump(50);
  EXPECT_TRUE(node.Expanded()) << "the opening did not reach the course tree";
  ASSERT_TRUE(item->isExpanded());
  ASSERT_EQ(item->childCount(), book.lessons);
  for (const sample::Lesson& l : course.lessons) {
    const QString text = item->child(l.number - 1)->text(0);
    EXPECT_TRUE(text.endsWith(QString::fromStdString(l.title))) << text.toStdString();
  }

  // A click on a lesson opens it.
  const sample::Lesson& lesson = course.lessons.back();
  QTreeWidgetItem* lessonItem = item->child(lesson.number - 1);
  tree->scrollToItem(lessonItem);
  Pump(50);
  ClickAt(*tree, tree->visualItemRect(lessonItem).center());
  Pump(300);
  EXPECT_EQ(w->CurrentBook, platform::Str(book.name));
  EXPECT_EQ(w->CurrentLesson, lesson.number);
  EXPECT_EQ(tree->currentItem(), lessonItem);
  EXPECT_EQ(w->reading.SenEnglishTextLabel.Caption(), platform::FromUtf8(lesson.sentences.front().english));
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The same by the keyboard: Right opens the current course, Down moves to
// its first lesson and opens it.
TEST_F(CourseTreeWindow, ACourseOpenedByTheKeyboardListsItsLessonsAndDownOpensTheFirst) {
  auto* tree = qobject_cast<QTreeWidget*>(host->widgetOf(w->lessons.TreeView1));
  ASSERT_NE(tree, nullptr);
  const sample::Course& course = sample::SampleCourses().at(1);
  const lesson::Book& book = lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)];
  QTreeWidgetItem* item = tree->topLevelItem(course.row - 1);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->childCount(), 0) << "a closed course's lessons were made at start";
  tree->setFocus();
  tree->setCurrentItem(item);
  QTest::keyClick(tree, Qt::Key_Right);
  Pump(50);
  ASSERT_TRUE(item->isExpanded());
  ASSERT_EQ(item->childCount(), book.lessons);
  EXPECT_TRUE(item->child(0)->text(0).endsWith(QString::fromStdString(course.lessons.front().title)));

  QTest::keyClick(tree, Qt::Key_Down);
  Pump(300);
  EXPECT_EQ(tree->currentItem(), item->child(0));
  EXPECT_EQ(w->CurrentBook, platform::Str(book.name));
  EXPECT_EQ(w->CurrentLesson, 1);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
