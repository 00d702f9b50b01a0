#pragma once
// How the program's process ends, once its windows are gone and everything
// it keeps is written.
//
// The sound library's connection to the sound server is torn down by a
// destructor that the C runtime runs at exit, and that teardown takes the
// connection apart while the server's thread may still be reading from it:
// an output left to play out its last sound (the kept outputs never end
// theirs) keeps that thread busy, and the process then aborts on its way
// out. Nothing is left to save by then, so the process ends here without
// the exit handlers and lets the system close the connection with it.
#include <cstdio>
#include <cstdlib>

namespace qthost {

[[noreturn]] inline void EndProcess(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace qthost
