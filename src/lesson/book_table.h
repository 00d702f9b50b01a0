#pragma once
// The built-in course table and the numbering of the course tree.
//
// The tree holds, in this order, each built-in course's node followed by one
// node per lesson, then the notebook course and its notebooks. A node's
// number is its 1-based place in that order, so every number follows from the
// lesson counts below; the mapping never looks at the tree. The saved lesson
// (a node number in the settings file) is turned back into a course and a
// lesson by this arithmetic alone.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/str.h"

namespace lesson {

using platform::Str;
using platform::StrView;

// How a lesson's media file is named in its course's media folder.
enum class MediaRule {
  LessonAudio,      // <n>.mp3
  LessonVideo,      // <n>.wmv
  SeriesVideo,      // one <k>.wmv for every three lessons
  EvenLessonVideo,  // <n>.wmv for even lessons below 297, else <n>.mp3
  GroupedAudio,     // <k>.mp3, k the lesson's group in the course's group table
};

// Which lessons of a course have a picture.
enum class VideoLessons {
  None,
  All,
  EvenBelow297,  // the same lessons that EvenLessonVideo names .wmv
};

// Where the muted preview sits in its window (twips before the screen scale).
enum class PreviewFit {
  Standard,           // -30, 0, 3120, 2350
  Enlarged,           // -150, -90, 3300, 2475: larger than the window, so its edges are cut off
  EnlargedAfterFirst, // Standard for lesson 1, Enlarged from lesson 2 on
  Wide,               // -105, 0, 3170, 2355
};

struct Book {
  int row;                 // 1..45, the order in the tree
  StrView name;            // tree text and key, folder and file name of the course
  int node;                // the course's own node; lesson n is node + n
  int lessons;
  VideoLessons video;
  MediaRule media;
  bool paragraphs;         // English-only whole text flows as paragraphs
  int volume;              // main-player volume, 0..100
  bool quietEvenLessons;   // even lessons below 73 play at volume 30 instead
  PreviewFit preview;
  std::span<const int> groupEnds;  // GroupedAudio: last lesson of group 1, 2, ...
};

inline constexpr int kBookCount = 45;
inline constexpr StrView kNotebookCourse = u"我的笔记本";
// The notebook course comes after the last built-in lesson; notebook n is
// node kNotebookNode + n. The range admits notebooks 1 to kMaxNotebook
// whatever number of notebooks the tree shows.
inline constexpr int kNotebookNode = 3686;
inline constexpr int kMaxNotebook = 21;

// The 45 rows in tree order.
std::span<const Book, kBookCount> BuiltInBooks();

// The row of a course by its exact name; nullptr for the notebook course and
// for any other name.
const Book* FindBook(StrView course);

bool IsNotebookCourse(StrView course);

struct NodeLesson {
  Str book;              // a built-in course's name or kNotebookCourse
  std::int64_t lesson;   // 1-based lesson, or notebook number
  friend bool operator==(const NodeLesson&, const NodeLesson&) = default;
};

// The lesson that a lesson node stands for. Course nodes, the notebook
// course's node and numbers outside the tree stand for no lesson: the caller
// then keeps the lesson it has.
std::optional<NodeLesson> NodeToLesson(std::int64_t node);

// The node of a course's lesson (or of notebook n); nothing when the course
// is unknown or the lesson lies outside its course.
std::optional<std::int64_t> LessonToNode(StrView course, std::int64_t lesson);

// Row tests. A course that is no row (the notebook course, a foreign name in a
// notebook's source tag) has no video, no paragraphs and the audio rule; a
// notebook sentence is tested on its source course and lesson.
bool IsVideoLesson(StrView course, std::int64_t lesson);
bool IsParagraphBook(StrView course);
MediaRule MediaRuleOf(StrView course);

// Main-player volume of a lesson, 0..100.
int MainPlayerVolume(StrView course, std::int64_t lesson);

struct PreviewRect {
  int left, top, width, height;  // twips, before the screen scale
  friend bool operator==(const PreviewRect&, const PreviewRect&) = default;
};
PreviewRect PreviewGeometry(StrView course, std::int64_t lesson);

}  // namespace lesson
