/*
 * Reads and writes data files through one record per resolved path, which remembers whether the
 * file is held or damaged and what the learner was already told. Read sets the held and damaged
 * marks, and later calls act on them: WriteText refuses a held file, and both WriteText and Remove
 * first copy a damaged original. A file therefore has to be read before it is written for the
 * marks to protect it. A live ByHand guard changes how often failures are repeated.
 */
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

// With no host the text is dropped, and it is not repeated later, since the callers set their told
// flags first.
void Tell(const Str& text) {
  if (platform::Host* host = platform::CurrentHost()) host->MessageBox(text, u"提示");
}

}  // namespace

// The platform::sys constants share one switch with the errno values, so their numbers must differ
// from all of those listed.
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
    case ELOOP: return u"路径中的链接形成循环";
    case platform::sys::kLinkLeadsOut: return u"该文件是一个链接，指向的不是程序文件夹内的文件";
    case platform::sys::kLinkLeadsNowhere: return u"该文件是一个链接，指向的文件不存在";
    case platform::sys::kFileReadOnly: return u"文件为只读";
    case platform::sys::kIsAPipe: return u"该位置是一个管道，不是文件";
    case platform::sys::kIsADevice: return u"该位置是一个设备，不是文件";
    case platform::sys::kIsASocket: return u"该位置是一个套接字，不是文件";
    case 0: return u"原因不明";
    default: return u"系统错误：" + platform::FromUtf8(std::strerror(systemError));
  }
}

// Spellings of a path that resolve alike share one record. A path that does not resolve serves as
// its own key, so a lookup does not fail on it.
std::string DataFiles::Key(StrView path) {
  try {
    return platform::sys::ResolvePath(path);
  } catch (const platform::RuntimeError&) {
    return platform::ToUtf8(path);  // a place outside the folder: never read, never written
  }
}

// Looks up without adding an entry, unlike RecordOf, so asking about a file leaves the map
// unchanged.
const DataFiles::FileRecord* DataFiles::Find(StrView path) const {
  const auto it = files_.find(Key(path));
  return it == files_.end() ? nullptr : &it->second;
}

