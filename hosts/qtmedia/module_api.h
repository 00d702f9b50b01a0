#pragma once
// The engines on Qt Multimedia as the program reaches them: a table of
// functions, either linked into the executable (tests, benchmarks) or found
// in the module tawei-qtmedia.so beside the program, which the program opens
// the first time it needs engine 2, the recorder or an interface sound. The
// module is what pulls in Qt Multimedia and its many libraries, so a program
// that never needs them never loads them, and none of them holds back the
// first picture.
//
// Both sides are the same build: the table passes C++ objects (std::function,
// unique_ptr, the platform's abstract media classes) and the module takes
// the platform layer from the program itself (the program exports it), so
// the two share one program folder and one set of platform state. Nothing
// outside the module looks at the concrete classes behind the objects.
#include <functional>
#include <memory>

#include "platform/media/capture.h"
#include "platform/media/mci_device.h"
#include "platform/media/sound.h"

class QWidget;

namespace platform::ui {
class Control;
}

namespace qtmedia {

// Finds the widget that shows a control (a picture box or a form); null when
// the control has none (hidden, or not shown by this host).
using WidgetResolver = std::function<QWidget*(platform::ui::Control*)>;

struct ModuleApi {
  std::unique_ptr<platform::media::MciDevice> (*createMci)(WidgetResolver resolver);
  std::unique_ptr<platform::media::CaptureDevice> (*createCapture)();
  std::unique_ptr<platform::media::SoundPlayer> (*createSounds)();
  bool (*hasAudioOutput)();
  bool (*hasAudioInput)();
};

// Raised whenever ModuleApi or what it passes changes shape, so a module of
// another build is refused rather than called.
inline constexpr int kModuleAbi = 1;

// The module's file name and its one entry point, which answers the table
// for `abi`, or null for an ABI it was not built for.
inline constexpr const char* kModuleFile = "tawei-qtmedia.so";
inline constexpr const char* kModuleEntry = "tawei_qtmedia_api";
using ModuleEntry = const ModuleApi* (*)(int abi);

// The table of the engines compiled into this binary (qtmedia_factory.cpp).
const ModuleApi& LinkedApi();

}  // namespace qtmedia
