#pragma once
// Files of the program. The program names its files with backslashes,
// "\SETTING\SetFile.dat" or AppPath() + u"\\SETTING\\SetFile.dat", and the data
// folders beside it were made on a file system that ignores case, so one sound
// is "Wrong.wav" in one place and "wrong.wav" in another. Every function here
// takes such a program path and finds the real file through ResolvePath.
//
// Every data file is read whole and written whole; a write never leaves half a
// file behind (WriteFileAtomic). Failures are RuntimeErrors with the codes of
// platform/error.h: FileNotFound (53), PathNotFound (76), FileAccess (75).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/str.h"

namespace platform::sys {

// Maps a program path to a real file-system path (UTF-8). The rule:
//  1. "\" and "/" both separate components; empty components ("a\\b", a
//     trailing "\") are dropped. A drive prefix ("C:\Radio.wav") is dropped and
//     the rest is read as a rooted path.
//  2. A path that begins with the program folder, compared component by
//     component, is already complete and is kept as it is: AppPath() +
//     u"\\Book\\x.dat" is never doubled, whether the folder is rooted
//     ("/opt/prog") or relative ("./prog", "prog"; a relative folder matches
//     only paths that are not rooted). "." components are passed over, and
//     the comparison ignores ASCII case.
//  3. Every other path, rooted ("\SETTING\...", "/SETTING/...") or relative
//     ("SETTING/..."), lies in the program folder: the program keeps all of its
//     files there, so "/tmp/x" means <program folder>/tmp/x. Real paths outside
//     the program folder go through the native:: functions below.
//  4. Below the program folder each component is taken by its exact name when
//     that exists; otherwise the folder is scanned for a name that is equal
//     when ASCII letters A-Z are folded to a-z (other characters must match
//     exactly). When several entries match, the first in byte order wins. A
//     component that does not exist at all, and all below it, stay as given,
//     so a later write creates them with that spelling.
//  5. "." and ".." are taken by name before anything is looked up: a ".."
//     drops the component before it ("\Book\x\..\y.dat" is "\Book\y.dat").
//     A path whose ".." would climb above the program folder
//     ("\..\secret", "\Book\..\..\x", AppPath() + u"\\..\\x") is refused:
//     ResolvePath throws RuntimeError PathNotFound, so every function below
//     fails on it as on a path that is not there (FileExists and DirExists
//     say false) and nothing is read or written outside the folder.
// The program folder itself is used exactly as AppPath() spells it. The
// common case, an exact path that exists, costs one stat; folders are scanned
// only on a miss.
std::string ResolvePath(StrView path);

// The path a message shows the learner for a program path: the real
// file-system path it maps to (ResolvePath), so a message names the file as
// the system spells it, with "/" between its folders. A path that leads out
// of the program folder is shown as given, with "/" for "\".
Str ShownPath(StrView path);

bool FileExists(StrView path);  // a regular file (or a link to one); false for a path that leaves the folder
bool DirExists(StrView path);   // a folder (or a link to one); false for a path that leaves the folder

// The whole file, when it holds at most `maxBytes`: a larger one is not
// read (FileAccess, EFBIG), so a damaged or foreign file of tens of
// megabytes cannot hold the program while it is read and taken apart. The
// limit holds for what is opened, whatever it is: a file put in its place
// meanwhile, one that grows while it is read, a device that never ends.
// Missing (file or folder) -> FileNotFound; a folder, or a file that cannot
// be opened or read -> FileAccess. Only a regular file is read: a folder
// (EISDIR), a pipe, a device or a socket at the name (a link to one
// included) is refused with its own reason below, before anything could
// wait on it (a pipe that nothing writes) or read it without end (a device).
std::string ReadFileBytes(StrView path, std::int64_t maxBytes);
// Every read has a limit. Each reader of the program names the one its kind
// of file needs (a lesson, a sound ...); this one, far above all of them,
// is the limit of the reads that name none (the tools that build and check
// the sample library).
inline constexpr std::int64_t kLargestWholeFile = 256 << 20;
inline std::string ReadFileBytes(StrView path) { return ReadFileBytes(path, kLargestWholeFile); }

// Why a write was refused where the system itself would have let it be made:
// the systemError() of the RuntimeError. They lie beyond every errno value,
// so each stands for one reason only.
inline constexpr int kLinkLeadsOut = 0x10001;      // a file link to a file outside the program folder
inline constexpr int kLinkLeadsNowhere = 0x10002;  // a file link to nothing
inline constexpr int kFileReadOnly = 0x10003;      // a file that no one may write
// Why what stands at a file's name is neither read nor replaced: it is no
// file, and holds nothing the program could take as a file's bytes.
inline constexpr int kIsAPipe = 0x10004;
inline constexpr int kIsADevice = 0x10005;
inline constexpr int kIsASocket = 0x10006;

// Why what stands at the name is no file to open as one: a folder (EISDIR),
// a pipe, a device or a socket (kIsAPipe, kIsADevice, kIsASocket), a link to
// one included. 0 for a file, for nothing at all, and for a path that
// leaves the folder.
int NotAFileAt(StrView path);

// Replaces the whole file: the bytes go to a hidden temporary file in the same
// folder, are flushed to disk (fsync) and the temporary file is renamed over
// the old one, so the file holds either the old or the new bytes, never half.
// A replaced file keeps its permission bits (and, where allowed, its owner); a
// new file gets 0666 less the umask. On any failure the old file is untouched,
// the temporary file is removed and RuntimeError is thrown: PathNotFound when
// the folder does not exist, FileAccess otherwise (the path is a folder, no
// permission, disk full, ...).
//
// A file marked read-only is not replaced, though its folder would let the
// rename do it: one whose mode gives no one the right to write
// (kFileReadOnly, for the superuser too), and one this user may not write
// (EACCES). Nor is what is no file (a pipe, a device, a socket: kIsAPipe,
// kIsADevice, kIsASocket), which a rename would do away with.
//
// Folders on the way may be links, and they may lead anywhere: the program
// goes where the learner's folders lead (a course folder kept on another
// disk). A file that is itself a symbolic link is written through only when
// the file it leads to lies below the real place of the link's own folder or
// of a folder above it, up to the program folder; the link stays and that
// file is replaced. Any other file link is refused and neither it nor what it
// points to changes: one that leads elsewhere (kLinkLeadsOut), one that leads
// to nothing (kLinkLeadsNowhere), links that lead round in a loop (ELOOP, as
// for folder links in a loop).
void WriteFileAtomic(StrView path, std::string_view bytes);

// Writes a file that must not be there yet, the same way, giving it its name
// only while no entry has that name: a file already there (or a link, or a
// folder, even one made meanwhile) is never replaced, and FileAccess with
// EEXIST is thrown.
void WriteNewFile(StrView path, std::string_view bytes);

// Anything by that name: a file, a folder, a link even to nothing. False for
// a path that leaves the folder.
bool EntryExists(StrView path);

// A damaged file's bytes are kept beside it, before anything is written over
// it, under the first of "<path>.damaged", "<path>.damaged2", ... that
// nothing has (EntryExists), unless one of them is already a file (not a
// link) holding exactly those bytes: one damaged content gets one copy,
// however many writes and runs keep it, and a copy of other bytes is never
// written over. DamagedCopyPath is that name now, for the bytes the file
// holds now; KeepDamagedCopy finds the copy of `bytes` or writes them
// (WriteNewFile), taking the next name when one is taken between the look
// and the write, and returns the name. A write that fails otherwise raises
// as WriteNewFile does.
Str DamagedCopyPath(StrView path);
Str KeepDamagedCopy(StrView path, std::string_view bytes);

// Removes what writes cut short left in one folder: the hidden temporary
// files of WriteFileAtomic (".<name>.tmp.<pid>.<n>") whose writer is gone (a
// kill or a power cut between the write and the rename). Only regular files
// of exactly that form are taken; one whose process still runs (another
// copy of the program writing now) is left alone. A missing or unreadable
// folder removes nothing. The number removed.
int RemoveLeftoverTemps(StrView folder);

// Missing -> FileNotFound; a folder or no permission -> FileAccess. A file
// marked read-only is kept as WriteFileAtomic keeps it (kFileReadOnly,
// EACCES), and so is what is no file (kIsAPipe, kIsADevice, kIsASocket).
void DeleteFile(StrView path);

// Creates the folder and every missing folder above it (existing ones are
// matched without regard to case, new ones take the given spelling). An
// existing folder is fine; a file in the way or no permission -> FileAccess.
void MakeDirs(StrView path);

// The names (not paths) of every entry of a folder, files and folders alike,
// without "." and "..", sorted by their UTF-8 bytes (code point order).
// Missing folder, or not a folder -> PathNotFound; unreadable -> FileAccess.
std::vector<Str> ListDir(StrView dir);

// The same services on real file-system paths (UTF-8), taken as they are,
// for the few files that live outside the program folder (the per-user
// settings store). Errors as above.
namespace native {

// Resolves `relative` below `base` by rules 4 and 5 above; `base` is used
// exactly, and a ".." that would climb above it throws PathNotFound.
std::string ResolveUnder(const std::string& base, StrView relative);

std::string ReadFileBytes(const std::string& fsPath, std::int64_t maxBytes);
inline std::string ReadFileBytes(const std::string& fsPath) { return ReadFileBytes(fsPath, kLargestWholeFile); }
// Opens the regular file at `fsPath` to read it, as ReadFileBytes does: the
// descriptor (the caller closes it), or RuntimeError as ReadFileBytes
// fails. A link to nothing is FileNotFound with kLinkLeadsNowhere.
int OpenToRead(const std::string& fsPath);
// Follows a link to wherever it leads; a dangling link is itself replaced.
// A file marked read-only is kept, as above.
void WriteFileAtomic(const std::string& fsPath, std::string_view bytes);
// Writes a file that must not be there yet, as WriteNewFile above: nothing
// that has the name is ever replaced (FileAccess, EEXIST).
void WriteNewFile(const std::string& fsPath, std::string_view bytes);
// Anything by that name: a file, a folder, a link even to nothing.
bool EntryExists(const std::string& fsPath);
// A damaged file's kept copy, as DamagedCopyPath and KeepDamagedCopy above.
std::string DamagedCopyPath(const std::string& fsPath);
std::string KeepDamagedCopy(const std::string& fsPath, std::string_view bytes);
// Writes a file the program makes for itself in a folder of its own (the
// dictionary's kept copies): whatever has that name, a file, a pipe or a
// socket, or a link leading anywhere or to nothing, is replaced by the new file, and a link is
// never followed, so nothing outside the folder changes. A folder of that
// name, or a file marked read-only, is kept (FileAccess).
void WriteOwnFile(const std::string& fsPath, std::string_view bytes);
void MakeDirs(const std::string& fsPath);
int RemoveLeftoverTemps(const std::string& fsFolder);

}  // namespace native

}  // namespace platform::sys
