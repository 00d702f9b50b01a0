/*
 * Turns interface sound names into paths for the host's player.
 */
#include "platform/media/interface_sound.h"

#include "platform/host.h"
#include "platform/system/program_folder.h"

namespace platform::media {

void PlayInterfaceSound(StrView fileName) {
  Host* host = CurrentHost();
  if (!host) return;
  // The name is appended unchanged; no extension is added here.
  host->Media().Sounds().Play(sys::AppPath() + u"\\SETTING\\Sound\\" + Str(fileName));
}

}  // namespace platform::media
