#include "qtmedia/qtmedia_factory.h"

#include <QMediaDevices>

#include "qtmedia/backend.h"
#include "qtmedia/qt_capture.h"

namespace qtmedia {

std::unique_ptr<platform::media::MciDevice> CreateQtMci(WidgetResolver resolver) {
  return std::make_unique<QtMci>(std::move(resolver));
}

std::unique_ptr<platform::media::CaptureDevice> CreateQtCapture() { return std::make_unique<QtCapture>(); }

std::unique_ptr<platform::media::SoundPlayer> CreateQtSounds() { return std::make_unique<QtSounds>(); }

bool HasAudioOutput() {
  ChooseBackend();
  return !QMediaDevices::defaultAudioOutput().isNull();
}

bool HasAudioInput() {
  ChooseBackend();
  return !QMediaDevices::defaultAudioInput().isNull();
}

const ModuleApi& LinkedApi() {
  static const ModuleApi api{&CreateQtMci, &CreateQtCapture, &CreateQtSounds, &HasAudioOutput, &HasAudioInput};
  return api;
}

}  // namespace qtmedia