DataRead DataFiles::Read(StrView path, std::int64_t maxBytes) {
  DataRead out;
  try {
    const std::string bytes = platform::sys::ReadFileBytes(path, maxBytes);
    out.cutShort = platform::richtext::DocumentCutShort(bytes);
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
  // A missing file counts as taken: it has no content to protect, so a later write may create it.
  const bool taken = out.status == ReadStatus::Read || out.status == ReadStatus::Missing;
  const std::string key = Key(path);
  const auto it = files_.find(key);
  if (it == files_.end() && taken && !out.cutShort) return out;  // nothing known of it, nothing to know
  // An existing record is updated even after a good read, because marks from an earlier read have
  // to be cleared.
  FileRecord& file = it != files_.end() ? it->second : RecordOf(key);
  // A document cut short keeps its bytes beside it before a write goes
  // over it: what was cut off may still be found there.
  file.damaged = out.cutShort;
  // KeepOriginal uses this limit when it reads the file again.
  file.largest = maxBytes;
  file.held = !taken;
  // Once the file is let go, a later hold is news again and may be told.
  if (taken) file.heldTold = false;
  return out;
}

DataRead DataFiles::ReadLesson(StrView path) {
  DataRead out = Read(path, kLargestLessonFile);
  // The mark has to come after Read, which resets the damaged flag to what the document alone
  // shows.
  if (out.read() && (out.cutShort || LessonTextDamaged(out.text))) MarkDamaged(path, kLargestLessonFile);
  return out;
}

Str DataFiles::KeptBeforeSaving(StrView path) {
  const Str copy = BackupPathOf(path);
  return KeptAs(platform::sys::ShownPath(copy), platform::sys::EntryExists(copy));
}

Str DataFiles::KeptAs(const Str& shownCopy, bool keptAlready) {
  return (keptAlready ? u"\n原文件已另存为：" : u"\n第一次保存前，原文件将另存为：") + shownCopy;
}

// Makes the record if there is none, since Read keeps none for a previously unknown file whose
// document is whole.
void DataFiles::MarkDamaged(StrView path, std::int64_t maxBytes) {
  FileRecord& file = RecordOf(Key(path));
  file.damaged = true;
  file.largest = maxBytes;
}

bool DataFiles::Damaged(StrView path) const {
  const FileRecord* file = Find(path);
  return file != nullptr && file->damaged;
}

bool DataFiles::Held(StrView path) const {
  const FileRecord* file = Find(path);
  return file != nullptr && file->held;
}

Str DataFiles::BackupPathOf(StrView path) { return platform::sys::DamagedCopyPath(path); }

// An empty result lets the caller go on; a NotKept must stop it before it touches the file. Both
// failure returns leave the damaged flag set, so the next write tries the copy again.
std::optional<DataFiles::NotKept> DataFiles::KeepOriginal(FileRecord& file, StrView path) {
  const Str shown = platform::sys::ShownPath(path);
  std::string bytes;
  try {
    // What was read of it, not whatever has grown there since.
    bytes = platform::sys::ReadFileBytes(path, file.largest);
  } catch (const platform::RuntimeError& e) {
    // Gone since it was read: nothing of it to keep.
    if (e.code() == platform::ErrorCode::FileNotFound || e.code() == platform::ErrorCode::PathNotFound) {
      file.damaged = false;
      return std::nullopt;
    }
    return NotKept{e.systemError(), u"无法读取已损坏的原文件（" + SystemReason(e.systemError()) +
                                        u"），为保护原文件，本次修改没有写入：" + shown};
  }
  try {
    platform::sys::KeepDamagedCopy(path, bytes);
  } catch (const platform::RuntimeError& e) {
    return NotKept{e.systemError(), u"无法另存已损坏的原文件（" + SystemReason(e.systemError()) + u"）：" +
                                        platform::sys::ShownPath(BackupPathOf(path)) + u"\n为保护原文件，本次修改没有写入：" +
                                        shown};
  }
  // Later writes skip the copy, so they do not keep the program's own output as if it were the
  // original.
  file.damaged = false;
  return std::nullopt;
}

// The buffer takes the text even when the write is then refused, so it can differ from the file.
bool DataFiles::Write(platform::ui::RichTextBox& buffer, const Str& text, const Str& path, bool tell) {
  buffer.setText(text);
  return WriteText(text, path, tell);
}

bool DataFiles::WriteText(const Str& text, const Str& path, bool tell) {
  FileRecord& file = RecordOf(Key(path));
  if (file.held) {
    // With `tell` false FirstToTell is not called, so the flag stays unset and a later write that
    // may tell still does.
    if (tell && FirstToTell(file, file.heldTold))
      Tell(u"文件无法读取，为保护其中原有的内容，本次修改没有写入该文件：" + platform::sys::ShownPath(path));
    return false;
  }
  // The original has to be copied before the write below replaces it.
  if (file.damaged) {
    if (const auto notKept = KeepOriginal(file, path)) {
      if (tell) TellFailure(file, notKept->text);
      return false;
    }
  }
  try {
    platform::sys::WriteFileAtomic(path, platform::richtext::TextToDocument(text));
  } catch (const platform::RuntimeError& e) {
    if (tell) TellNotWritten(path, e.systemError());
    return false;
  }
  // A success makes the next failure news again, even outside an action by hand.
  file.failTold = false;
  return true;
}

// Copies a damaged original before deleting. If the copy fails it throws with the file still in
// place.
void DataFiles::Remove(StrView path) {
  FileRecord& file = RecordOf(Key(path));
  if (file.damaged) {
    if (const auto notKept = KeepOriginal(file, path))
      throw platform::RuntimeError(platform::ErrorCode::FileAccess, platform::ToUtf8(notKept->text),
                                   notKept->systemError);
  }
  platform::sys::DeleteFile(path);
  // Reached only when the delete did not throw. The toldOnce and damageTold entries stay, so those
  // messages are still given once a run.
  file.held = file.heldTold = file.failTold = false;
}

// `told` is set in either mode, so a failure said during an action by hand is not said again by an
// automatic write afterwards.
bool DataFiles::FirstToTell(FileRecord& file, bool& told) {
  const bool fresh = !told;
  told = true;
  if (byHand_ == 0) return fresh;
  // If action 3 meets two failures of one file, the first stores 3 and is told, the second finds 3
  // and is not; action 4 tells again.
  if (file.toldInAction == action_) return false;
  file.toldInAction = action_;
  return true;
}

void DataFiles::TellFailure(FileRecord& file, const Str& text) {
  if (FirstToTell(file, file.failTold)) Tell(text);
}

void DataFiles::TellNotWritten(StrView path, int systemError) {
  TellFailure(RecordOf(Key(path)),
              u"无法保存文件（" + SystemReason(systemError) + u"）：" + platform::sys::ShownPath(path));
}

// The set remembers texts, so a different message about the same file is still told.
void DataFiles::TellOnce(StrView path, const Str& text) {
  if (RecordOf(Key(path)).toldOnce.insert(text).second) Tell(text);
}

void DataFiles::TellDamaged(StrView path, const Str& text) {
  FileRecord& file = RecordOf(Key(path));
  if (!file.damageTold) {
    file.damageTold = true;
    Tell(text);
  }
}

// Shares heldTold with WriteText, which is what keeps its later automatic refusals quiet.
void DataFiles::TellHeld(StrView path, const Str& text) {
  FileRecord& file = RecordOf(Key(path));
  if (!file.heldTold) {
    file.heldTold = true;
    Tell(text);
  }
}

DataFiles::ByHand::ByHand(DataFiles& files) : files_(files) {
  // Only the outermost guard takes a new number. The first action is 1, so a record's initial 0
  // does not pass for already told.
  if (files_.byHand_++ == 0) ++files_.action_;
}

// The guard keeps a reference, so the DataFiles must outlive it.
DataFiles::ByHand::~ByHand() { --files_.byHand_; }

}  // namespace lesson
