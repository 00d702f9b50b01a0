#include "lesson/course_files.h"

#include <gtest/gtest.h>

#include "platform/system/program_folder.h"

namespace lesson {
namespace {

struct ListCase {
  const char16_t* text;
  std::vector<Str> titles;
};

class CourseListTitlesTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(CourseListTitlesTest, TakesTheTitlesAsTheTreeDoes) {
  EXPECT_EQ(CourseListTitles(GetParam().text), GetParam().titles) << platform::ToUtf8(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CourseListTitlesTest,
    ::testing::Values(ListCase{u"^第一课^第二课^", {u"第一课", u"第二课"}},
                      ListCase{u"^^", {u""}},                          // one lesson without a title
                      ListCase{u"^", {}}, ListCase{u"", {}},           // a course without lessons
                      ListCase{u"^一^^三^", {u"一", u"", u"三"}},       // empty titles keep their place
                      ListCase{u"^一^二", {u"一"}},                     // the unterminated rest is dropped
                      ListCase{u"^一^二^\r\n", {u"一", u"二"}},         // a trailing line break costs nothing
                      ListCase{u"x一^二^", {u"一", u"二"}},             // the opening character is not read
                      ListCase{u"^ 空格 ^", {u" 空格 "}}));             // titles are taken exactly

TEST(CourseFiles, ListTextRoundTrips) {
  const std::vector<Str> titles{u"Lesson 1 问候", u"", u"Lesson 3"};
  EXPECT_EQ(CourseListText(titles), Str(u"^Lesson 1 问候^^Lesson 3^"));
  EXPECT_EQ(CourseListTitles(CourseListText(titles)), titles);
  EXPECT_EQ(CourseListText({}), Str(u"^"));
}

TEST(CourseFiles, PathsLieUnderTheProgramFolder) {
  const Str previous = platform::sys::AppPath();
  platform::sys::SetAppPath(u"/prog");
  EXPECT_EQ(LessonFilePath(u"日常会话一", 12), Str(u"/prog\\Book\\日常会话一\\12.dat"));
  EXPECT_EQ(CourseListPath(u"我的笔记本"), Str(u"/prog\\SETTING\\BookList\\我的笔记本.dat"));
  EXPECT_EQ(ResultsFilePath(u"日常会话一"), Str(u"/prog\\SETTING\\Results\\日常会话一.dat"));
  platform::sys::SetAppPath(previous);
}

}  // namespace
}  // namespace lesson
