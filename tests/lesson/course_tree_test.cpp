// The course tree: one node per course and per lesson, numbered by insertion,
// and the node numbers turned back into a course and a lesson.
#include "lesson/course_files.h"
#include "lesson/lessons.h"
#include "lesson_fixture.h"

namespace lesson {
namespace {

using testing::LessonFixture;
using testing::RowName;

class CourseTreeTest : public LessonFixture {
 protected:
  std::vector<Str> Titles(int count, StrView prefix = u"第") const {
    std::vector<Str> titles;
    for (int n = 1; n <= count; ++n) titles.push_back(Str(prefix) + platform::rt::CStr(n) + u"课");
    return titles;
  }
  void WriteList(StrView course, const Str& text) const { WriteData(CourseListPath(course), text); }
  void AddCourse(StrView course) {
    w->BookName = Str(course);
    w->lessons.AddBookList();
  }
  // Adds every course in table order, then the notebook course.
  void BuildTree() {
    for (const Book& book : BuiltInBooks()) AddCourse(book.name);
    AddCourse(kNotebookCourse);
  }
  std::vector<Str> LessonNodes(StrView course) const {
    std::vector<Str> texts;
    const auto* node = w->lessons.TreeView1.Find(Str(course));
    if (node == nullptr) return texts;
    for (const auto* child : node->ChildNodes()) texts.push_back(child->Text());
    return texts;
  }
};

// --- GetNodeLesson -----------------------------------------------------------

struct NodeCase {
  std::int64_t node;
  int row;  // 0: nothing changes, -1: the notebook course
  int lesson;
};

class GetNodeLessonTest : public CourseTreeTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(GetNodeLessonTest, SetsTheCourseAndLessonOfALessonNode) {
  const NodeCase c = GetParam();
  w->CurrentBook = u"之前的课程";
  w->CurrentLesson = 99;
  w->LessonNodeIndex = c.node;
  w->lessons.GetNodeLesson();
  if (c.row == 0) {
    EXPECT_EQ(w->CurrentBook, u"之前的课程");
    EXPECT_EQ(w->CurrentLesson, 99);
    return;
  }
  EXPECT_EQ(w->CurrentBook, c.row == -1 ? Str(kNotebookCourse) : RowName(c.row));
  EXPECT_EQ(w->CurrentLesson, c.lesson);
}

INSTANTIATE_TEST_SUITE_P(Table, GetNodeLessonTest,
                         ::testing::Values(NodeCase{2, 1, 1}, NodeCase{79, 1, 78}, NodeCase{80, 0, 0},
                                           NodeCase{81, 2, 1}, NodeCase{1332, 20, 1}, NodeCase{2061, 20, 730},
                                           NodeCase{3685, 45, 10}, NodeCase{3686, 0, 0}, NodeCase{3687, -1, 1},
                                           NodeCase{3707, -1, 21}, NodeCase{3708, 0, 0}, NodeCase{1, 0, 0},
                                           NodeCase{0, 0, 0}));

// --- AddBookList ----------------------------------------------------------------

TEST_F(CourseTreeTest, AListAddsACourseNodeAndItsLessonsInOrder) {
  const Str course = RowName(43);  // 10 lessons
  WriteList(course, CourseListText(Titles(10)));
  AddCourse(course);
  const auto& tree = w->lessons.TreeView1;
  ASSERT_EQ(tree.Count(), 11);
  EXPECT_EQ(tree.Node(1).Text(), course);
  EXPECT_EQ(tree.Node(1).Key(), course);
  EXPECT_EQ(tree.Node(1).Image(), 2);
  EXPECT_EQ(tree.Node(1).Parent(), nullptr);
  EXPECT_EQ(tree.Node(2).Text(), u"第1课");
  EXPECT_EQ(tree.Node(2).Image(), 1);
  EXPECT_EQ(tree.Node(2).Parent(), &tree.Node(1));
  EXPECT_EQ(tree.Node(11).FullPath(), course + u"\\第10课");
}

struct ListCase {
  const char* name;
  std::optional<Str> text;  // nullopt: no list file
  std::vector<Str> lessons;
};

class CourseListEdgeTest : public CourseTreeTest, public ::testing::WithParamInterface<ListCase> {};

// Row 45 has 10 lessons: whatever its list holds, it gets ten lesson nodes.
TEST_P(CourseListEdgeTest, KeepsTheCoursesLessonCount) {
  const ListCase& c = GetParam();
  const Str course = RowName(45);
  if (c.text) WriteList(course, *c.text);
  AddCourse(course);
  EXPECT_EQ(LessonNodes(course), c.lessons);
}

std::vector<Str> Padded(std::vector<Str> titles) {
  for (int n = static_cast<int>(titles.size()) + 1; n <= 10; ++n) titles.push_back(platform::rt::CStr(n));
  return titles;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CourseListEdgeTest,
    ::testing::Values(
        ListCase{"full", u"^一^二^三^四^五^六^七^八^九^十^", {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十"}},
        ListCase{"line break after the list", u"^一^二^三^四^五^六^七^八^九^十^\r\n",
                 {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十"}},
        ListCase{"empty title", u"^^", Padded({u""})},
        ListCase{"lone caret", u"^", Padded({})},
        ListCase{"empty text", u"", Padded({})},
        ListCase{"unterminated last title", u"^一^二", Padded({u"一"})},
        ListCase{"other opening character", u"x一^二^", Padded({u"一", u"二"})},
        ListCase{"missing list", std::nullopt, Padded({})},
        ListCase{"more titles than lessons", u"^1^2^3^4^5^6^7^8^9^10^11^12^",
                 {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10"}}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(CourseTreeTest, ShortLongAndMissingListsKeepEveryLaterNodeOnItsLesson) {
  for (const Book& book : BuiltInBooks()) {
    // Row 1 is short, row 2 too long, row 3 has no list at all.
    if (book.row == 3) continue;
    const int count = book.row == 1 ? 5 : book.row == 2 ? book.lessons + 7 : book.lessons;
    WriteList(book.name, CourseListText(Titles(count, Str(book.name) + u" ")));
  }
  WriteList(kNotebookCourse, CourseListText({u"生词", u"句型"}));
  BuildTree();

  auto& tree = w->lessons.TreeView1;
  ASSERT_EQ(tree.Count(), kNotebookNode + 2);
  EXPECT_EQ(tree.Node(kNotebookNode).Text(), Str(kNotebookCourse));
  EXPECT_EQ(tree.Node(7).Text(), u"6");  // a placeholder: the lesson number
  // A click on any lesson node opens the lesson it names.
  for (const Book& book : BuiltInBooks()) {
    EXPECT_EQ(tree.Node(book.node).Text(), Str(book.name));
    for (int n : {1, book.lessons}) {
      const platform::ui::TreeNode& node = tree.Node(book.node + n);
      EXPECT_EQ(node.Parent(), &tree.Node(book.node)) << "row " << book.row;
      w->LessonNodeIndex = node.Index();
      w->lessons.GetNodeLesson();
      EXPECT_EQ(w->CurrentBook, Str(book.name));
      EXPECT_EQ(w->CurrentLesson, n);
    }
  }
  EXPECT_EQ(tree.Node(3687).Text(), u"生词");
  w->LessonNodeIndex = 3688;
  w->lessons.GetNodeLesson();
  EXPECT_EQ(w->CurrentBook, Str(kNotebookCourse));
  EXPECT_EQ(w->CurrentLesson, 2);
}

TEST_F(CourseTreeTest, NotebooksAreListedUpToTheLastReachableNode) {
  WriteList(kNotebookCourse, CourseListText(Titles(25)));
  AddCourse(kNotebookCourse);
  EXPECT_EQ(LessonNodes(kNotebookCourse).size(), static_cast<size_t>(kMaxNotebook));
}

TEST_F(CourseTreeTest, AMissingNotebookListStillOffersTheNotebooks) {
  AddCourse(kNotebookCourse);
  EXPECT_EQ(LessonNodes(kNotebookCourse),
            (std::vector<Str>{u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10"}));
}

TEST_F(CourseTreeTest, ACourseNameWithAPathReadsNoFile) {
  // A list planted where "..\" would lead must not be read.
  WriteData(u"\\SETTING\\evil.dat", u"^秘密^");
  AddCourse(u"..\\evil");
  EXPECT_TRUE(LessonNodes(u"..\\evil").empty());
  EXPECT_EQ(w->lessons.BookListRichTextBox.Text().find(u"秘密"), Str::npos);
  EXPECT_EQ(w->lessons.BookListRichTextBox.Text().find(u"秘密"), Str::npos);
}

}  // namespace
}  // namespace lesson
