#include "lesson/data_files.h"

#include <cerrno>
#include <cstring>

#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/richtext/codec.h"
#include "platform/system/files.h"

namespace lesson {
namespace {

void Tell(const Str& text) {
  if (platform::Host* host = platform::CurrentHost()) host->MessageBox(text, u"提示");
}

// A rich-text document opens with "{\rtf" and ends with its closing brace;
// one that stops before it was cut short, whatever its text looks like.
bool DocumentCutShort(const std::string& bytes) {
  if (bytes.rfind("{\\rtf", 0) != 0) return false;
  const size_t last = bytes.find_last_not_of(std::string_view(" \t\r\n\0", 5));
  return last == std::string::npos || bytes[last] != '}';
}

}  // namespace

Str SystemReason(int systemError) {
  switch (systemError) {
    case ENOSPC: return u"磁盘空间不足";
    case EDQUOT: return u"磁盘配额已用完";
    case EACCES:
    case EPERM: return u"没有访问权限";
    case EROFS: return u"磁盘为只读";
    case ENOENT:
    case ENOTDIR: return u"文件夹不存在";
    case EISDIR: return u"该位置是一个文件夹";
    case EFBIG: return u"文件过大";
    case EIO: return u"读写磁盘出错";
    case EEXIST: return u"同名文件已存在";
    case platform::sys::kLinkLeadsOut: return u"该文件是一个链接，指向的不是程序文件夹内的文件";
    case 0: return u"原因不明";
    default: return u"系统错误：" + platform::FromUtf8(std::strerror(systemError));
  }
}

std::string DataFiles::Key(StrView path) {
  try {
    return platform::sys::ResolvePath(path);
  } catch (const platform::RuntimeError&) {
    return platform::ToUtf8(path);  // a place outside the folder: never read, never written
  }
}

DataRead DataFiles::Read(StrView path, std::int64_t maxBytes) {
  const std::string key = Key(path);
  damaged_.erase(key);
  DataRead out;
  try {
    const std::string bytes = platform::sys::ReadFileBytes(path, maxBytes);
    out.cutShort = DocumentCutShort(bytes);
    out.text = platform::richtext::DocumentToText(bytes);
    out.status = ReadStatus::Read;
  } catch (const platform::RuntimeError& e) {
    using platform::ErrorCode;
    out.systemError = e.systemError();
    if (e.code() == ErrorCode::FileNotFound || e.code() == ErrorCode::PathNotFound)
      out.status = ReadStatus::Missing;
    else
      out.status = e.systemError() == EFBIG ? ReadStatus::TooLarge : ReadStatus::Unreadable;
  }
  if (out.status == ReadStatus::Read || out.status == ReadStatus::Missing) {
    held_.erase(key);
    heldTold_.erase(key);
  } else {
    held_.insert(key);
  }
  return out;
}

DataRead DataFiles::ReadLesson(StrView path) {
  DataRead out = Read(path, kLargestLessonFile);
  if (out.read() && (out.cutShort || LessonTextDamaged(out.text))) MarkDamaged(path);
  return out;
}

void DataFiles::MarkDamaged(StrView path) { damaged_.insert(Key(path)); }

bool DataFiles::Damaged(StrView path) const { return damaged_.count(Key(path)) > 0; }

bool DataFiles::Held(StrView path) const { return held_.count(Key(path)) > 0; }

namespace {

// Enough names for any number of copies a learner could make; a folder that
// has them all takes no more.
constexpr int kMostBackups = 1 << 16;

Str BackupName(StrView path, int n) {
  return Str(path) + u".damaged" + (n > 1 ? platform::FromUtf8(std::to_string(n)) : Str());
}

}  // namespace

Str DataFiles::BackupPathOf(StrView path) {
  int n = 1;
  while (n < kMostBackups && platform::sys::EntryExists(BackupName(path, n))) ++n;
  return BackupName(path, n);
}

std::optional<DataFiles::NotKept> DataFiles::KeepOriginal(const std::string& key, StrView path) {
  const Str shown = platform::sys::ShownPath(path);
  std::string bytes;
  try {
    bytes = platform::sys::ReadFileBytes(path);
  } catch (const platform::RuntimeError& e) {
    // Gone since it was read: nothing of it to keep.
    if (e.code() == platform::ErrorCode::FileNotFound || e.code() == platform::ErrorCode::PathNotFound) {
      damaged_.erase(key);
      return std::nullopt;
    }
    return NotKept{e.systemError(), u"无法读取已损坏的原文件（" + SystemReason(e.systemError()) +
                                        u"），为保护原文件，本次修改没有写入：" + shown};
  }
  // The copy takes a name nothing has, even when one is taken between the
  // look and the write.
  int error = EEXIST;
  Str backup;
  for (int n = 1; n <= kMostBackups && error == EEXIST; ++n) {
    backup = BackupName(path, n);
    if (platform::sys::EntryExists(backup)) continue;
    try {
      platform::sys::WriteNewFile(backup, bytes);
      damaged_.erase(key);
      return std::nullopt;
    } catch (const platform::RuntimeError& e) {
      error = e.systemError();
    }
  }
  return NotKept{error, u"无法另存已损坏的原文件（" + SystemReason(error) + u"）：" + platform::sys::ShownPath(backup) +
                            u"\n为保护原文件，本次修改没有写入：" + shown};
}

bool DataFiles::Write(platform::ui::RichTextBox& buffer, const Str& text, const Str& path, bool tell) {
  buffer.setText(text);
  return WriteText(text, path, tell);
}

bool DataFiles::WriteText(const Str& text, const Str& path, bool tell) {
  const std::string key = Key(path);
  if (held_.count(key) > 0) {
    if (tell) {
      const bool fresh = heldTold_.insert(key).second;
      if (byHand_ > 0 ? handTold_.insert(key).second : fresh)
        Tell(u"文件无法读取，为保护其中原有的内容，本次修改没有写入该文件：" + platform::sys::ShownPath(path));
    }
    return false;
  }
  if (damaged_.count(key) > 0) {
    if (const auto notKept = KeepOriginal(key, path)) {
      if (tell) TellFailure(key, notKept->text);
      return false;
    }
  }
  try {
    platform::sys::WriteFileAtomic(path, platform::richtext::TextToDocument(text));
  } catch (const platform::RuntimeError& e) {
    if (tell) TellNotWritten(path, e.systemError());
    return false;
  }
  failTold_.erase(key);
  return true;
}

void DataFiles::Remove(StrView path) {
  const std::string key = Key(path);
  if (damaged_.count(key) > 0) {
    if (const auto notKept = KeepOriginal(key, path))
      throw platform::RuntimeError(platform::ErrorCode::FileAccess, platform::ToUtf8(notKept->text),
                                   notKept->systemError);
  }
  platform::sys::DeleteFile(path);
  held_.erase(key);
  heldTold_.erase(key);
  failTold_.erase(key);
}

void DataFiles::TellFailure(const std::string& key, const Str& text) {
  const bool fresh = failTold_.insert(key).second;
  if (byHand_ > 0 ? handTold_.insert(key).second : fresh) Tell(text);
}

void DataFiles::TellNotWritten(StrView path, int systemError) {
  TellFailure(Key(path), u"无法保存文件（" + SystemReason(systemError) + u"）：" + platform::sys::ShownPath(path));
}

void DataFiles::TellOnce(StrView path, const Str& text) {
  if (toldOnce_.emplace(Key(path), text).second) Tell(text);
}

void DataFiles::TellHeld(StrView path, const Str& text) {
  if (heldTold_.insert(Key(path)).second) Tell(text);
}

DataFiles::ByHand::ByHand(DataFiles& files) : files_(files) {
  if (files_.byHand_++ == 0) files_.handTold_.clear();
}

DataFiles::ByHand::~ByHand() { --files_.byHand_; }

}  // namespace lesson
