#include "qtmedia/qtmedia_factory.h"

#include <QMediaDevices>

#include "qtmedia/backend.h"
#include "qtmedia/qt_capture.h"

namespace qtmedia {

// Each of these is the first touch of Qt Multimedia for some caller, and Qt
// ends the program when its backend will not load: nothing is made, and no
// device is asked for, without a backend that loads.

std::unique_ptr<platform::media::MciDevice> CreateQtMci(WidgetResolver resolver) {
  if (!BackendLoads()) return nullptr;
  return std::make_unique<QtMci>(std::move(resolver));
}

std::unique_ptr<platform::media::CaptureDevice> CreateQtCapture() {
  if (!BackendLoads()) return nullptr;
  return std::make_unique<QtCapture>();
}

std::unique_ptr<platform::media::SoundPlayer> CreateQtSounds() {
  if (!BackendLoads()) return nullptr;
  return std::make_unique<QtSounds>();
}

bool HasAudioOutput() { return BackendLoads() && !QMediaDevices::defaultAudioOutput().isNull(); }

bool HasAudioInput() { return BackendLoads() && !QMediaDevices::defaultAudioInput().isNull(); }

const ModuleApi& LinkedApi() {
  static const ModuleApi api{&CreateQtMci, &CreateQtCapture, &CreateQtSounds, &HasAudioOutput, &HasAudioInput};
  return api;
}

}  // namespace qtmedia
