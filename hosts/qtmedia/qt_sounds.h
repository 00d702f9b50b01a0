#pragma once
// Interface sounds on Qt Multimedia: short WAV files played asynchronously
// by file name. One voice: a new sound cuts the one still playing, so the
// order of calls decides what is heard, as the program expects. A missing or
// unreadable file plays nothing and leaves the sound that plays alone.
//
// The file is read and decoded here (PCM or float WAV) and handed to a
// QAudioSink, so a sound starts in the call, with no loading step that could
// reorder two quick calls. The output is borrowed from those the process
// keeps (kept_outputs.h), never made and deleted for a sound. A file far
// larger than any interface sound is not read (it plays nothing), and said
// once on stderr. Lives on the GUI thread.
#include <memory>
#include <set>

#include <QElapsedTimer>

#include "platform/media/sound.h"
#include "platform/str.h"

class QAudioSink;
class QBuffer;
class QObject;
class QTimer;

namespace qtmedia {

class QtSounds : public platform::media::SoundPlayer {
 public:
  QtSounds();
  ~QtSounds() override;

  // `path` is a program path (platform/system/files.h): "\SETTING\Sound\x.wav"
  // is found under the program folder, whatever the case of its letters.
  void Play(const platform::Str& path) override;
  void Stop() override;

  // True from a Play that started a sound until that sound has been played
  // out (heard whole, not only handed to the output), cut by another, or
  // stopped.
  bool IsPlaying() const;
  // The file of the sound that plays or played last; empty before any.
  const platform::Str& Current() const { return current_; }
  // How many sounds are sounding now, counted on the audio streams
  // themselves, a sound left to play out among them until its stream's
  // count of played time has reached its end: 0 or 1 while the one-voice
  // rule holds.
  int ActiveVoices() const;

 private:
  void Cut();
  // Stops the sound handed over whole once it has been heard.
  void Drain();

  QAudioSink* sink_ = nullptr;     // the output lent to the sound that plays
  std::unique_ptr<QBuffer> feed_;  // what it plays
  qint64 lengthUs_ = 0;            // how long the sound of sink_ lasts
  QTimer* drain_ = nullptr;    // looks at a sound handed over whole until it is heard
  QElapsedTimer drainClock_;   // since the sound was handed over whole
  std::set<platform::Str> toldTooLarge_;  // files said to be too large
  platform::Str current_;
  std::unique_ptr<QObject> context_;  // receiver of the Qt signals; dies with us
};

}  // namespace qtmedia
