#pragma once
// What the Qt host builds from Qt Multimedia: engine 2 devices (the lesson
// player and the "WaveAudio" recorder), capture devices and the
// interface-sound player.
//
// Use on the GUI thread, after the QApplication exists: the objects are
// QObjects underneath and Qt delivers their events on that thread.
//
//   // in the host's MediaFactory
//   std::unique_ptr<MciDevice> CreateMci() override {
//     return qtmedia::CreateQtMci([this](platform::ui::Control* c) { return WidgetOf(c); });
//   }
//   std::unique_ptr<CaptureDevice> CreateCapture() override { return qtmedia::CreateQtCapture(); }
//   SoundPlayer& Sounds() override { return sounds_; }   // a qtmedia::QtSounds member
//
// Sound goes to the default output and recording comes from the default
// input of the machine (PulseAudio on Linux). Without an input device the
// capture device's Open() is false and the recorder's "open" sets an error;
// without an output device nothing sounds and nothing fails.
#include <memory>

#include "platform/media/capture.h"
#include "platform/media/mci_device.h"
#include "platform/media/sound.h"
#include "qtmedia/qt_mci.h"     // qtmedia::WidgetResolver, qtmedia::QtMci
#include "qtmedia/qt_sounds.h"  // qtmedia::QtSounds

namespace qtmedia {

// None of these makes anything when Qt Multimedia has no backend that loads
// (qtmedia/backend.h): the makers answer null, the devices' questions false.

// A multimedia control. `resolver` finds the widget of the control that
// setDisplay names (a picture box or a form) so the video can be drawn into
// it; null when the host shows no video.
std::unique_ptr<platform::media::MciDevice> CreateQtMci(WidgetResolver resolver);

// A capture device on the default audio input.
std::unique_ptr<platform::media::CaptureDevice> CreateQtCapture();

// The interface-sound player; a host keeps one for the program's life.
std::unique_ptr<platform::media::SoundPlayer> CreateQtSounds();

// Whether the machine has an audio output and an audio input now.
bool HasAudioOutput();
bool HasAudioInput();

}  // namespace qtmedia
