#include "platform/host.h"

namespace platform {

namespace {
Host* g_host = nullptr;
}

Host* CurrentHost() { return g_host; }

Host* SetHost(Host* host) {
  Host* old = g_host;
  g_host = host;
  return old;
}

}  // namespace platform
