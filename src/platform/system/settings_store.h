#pragma once
// The per-user settings store (GetSetting / SaveSetting / DeleteSetting): the
// recorder keeps its sample format here, outside the program folder. Each
// application name gets one INI file in the user's config folder:
//   $XDG_CONFIG_HOME/tawei/<app>.ini   (when XDG_CONFIG_HOME is an absolute path)
//   $HOME/.config/tawei/<app>.ini      (otherwise; the password database when HOME is unset)
// The file format and its escapes are described in settings_ini.h; any value
// round-trips, newlines and leading or trailing spaces included.
//
// Application, section and key names are matched ignoring case (ASCII
// letters) and stored with the spelling first used; "/" and "\" in
// an application name become "_" in the file name. Every call reads the file
// afresh (a change made by hand while the program runs is seen at the next
// call) and every change rewrites it whole with WriteFileAtomic. Calls are
// safe from several threads of one process.
#include <string>

#include "platform/str.h"

namespace platform::sys {

// The value, or `defaultValue` when the file, the section or the key is
// missing, when the file cannot be read or holds no settings text, when the
// key's line cannot be read, or when a name is empty. Never throws.
Str GetSetting(StrView app, StrView section, StrView key, StrView defaultValue = {});

// Creates the folder and file as needed. An empty name -> InvalidCall; the
// file cannot be written -> FileAccess or PathNotFound; a file that exists but
// cannot be read -> FileAccess (it is not overwritten, so nothing is lost).
// A damaged file (SettingsDamaged) has its bytes kept beside it first, and
// when that copy cannot be made the save fails as a write does and the
// file stays as it is; it is written whole even when the value is the one
// it holds, so that the next start finds it whole.
void SaveSetting(StrView app, StrView section, StrView key, StrView value);

// Removes a whole section, or one key of it. Removing something that is not
// there does nothing: the caller wants it gone, and it is. An empty name -> InvalidCall; write failures as SaveSetting.
void DeleteSetting(StrView app, StrView section);
void DeleteSetting(StrView app, StrView section, StrView key);

// Why the file of `app` is there but could not be read (the system's reason,
// or one of files.h: a folder, a pipe, a device or a socket at its name, a
// file far too large to be one of ours); 0 when it was read or is not there.
// Its settings then read as their defaults, and no save goes over it.
int SettingsReadError(StrView app);

// How the file of `app` is damaged, when it was read:
//  - Whole: it holds no settings text (settings_ini.h, IniTextWhole):
//    random bytes, a file of another kind. Its settings read as their
//    defaults, as with no file.
//  - SomeLines: some of its lines cannot be read (not UTF-8, without "=",
//    a key before the first section; settings_ini.h, IniTextIntact): their
//    keys read as their defaults, the others as they are. The keys under a
//    section line that is not UTF-8 are read as those of the section
//    asked for, when the file names that one nowhere else.
// Either way a save keeps its bytes beside it first, at a name of its own,
// "<file>.damaged" or "<file>.damaged2" ...: the one that already holds
// them, else the first that nothing has.
enum class StoreDamage { None, SomeLines, Whole };
StoreDamage SettingsDamaged(StrView app);
// Where that copy goes, or went (UTF-8 file-system path).
std::string SettingsDamagedCopyPath(StrView app);

// Points the store at another folder (the files go straight into it, without
// the "tawei" subfolder); tests use a temp folder. Empty: back to the default.
void SetSettingsRoot(const Str& folder);

// The folder the files go to now (UTF-8 file-system path; empty when no home
// folder can be found, in which case reads give defaults and saves fail).
std::string SettingsFolder();

// The file-system path of an application's file (the existing file when one
// matches ignoring case, else the one a save would create).
std::string SettingsFilePath(StrView app);

}  // namespace platform::sys
