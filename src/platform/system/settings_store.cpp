#include "platform/system/settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/system/files.h"
#include "platform/system/settings_ini.h"

namespace platform::sys {
namespace {

std::mutex g_mutex;  // guards the root and every read-modify-write
Str g_root;          // empty: the default folder

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  std::vector<char> buf(16384);
  passwd entry;
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0')
    return found->pw_dir;
  return {};
}

std::string FolderLocked() {
  if (!g_root.empty()) return ToUtf8(g_root);
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg) + "/tawei";
  }
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/.config/tawei";
}

std::string FilePathLocked(StrView app) {
  const std::string folder = FolderLocked();
  if (folder.empty()) return {};
  Str name(app);
  for (auto& c : name)
    if (c == u'/' || c == u'\\' || c == u'\0') c = u'_';
  return native::ResolveUnder(folder, name + u".ini");
}

// An application's few settings make some hundred bytes: a file of
// megabytes is none of ours, and is not read.
constexpr std::int64_t kLargestStoreFile = 1 << 20;

// The file's bytes; nothing for a missing file. When `mustRead` a file that
// exists but cannot be read raises, so that a save never overwrites it.
std::optional<std::string> BytesLocked(const std::string& path, bool mustRead) {
  if (path.empty()) return std::nullopt;
  try {
    return native::ReadFileBytes(path, kLargestStoreFile);
  } catch (const RuntimeError& e) {
    if (mustRead && e.code() != ErrorCode::FileNotFound) throw;
    return std::nullopt;
  }
}

// The file's settings; a missing file, or one that holds no settings text
// (IniTextWhole), has none.
IniFile LoadLocked(const std::string& path, bool mustRead) {
  const std::optional<std::string> bytes = BytesLocked(path, mustRead);
  return bytes && IniTextWhole(*bytes) ? ParseIni(*bytes) : IniFile{};
}

// The settings a change starts from, and, of a file that holds no
// settings text (random bytes, a file of another kind), which has none, or
// one with lines that cannot be read, its bytes: they are kept beside it
// before the change writes the model over all it held.
struct Loaded {
  IniFile ini;
  std::optional<std::string> damaged;
};
Loaded LoadForChangeLocked(const std::string& path) {
  std::optional<std::string> bytes = BytesLocked(path, true);
  if (!bytes) return {};
  if (IniTextIntact(*bytes)) return {ParseIni(*bytes), std::nullopt};
  IniFile ini = IniTextWhole(*bytes) ? ParseIni(*bytes) : IniFile{};
  return {std::move(ini), std::move(bytes)};
}

void StoreLocked(const std::string& path, const Loaded& loaded) {
  if (path.empty()) Raise(ErrorCode::PathNotFound, "no home folder for the settings store");
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) native::MakeDirs(path.substr(0, slash));
  if (loaded.damaged) native::KeepDamagedCopy(path, *loaded.damaged);
  native::WriteFileAtomic(path, FormatIni(loaded.ini));
}

void RequireNames(std::initializer_list<StrView> names) {
  for (StrView name : names)
    if (name.empty()) Raise(ErrorCode::InvalidCall, "settings store: empty application, section or key name");
}

}  // namespace

Str GetSetting(StrView app, StrView section, StrView key, StrView defaultValue) {
  if (app.empty() || section.empty() || key.empty()) return Str(defaultValue);
  try {
    std::lock_guard lock(g_mutex);
    const IniFile ini = LoadLocked(FilePathLocked(app), false);
    if (const auto* s = ini.SectionFor(section))
      if (const auto* e = IniFile::FindEntry(*s, key)) return e->value;
  } catch (const std::exception&) {
    // An unreadable store reads as defaults (bad_alloc included).
  }
  return Str(defaultValue);
}

void SaveSetting(StrView app, StrView section, StrView key, StrView value) {
  RequireNames({app, section, key});
  std::lock_guard lock(g_mutex);
  const std::string path = FilePathLocked(app);
  Loaded loaded = LoadForChangeLocked(path);
  IniFile& ini = loaded.ini;
  IniFile::Section* s = ini.SectionFor(section);
  if (s == nullptr) {
    ini.sections.push_back({Str(section), {}});
    s = &ini.sections.back();
  } else if (s->nameUnread) {
    // The section read for this one is this one: it is written so.
    s->name = Str(section);
    s->nameUnread = false;
  }
  if (IniFile::Entry* e = IniFile::FindEntry(*s, key)) {
    // Nothing to write, unless the file is damaged: kept beside itself and
    // written whole, it is found whole at the next start.
    if (e->value == value && !loaded.damaged) return;
    e->value = Str(value);
  } else {
    s->entries.push_back({Str(key), Str(value)});
  }
  StoreLocked(path, loaded);
}

void DeleteSetting(StrView app, StrView section) {
  RequireNames({app, section});
  std::lock_guard lock(g_mutex);
  const std::string path = FilePathLocked(app);
  Loaded loaded = LoadForChangeLocked(path);
  IniFile& ini = loaded.ini;
  const IniFile::Section* s = ini.SectionFor(section);
  if (s == nullptr) return;
  ini.sections.erase(ini.sections.begin() + (s - ini.sections.data()));
  StoreLocked(path, loaded);
}

void DeleteSetting(StrView app, StrView section, StrView key) {
  RequireNames({app, section, key});
  std::lock_guard lock(g_mutex);
  const std::string path = FilePathLocked(app);
  Loaded loaded = LoadForChangeLocked(path);
  IniFile& ini = loaded.ini;
  IniFile::Section* s = ini.SectionFor(section);
  if (s == nullptr) return;
  const IniFile::Entry* e = IniFile::FindEntry(*s, key);
  if (e == nullptr) return;
  s->entries.erase(s->entries.begin() + (e - s->entries.data()));
  StoreLocked(path, loaded);
}

int SettingsReadError(StrView app) {
  try {
    std::lock_guard lock(g_mutex);
    const std::string path = FilePathLocked(app);
    if (path.empty()) return 0;
    LoadLocked(path, true);
  } catch (const RuntimeError& e) {
    return e.systemError() != 0 ? e.systemError() : EIO;
  } catch (const std::exception&) {
    return ENOMEM;
  }
  return 0;
}

StoreDamage SettingsDamaged(StrView app) {
  try {
    std::lock_guard lock(g_mutex);
    const std::optional<std::string> bytes = BytesLocked(FilePathLocked(app), false);
    if (!bytes || IniTextIntact(*bytes)) return StoreDamage::None;
    return IniTextWhole(*bytes) ? StoreDamage::SomeLines : StoreDamage::Whole;
  } catch (const std::exception&) {
    return StoreDamage::None;  // nothing read, nothing to keep
  }
}

std::string SettingsDamagedCopyPath(StrView app) {
  std::lock_guard lock(g_mutex);
  const std::string path = FilePathLocked(app);
  return path.empty() ? std::string() : native::DamagedCopyPath(path);
}

void SetSettingsRoot(const Str& folder) {
  std::lock_guard lock(g_mutex);
  g_root = folder;
}

std::string SettingsFolder() {
  std::lock_guard lock(g_mutex);
  return FolderLocked();
}

std::string SettingsFilePath(StrView app) {
  std::lock_guard lock(g_mutex);
  return FilePathLocked(app);
}

}  // namespace platform::sys
