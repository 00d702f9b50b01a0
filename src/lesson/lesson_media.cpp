#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "lesson/lessons.h"
#include "lesson/media_path.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"

namespace lesson {
namespace {

bool Installed(const std::optional<Str>& testPath) {
  return testPath && platform::sys::FileExists(*testPath);
}

}  // namespace

Str Lessons::LessonTitleOfNode() const { return LessonTitleOfNode(w_.LessonNodeIndex); }

Str Lessons::LessonTitleOfNode(std::int64_t node) const {
  if (node < 1 || node > TreeView1.Count()) return Str();
  const Str path = TreeView1.Node(static_cast<int>(node)).FullPath();
  const size_t sep = path.find(TreeView1.PathSeparator());
  return sep == Str::npos ? Str() : path.substr(sep + TreeView1.PathSeparator().size());
}

void Lessons::MissingMediaNotice(MediaStep step, const std::optional<Str>& looked) {
  platform::Host* host = platform::CurrentHost();
  if (host == nullptr) return;
  const Str course =
      step == MediaStep::OpenLesson ? u"当前课程“" + w_.CurrentBook + u" " + LessonTitleOfNode() + u"”" : Str(u"当前课程");
  // A folder, a pipe, a device or a socket where the file should be is no
  // missing file: the learner is told what stands there, and where.
  if (const int why = looked ? platform::sys::NotAFileAt(*looked) : 0) {
    host->MessageBox(course + u"的语音文件无法使用（" + SystemReason(why) + u"）：" + platform::sys::ShownPath(*looked),
                     u"提示");
    return;
  }
  host->MessageBox(course + u"没有安装语音文件！", u"提示");
}

void Lessons::OpenLessonMedia() {
  w_.engine.VoiceSet();
  // A notebook has no media of its own: each sentence opens its source's.
  if (IsNotebookCourse(w_.CurrentBook)) return;

  const StrView book = w_.CurrentBook;
  const std::int64_t lesson = w_.CurrentLesson;
  const auto path = FindBook(book) ? LessonMediaPath(book, lesson) : std::nullopt;
  if (!path) {
    // No file belongs to this lesson: rather than leave the previous
    // lesson's media playing under this lesson's times, it has none.
    w_.MediaFile.clear();
    w_.engine.VoiceOpen();
    MissingMediaNotice(MediaStep::OpenLesson);
    return;
  }
  w_.MediaFile = *path;
  const auto testPath = InstalledTestPath(book, lesson);
  // What stands in place of the lesson's own file is told whatever the
  // course's rule for a missing one: the course is there, its file is not
  // usable.
  const bool noFile = platform::sys::NotAFileAt(*path) != 0;
  const bool missing = !Installed(testPath);
  const bool notice = noFile || (missing && NoticeWhenMediaMissing(book, lesson, MediaStep::OpenLesson));
  const std::optional<Str> told = noFile ? path : testPath;
  // The daily course tells the learner before it opens the file.
  const bool noticeFirst = MediaRuleOf(book) == MediaRule::EvenLessonVideo;
  if (notice && noticeFirst) MissingMediaNotice(MediaStep::OpenLesson, told);
  w_.engine.VoiceOpen();
  if (notice && !noticeFirst) MissingMediaNotice(MediaStep::OpenLesson, told);
}

void Lessons::OpenNoteSourceMedia() {
  const Str key = w_.NoteSrcBook + w_.NoteSrcLesson;
  if (key == w_.OpenMediaKey) return;  // this source's media is open already
  w_.engine.NoteVoiceSet();

  const StrView book = w_.NoteSrcBook;
  const StrView lesson = w_.NoteSrcLesson;
  // The tag is data: only a course of the table and a lesson written in
  // digits name a file; anything else is a missing file.
  const auto path = FindBook(book) ? LessonMediaPath(book, lesson) : std::nullopt;
  if (path) {
    w_.MediaFile = *path;
    w_.engine.VoiceOpen();
    const auto number = static_cast<std::int64_t>(platform::rt::Val(lesson));  // digits only, checked above
    const auto testPath = InstalledTestPath(book, lesson);
    if (platform::sys::NotAFileAt(*path) != 0)
      MissingMediaNotice(MediaStep::NoteSource, path);
    else if (!Installed(testPath) && NoticeWhenMediaMissing(book, number, MediaStep::NoteSource))
      MissingMediaNotice(MediaStep::NoteSource, testPath);
  } else {
    w_.MediaFile.clear();
    w_.engine.VoiceOpen();
    MissingMediaNotice(MediaStep::NoteSource);
  }
  w_.OpenMediaKey = key;
}

}  // namespace lesson
