/*
 * Fills a table of libmpv entry points through dlopen and dlsym. Mpv() runs LoadApi() once and
 * keeps the result, a failure included, so a library that did not load is not tried again.
 * MpvInstalled() looks for the file where it can and otherwise falls back on that load.
 */
#include "mpv/mpv_api.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>

namespace mpvhost {
namespace {

constexpr const char* kSoname = "libmpv.so.2";

template <class F>
bool Bind(void* lib, const char* name, F& slot) {
  slot = reinterpret_cast<F>(dlsym(lib, name));
  return slot != nullptr;
}

const MpvApi* LoadApi() {
  // RTLD_NOW makes an unresolved function fail here, as null, rather than at its first call during
  // playback.
  void* lib = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) return nullptr;
  static MpvApi api;
  // The first missing name ends the chain and gives null, so callers never get a half-filled
  // table.
  const bool all = Bind(lib, "mpv_create", api.create) && Bind(lib, "mpv_initialize", api.initialize) &&
                   Bind(lib, "mpv_terminate_destroy", api.terminate_destroy) &&
                   Bind(lib, "mpv_set_option_string", api.set_option_string) &&
                   Bind(lib, "mpv_set_property", api.set_property) &&
                   Bind(lib, "mpv_set_property_string", api.set_property_string) &&
                   Bind(lib, "mpv_get_property", api.get_property) &&
                   Bind(lib, "mpv_observe_property", api.observe_property) &&
                   Bind(lib, "mpv_wait_event", api.wait_event) &&
                   Bind(lib, "mpv_set_wakeup_callback", api.set_wakeup_callback) &&
                   Bind(lib, "mpv_command", api.command) && Bind(lib, "mpv_command_ret", api.command_ret) &&
                   Bind(lib, "mpv_command_node", api.command_node) &&
                   Bind(lib, "mpv_free_node_contents", api.free_node_contents);
  // The library stays loaded for the life of the program: its threads may
  // outlive any one player.
  return all ? &api : nullptr;
}

}  // namespace

const MpvApi* Mpv() {
  static std::once_flag once;
  static const MpvApi* api = nullptr;
  std::call_once(once, [] { api = LoadApi(); });
  return api;
}

bool MpvInstalled() {
#ifdef TAWEI_MPV_LIBDIR
  // A readable file is enough for true; Mpv() can still return null afterwards.
  return ::access(TAWEI_MPV_LIBDIR "/libmpv.so.2", R_OK) == 0 || Mpv() != nullptr;
#else
  return Mpv() != nullptr;
#endif
}

}  // namespace mpvhost
