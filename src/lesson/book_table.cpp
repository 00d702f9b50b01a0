#include "lesson/book_table.h"

#include <algorithm>

namespace lesson {
namespace {

using enum MediaRule;
using V = VideoLessons;
using P = PreviewFit;

// Lessons of each group file, by the last lesson of the group.
constexpr int kRow22Groups[] = {18, 38, 54, 68, 87, 105};
constexpr int kRow37Groups[] = {10, 20, 30, 40, 50, 65, 75};

// One row as written below; the node numbers are filled in from the counts.
struct Row {
  StrView name;
  int lessons;
  VideoLessons video;
  MediaRule media;
  bool paragraphs;
  int volume;
  PreviewFit preview;
  std::span<const int> groupEnds = {};
};

// Rows 16 to 19 are four volumes of one video course and share their first
// five characters ("英语视听课"); rows 39 to 42 are the same texts read for
// audio only and must not share them, because the player settings of the
// video volumes are recognised by that prefix.
constexpr Row kRows[kBookCount] = {
    {u"英语情景短片一", 78, V::All, LessonVideo, false, 50, P::Standard},
    {u"英语情景短片二", 141, V::All, LessonVideo, false, 70, P::Standard},
    {u"英语情景短片三", 25, V::All, LessonVideo, false, 100, P::Standard},
    {u"都市生活剧第一季", 69, V::All, SeriesVideo, false, 100, P::Standard},
    {u"都市生活剧第二季", 72, V::All, SeriesVideo, false, 100, P::Standard},
    {u"都市生活剧第三季", 75, V::All, SeriesVideo, false, 100, P::Standard},
    {u"都市生活剧第四季", 69, V::All, SeriesVideo, false, 100, P::Standard},
    {u"都市生活剧第五季", 69, V::All, SeriesVideo, false, 100, P::Standard},
    {u"都市生活剧第六季", 69, V::All, SeriesVideo, false, 100, P::Standard},
    {u"都市生活剧第七季", 69, V::All, SeriesVideo, false, 100, P::Standard},
    {u"都市生活剧第八季", 69, V::All, SeriesVideo, false, 100, P::Standard},
    {u"都市生活剧第九季", 69, V::All, SeriesVideo, false, 100, P::Standard},
    {u"都市生活剧第十季", 51, V::All, SeriesVideo, false, 100, P::Standard},
    {u"旅行英语视频", 50, V::All, LessonVideo, false, 50, P::Standard},
    {u"职场英语视频", 60, V::All, LessonVideo, false, 100, P::EnlargedAfterFirst},
    {u"英语视听课程第一册", 72, V::All, LessonVideo, false, 70, P::Enlarged},
    {u"英语视听课程第二册", 96, V::All, LessonVideo, true, 70, P::Enlarged},
    {u"英语视听课程第三册", 60, V::All, LessonVideo, true, 70, P::Enlarged},
    {u"英语视听课程第四册", 48, V::All, LessonVideo, true, 70, P::Enlarged},
    {u"英语日课", 730, V::EvenBelow297, EvenLessonVideo, false, 100, P::Wide},
    {u"英语听力入门", 60, V::None, LessonAudio, false, 100, P::Standard},
    {u"英语语音基础", 105, V::None, GroupedAudio, false, 100, P::Standard, kRow22Groups},
    {u"日常会话一", 60, V::None, LessonAudio, false, 100, P::Standard},
    {u"日常会话二", 60, V::None, LessonAudio, false, 100, P::Standard},
    {u"英语短文精读", 184, V::None, LessonAudio, false, 50, P::Standard},
    {u"英文歌谣二十首", 20, V::None, LessonAudio, false, 100, P::Standard},
    {u"商务英语会话", 60, V::None, LessonAudio, false, 70, P::Standard},
    {u"英语故事一百篇", 100, V::None, LessonAudio, false, 100, P::Standard},
    {u"旅游英语会话", 55, V::None, LessonAudio, false, 70, P::Standard},
    {u"英语演讲选读", 30, V::None, LessonAudio, false, 100, P::Standard},
    {u"新闻英语听力", 190, V::None, LessonAudio, false, 70, P::Standard},
    {u"日常会话三", 60, V::None, LessonAudio, false, 100, P::Standard},
    {u"英语寓言故事", 13, V::None, LessonAudio, false, 100, P::Standard},
    {u"校园英语会话", 30, V::None, LessonAudio, false, 100, P::Standard},
    {u"英语口语速成", 30, V::None, LessonAudio, false, 100, P::Standard},
    {u"英语美文朗读", 81, V::None, LessonAudio, false, 100, P::Standard},
    {u"英语语法讲练", 75, V::None, GroupedAudio, false, 100, P::Standard, kRow37Groups},
    {u"英语电话用语", 30, V::None, LessonAudio, false, 100, P::Standard},
    {u"英语课文朗读第一册", 72, V::None, LessonAudio, false, 100, P::Standard},
    {u"英语课文朗读第二册", 96, V::None, LessonAudio, true, 100, P::Standard},
    {u"英语课文朗读第三册", 60, V::None, LessonAudio, true, 100, P::Standard},
    {u"英语课文朗读第四册", 48, V::None, LessonAudio, true, 100, P::Standard},
    {u"英语绕口令", 10, V::None, LessonAudio, false, 100, P::Standard},
    {u"英语阅读进阶", 60, V::None, LessonAudio, false, 100, P::Standard},
    {u"英语谚语精选", 10, V::None, LessonAudio, false, 100, P::Standard},
};

constexpr std::array<Book, kBookCount> MakeBooks() {
  std::array<Book, kBookCount> books{};
  int node = 1;
  for (int i = 0; i < kBookCount; ++i) {
    const Row& r = kRows[i];
    // Only the daily course (row 20) plays some lessons quieter: its even lessons below 73.
    books[i] = Book{i + 1, r.name, node, r.lessons, r.video, r.media, r.paragraphs, r.volume,
                    /*quietEvenLessons=*/r.media == EvenLessonVideo, r.preview, r.groupEnds};
    node += r.lessons + 1;
  }
  return books;
}

constexpr std::array<Book, kBookCount> kBooks = MakeBooks();
static_assert(kBooks[44].node + kBooks[44].lessons + 1 == kNotebookNode,
              "the notebook course follows the last built-in lesson");

// The player settings of the four video volumes go by this prefix.
constexpr size_t kVideoVolumePrefix = 5;

// The row whose player settings apply: the exact name, else a course that
// begins like the video volumes (rows 16 to 19) takes theirs.
const Book* PlayerRow(StrView course) {
  if (const Book* book = FindBook(course)) return book;
  const StrView prefix = kBooks[15].name.substr(0, kVideoVolumePrefix);
  if (course.size() >= kVideoVolumePrefix && course.substr(0, kVideoVolumePrefix) == prefix) return &kBooks[15];
  return nullptr;
}

}  // namespace

std::span<const Book, kBookCount> BuiltInBooks() { return kBooks; }

const Book* FindBook(StrView course) {
  const auto it = std::find_if(kBooks.begin(), kBooks.end(), [&](const Book& b) { return b.name == course; });
  return it == kBooks.end() ? nullptr : &*it;
}

bool IsNotebookCourse(StrView course) { return course == kNotebookCourse; }

std::optional<NodeLesson> NodeToLesson(std::int64_t node) {
  // Both bounds exclusive: a course node is no lesson.
  for (const Book& book : kBooks) {
    if (node > book.node && node <= book.node + book.lessons) return NodeLesson{Str(book.name), node - book.node};
  }
  if (node > kNotebookNode && node <= kNotebookNode + kMaxNotebook)
    return NodeLesson{Str(kNotebookCourse), node - kNotebookNode};
  return std::nullopt;
}

std::optional<std::int64_t> LessonToNode(StrView course, std::int64_t lesson) {
  if (IsNotebookCourse(course)) {
    if (lesson < 1 || lesson > kMaxNotebook) return std::nullopt;
    return kNotebookNode + lesson;
  }
  const Book* book = FindBook(course);
  if (book == nullptr || lesson < 1 || lesson > book->lessons) return std::nullopt;
  return book->node + lesson;
}

bool IsVideoLesson(StrView course, std::int64_t lesson) {
  const Book* book = FindBook(course);
  if (book == nullptr) return false;
  switch (book->video) {
    case VideoLessons::All: return true;
    case VideoLessons::EvenBelow297: return lesson % 2 == 0 && lesson < 297;
    case VideoLessons::None: return false;
  }
  return false;
}

bool IsParagraphBook(StrView course) {
  const Book* book = FindBook(course);
  return book != nullptr && book->paragraphs;
}

MediaRule MediaRuleOf(StrView course) {
  const Book* book = FindBook(course);
  return book == nullptr ? MediaRule::LessonAudio : book->media;
}

int MainPlayerVolume(StrView course, std::int64_t lesson) {
  const Book* book = PlayerRow(course);
  if (book == nullptr) return 100;
  if (book->quietEvenLessons && lesson % 2 == 0 && lesson < 73) return 30;
  return book->volume;
}

PreviewRect PreviewGeometry(StrView course, std::int64_t lesson) {
  constexpr PreviewRect kStandard{-30, 0, 3120, 2350};
  constexpr PreviewRect kEnlarged{-150, -90, 3300, 2475};
  constexpr PreviewRect kWide{-105, 0, 3170, 2355};
  const Book* book = PlayerRow(course);
  if (book == nullptr) return kStandard;
  switch (book->preview) {
    case PreviewFit::Enlarged: return kEnlarged;
    case PreviewFit::EnlargedAfterFirst: return lesson > 1 ? kEnlarged : kStandard;
    case PreviewFit::Wide: return kWide;
    case PreviewFit::Standard: return kStandard;
  }
  return kStandard;
}

}  // namespace lesson
