// The start clears what writes cut short in an earlier run left behind.
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/error.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "platform/system/settings_store.h"
#include "words/dictionary_text.h"

namespace app {

int RemoveLeftoverWrites() {
  namespace sys = platform::sys;
  const Str root = sys::AppPath();
  // Every folder the program writes its files into: the dictionary and the
  // recording beside the program, the settings, results and course lists,
  // and each course's lessons (the notebooks among them).
  std::vector<Str> folders = {root, root + u"\\SETTING", root + u"\\SETTING\\Results",
                              root + u"\\SETTING\\BookList"};
  try {
    for (const Str& name : sys::ListDir(root + u"\\Book")) {
      const Str course = root + u"\\Book\\" + name;
      if (sys::DirExists(course)) folders.push_back(course);
    }
  } catch (const platform::RuntimeError&) {
    // No course folder: nothing of a lesson was ever written.
  }
  int removed = 0;
  for (const Str& folder : folders) removed += sys::RemoveLeftoverTemps(folder);
  // The per-user settings store (the recorder's settings) lives outside the
  // program folder and is written the same way.
  if (const std::string store = sys::SettingsFolder(); !store.empty())
    removed += sys::native::RemoveLeftoverTemps(store);
  // So do the dictionary's kept copies, in the learner's cache.
  if (const std::string& copies = words::DictionaryText::CopiesFolder(); !copies.empty())
    removed += sys::native::RemoveLeftoverTemps(copies);
  return removed;
}

}  // namespace app
