#pragma once
// Which of Qt Multimedia's backends the engines use: FFmpeg's when it is
// there, else another that is.
//
// On a PulseAudio output the GStreamer backend loses its clock after a pause
// and a seek: a sentence started that way is reported playing while the
// sound server gets nothing for seconds, or its position stands still, so a
// reading came late or was silent while the program counted it as read. The
// FFmpeg backend starts each play within tens of milliseconds. A backend
// named in QT_MEDIA_BACKEND by whoever runs the program is left as named,
// when it is there.
//
// Qt reads QT_MEDIA_BACKEND when the first of its multimedia objects is
// made, and a backend named there that it cannot load ends the whole
// program. So the choice is made once, by ChooseBackend, at the start of
// main, before any thread that could read the environment starts; and the
// module makes no multimedia object before BackendLoads has found the
// chosen backend loadable. Without one, engine 2, the recorder and the
// interface sounds cannot be used, and the program says so and goes on.
//
// Needs QtCore only: the program makes the choice without loading anything
// of Qt Multimedia.
#include <QString>
#include <QStringList>

namespace qtmedia {

// The names QT_MEDIA_BACKEND takes.
inline constexpr const char* kFFmpegBackend = "ffmpeg";

// The backends whose plugins lie in the "multimedia" folder of each of
// `pluginDirs`, by their names, in the order Qt meets them; each once.
QStringList BackendsIn(const QStringList& pluginDirs);

// The folders Qt looks in for plugins: those of QT_PLUGIN_PATH, its own,
// and the executable's.
QStringList PluginDirs();

struct BackendChoice {
  QString backend;  // empty when none is there
  QString note;     // what the log is told; empty for the usual choice
};

// The backend to use, given the one `named` in QT_MEDIA_BACKEND (or empty)
// and those `there`: the named one when it is there, else FFmpeg's, else
// the first there is.
BackendChoice DecideBackend(const QString& named, const QStringList& there);

// Sets QT_MEDIA_BACKEND to DecideBackend's choice among the backends of
// `pluginDirs` (those Qt looks in: PluginDirs()) and writes its note to
// standard error; returns the choice. It writes the environment: call it
// once, before any other thread starts.
BackendChoice ChooseBackend(const QStringList& pluginDirs);
void ChooseBackend();

// Whether the backend that Qt will take among those of `pluginDirs` loads:
// the one `named` (as QT_MEDIA_BACKEND names it), or, when none is named,
// every one there is. The plugins it loads stay loaded; a refusal is
// written to standard error.
bool BackendLoadsFrom(const QStringList& pluginDirs, const QString& named);

// BackendLoadsFrom for the backend Qt will take in this process: of
// PluginDirs(), by QT_MEDIA_BACKEND. Looked at once per process, on the
// first call, which must come after the application object is made and
// before any Qt Multimedia object.
bool BackendLoads();

}  // namespace qtmedia
