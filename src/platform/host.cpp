/*
 * Holds the one current host and routes media callbacks through it.
 */
#include "platform/host.h"

namespace platform {

namespace {
// Not owned: SetHost swaps the pointer and deletes nothing.
Host* g_host = nullptr;
}

Host* CurrentHost() { return g_host; }

Host* SetHost(Host* host) {
  Host* old = g_host;
  g_host = host;
  return old;
}

void RunMediaHandler(const char* where, const std::function<void()>& handler) {
  if (Host* host = CurrentHost())
    host->RunMediaHandler(where, handler);
  else
    handler();
}

}  // namespace platform
