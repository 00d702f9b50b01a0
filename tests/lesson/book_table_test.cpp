#include "lesson/book_table.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace lesson {
namespace {

Str RowName(int row) { return Str(BuiltInBooks()[row - 1].name); }

bool InRows(int row, std::initializer_list<std::pair<int, int>> ranges) {
  for (auto [from, to] : ranges)
    if (row >= from && row <= to) return true;
  return false;
}

// --- node numbering ---------------------------------------------------------

struct NodeCase {
  std::int64_t node;
  int row;              // 0: no lesson, -1: the notebook course
  std::int64_t lesson;
};

class NodeToLessonTest : public ::testing::TestWithParam<NodeCase> {};

TEST_P(NodeToLessonTest, MapsLessonNodesAndNothingElse) {
  const NodeCase c = GetParam();
  const auto got = NodeToLesson(c.node);
  if (c.row == 0) {
    EXPECT_FALSE(got.has_value()) << "node " << c.node;
    return;
  }
  ASSERT_TRUE(got.has_value()) << "node " << c.node;
  EXPECT_EQ(got->book, c.row == -1 ? Str(kNotebookCourse) : RowName(c.row));
  EXPECT_EQ(got->lesson, c.lesson);
}

INSTANTIATE_TEST_SUITE_P(Edges, NodeToLessonTest,
                         ::testing::Values(NodeCase{2, 1, 1}, NodeCase{79, 1, 78}, NodeCase{80, 0, 0},
                                           NodeCase{81, 2, 1}, NodeCase{221, 2, 141}, NodeCase{222, 0, 0},
                                           NodeCase{1332, 20, 1}, NodeCase{2061, 20, 730},
                                           NodeCase{3675, 0, 0}, NodeCase{3676, 45, 1}, NodeCase{3685, 45, 10},
                                           NodeCase{3686, 0, 0}, NodeCase{3687, -1, 1}, NodeCase{3707, -1, 21},
                                           NodeCase{3708, 0, 0}, NodeCase{1, 0, 0}, NodeCase{0, 0, 0},
                                           NodeCase{-1, 0, 0}, NodeCase{INT64_MAX, 0, 0},
                                           NodeCase{INT64_MIN, 0, 0}));

TEST(BookTable, CourseNodesFollowFromTheLessonCounts) {
  // Spot values of the course tree, and the running sum that makes them.
  EXPECT_EQ(BuiltInBooks()[0].node, 1);
  EXPECT_EQ(BuiltInBooks()[1].node, 80);
  EXPECT_EQ(BuiltInBooks()[19].node, 1331);
  EXPECT_EQ(BuiltInBooks()[36].node, 3216);
  EXPECT_EQ(BuiltInBooks()[44].node, 3675);
  int node = 1;
  for (const Book& book : BuiltInBooks()) {
    EXPECT_EQ(book.node, node) << "row " << book.row;
    node += book.lessons + 1;
  }
  EXPECT_EQ(node, kNotebookNode);
  const int total = std::accumulate(BuiltInBooks().begin(), BuiltInBooks().end(), 0,
                                    [](int sum, const Book& b) { return sum + b.lessons; });
  EXPECT_EQ(total, 3640);
}

TEST(BookTable, EveryLessonNodeMapsBackToItsLesson) {
  for (const Book& book : BuiltInBooks()) {
    for (int n = 1; n <= book.lessons; ++n) {
      const auto node = LessonToNode(book.name, n);
      ASSERT_TRUE(node.has_value());
      EXPECT_EQ(NodeToLesson(*node), (NodeLesson{Str(book.name), n}));
    }
  }
  for (int n = 1; n <= kMaxNotebook; ++n) EXPECT_EQ(LessonToNode(kNotebookCourse, n), kNotebookNode + n);
}

TEST(BookTable, LessonsOutsideTheirCourseHaveNoNode) {
  EXPECT_FALSE(LessonToNode(RowName(1), 0));
  EXPECT_FALSE(LessonToNode(RowName(1), 79));  // would be row 2's course node
  EXPECT_FALSE(LessonToNode(RowName(45), 11));  // would be the notebook course's node
  EXPECT_FALSE(LessonToNode(kNotebookCourse, 0));
  EXPECT_FALSE(LessonToNode(kNotebookCourse, 22));
  EXPECT_FALSE(LessonToNode(u"不存在的课程", 1));
}

// --- names ------------------------------------------------------------------

TEST(BookTable, NamesAreUsableAsFileNamesAndUnique) {
  std::set<Str> seen{Str(kNotebookCourse)};
  for (const Book& book : BuiltInBooks()) {
    EXPECT_FALSE(book.name.empty());
    EXPECT_EQ(book.name.find_first_of(u"\\/:*?\"<>|^#~$"), StrView::npos) << "row " << book.row;
    EXPECT_TRUE(seen.insert(Str(book.name)).second) << "row " << book.row;
    EXPECT_EQ(FindBook(book.name), &book);
  }
  EXPECT_EQ(FindBook(kNotebookCourse), nullptr);
}

TEST(BookTable, OnlyTheVideoVolumesShareTheirFirstFiveCharacters) {
  const StrView prefix = BuiltInBooks()[15].name.substr(0, 5);
  for (const Book& book : BuiltInBooks()) {
    const bool shares = book.name.size() >= 5 && book.name.substr(0, 5) == prefix;
    EXPECT_EQ(shares, book.row >= 16 && book.row <= 19) << "row " << book.row;
  }
}

// --- row attributes ---------------------------------------------------------

TEST(BookTable, RowAttributesFollowTheTable) {
  for (const Book& book : BuiltInBooks()) {
    const int r = book.row;
    MediaRule rule = MediaRule::LessonAudio;
    if (InRows(r, {{1, 3}, {14, 19}})) rule = MediaRule::LessonVideo;
    if (InRows(r, {{4, 13}})) rule = MediaRule::SeriesVideo;
    if (r == 20) rule = MediaRule::EvenLessonVideo;
    if (r == 22 || r == 37) rule = MediaRule::GroupedAudio;
    EXPECT_EQ(MediaRuleOf(book.name), rule) << "row " << r;
    EXPECT_EQ(IsParagraphBook(book.name), InRows(r, {{17, 19}, {40, 42}})) << "row " << r;
    EXPECT_EQ(IsVideoLesson(book.name, 1), r <= 19) << "row " << r;
    EXPECT_EQ(IsVideoLesson(book.name, book.lessons), r <= 19) << "row " << r;
  }
}

TEST(BookTable, EvenLessonsBelow297OfTheDailyCourseHaveVideo) {
  const Str daily = RowName(20);
  for (auto [lesson, video] : {std::pair{1, false}, {2, true}, {3, false}, {296, true}, {297, false}, {298, false},
                               {730, false}})
    EXPECT_EQ(IsVideoLesson(daily, lesson), video) << "lesson " << lesson;
}

TEST(BookTable, CoursesOutsideTheTableAreAudioWithoutParagraphs) {
  for (StrView name : {kNotebookCourse, StrView(u"别的课程"), StrView(u"")}) {
    EXPECT_FALSE(IsVideoLesson(name, 2));
    EXPECT_FALSE(IsParagraphBook(name));
    EXPECT_EQ(MediaRuleOf(name), MediaRule::LessonAudio);
  }
}

struct PlayerCase {
  int row;  // 0: the notebook course
  std::int64_t lesson;
  int volume;
  PreviewRect preview;
};

constexpr PreviewRect kStandard{-30, 0, 3120, 2350};
constexpr PreviewRect kEnlarged{-150, -90, 3300, 2475};
constexpr PreviewRect kWide{-105, 0, 3170, 2355};

class PlayerSettingsTest : public ::testing::TestWithParam<PlayerCase> {};

TEST_P(PlayerSettingsTest, VolumeAndPreviewByRowAndLesson) {
  const PlayerCase c = GetParam();
  const Str course = c.row == 0 ? Str(kNotebookCourse) : RowName(c.row);
  EXPECT_EQ(MainPlayerVolume(course, c.lesson), c.volume);
  EXPECT_EQ(PreviewGeometry(course, c.lesson), c.preview);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlayerSettingsTest,
    ::testing::Values(PlayerCase{1, 1, 50, kStandard}, PlayerCase{14, 9, 50, kStandard},
                      PlayerCase{25, 184, 50, kStandard}, PlayerCase{2, 1, 70, kStandard},
                      PlayerCase{16, 1, 70, kEnlarged}, PlayerCase{19, 48, 70, kEnlarged},
                      PlayerCase{27, 1, 70, kStandard}, PlayerCase{31, 5, 70, kStandard},
                      PlayerCase{15, 1, 100, kStandard}, PlayerCase{15, 2, 100, kEnlarged},
                      PlayerCase{20, 2, 30, kWide}, PlayerCase{20, 72, 30, kWide}, PlayerCase{20, 71, 100, kWide},
                      PlayerCase{20, 74, 100, kWide}, PlayerCase{20, 1, 100, kWide},
                      PlayerCase{39, 1, 100, kStandard}, PlayerCase{42, 3, 100, kStandard},
                      PlayerCase{0, 1, 100, kStandard}));

TEST(BookTable, ANameBeginningLikeTheVideoVolumesTakesTheirPlayerSettings) {
  const Str lookalike = RowName(16).substr(0, 5) + u"补充";
  EXPECT_EQ(MainPlayerVolume(lookalike, 1), 70);
  EXPECT_EQ(PreviewGeometry(lookalike, 1), kEnlarged);
  EXPECT_FALSE(IsVideoLesson(lookalike, 1));  // the row tests go by the exact name
}

}  // namespace
}  // namespace lesson
