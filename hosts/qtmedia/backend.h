#pragma once
// Which of Qt Multimedia's backends the engines use: FFmpeg's.
//
// On a PulseAudio output the GStreamer backend loses its clock after a pause
// and a seek: a sentence started that way is reported playing while the
// sound server gets nothing for seconds, or its position stands still, so a
// reading came late or was silent while the program counted it as read. The
// FFmpeg backend starts each play within tens of milliseconds. A backend
// named in QT_MEDIA_BACKEND by whoever runs the program is left as named.
//
// Qt reads the choice once, when the first of its multimedia objects is
// made; every object of this module is made after a call to this.
namespace qtmedia {

void ChooseBackend();

// Made first in a class that holds Qt Multimedia objects, so that the
// choice precedes them.
struct BackendChosen {
  BackendChosen() { ChooseBackend(); }
};

}  // namespace qtmedia
