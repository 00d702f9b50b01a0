// The Qt Multimedia tests run headless: Qt's offscreen platform and the
// PulseAudio daemon of scripts/start-pulse.sh (a null sink as output, its
// monitor as input), with a Qt application so the devices' news arrives
// through the event loop as it does in the program.
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <QApplication>
#include <gtest/gtest.h>

#include "qt/process_end.h"
#include "qtmedia/backend.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Without PULSE_SERVER, look where scripts/start-pulse.sh puts the socket,
  // so `ctest` works in a shell that only ran the script.
  if (!getenv("PULSE_SERVER")) {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    const std::string dir = runtime ? runtime : "/tmp/tawei-pulse-" + std::to_string(getuid());
    const std::string socket = dir + "/pulse/native";
    if (access(socket.c_str(), F_OK) == 0) setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
  }
  // As the program does, before any thread.
  qtmedia::ChooseBackend();
  int result = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  qthost::EndProcess(result);  // as the program ends
}
