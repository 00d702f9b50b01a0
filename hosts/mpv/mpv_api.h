#pragma once
// libmpv, opened when a player first needs it rather than when the program
// starts: the library brings some two hundred others with it, and loading
// them costs more than the rest of the start-up together. The program links
// no libmpv symbol; it calls through this table.
#include <mpv/client.h>

namespace mpvhost {

struct MpvApi {
  decltype(&::mpv_create) create;
  decltype(&::mpv_initialize) initialize;
  decltype(&::mpv_terminate_destroy) terminate_destroy;
  decltype(&::mpv_set_option_string) set_option_string;
  decltype(&::mpv_set_property) set_property;
  decltype(&::mpv_set_property_string) set_property_string;
  decltype(&::mpv_get_property) get_property;
  decltype(&::mpv_observe_property) observe_property;
  decltype(&::mpv_wait_event) wait_event;
  decltype(&::mpv_set_wakeup_callback) set_wakeup_callback;
  decltype(&::mpv_command) command;
  decltype(&::mpv_command_ret) command_ret;
  decltype(&::mpv_command_node) command_node;
  decltype(&::mpv_free_node_contents) free_node_contents;
};

// The library's functions, loading it on the first call (later calls, from
// any thread, get the same table); null when it cannot be loaded or lacks
// one of them.
const MpvApi* Mpv();

// Whether the library is installed where the program was built to find it,
// without loading it; when that place is unknown, whether it loads.
bool MpvInstalled();

}  // namespace mpvhost
