#pragma once
// The routines that drive the voice recorder's waveaudio capture device. They
// speak to it only through MCI command strings, under the alias "capture",
// and are the only code that does. Recording and play-back run inside the
// device after their command has returned.
//
// The result codes of the commands are not acted on here: a missing or busy
// recording device simply records and plays nothing. The few routines whose
// success the recorder window needs (to tell the learner that nothing can be
// recorded) return it; the others return nothing.
#include <cstdint>
#include <functional>

#include "platform/str.h"

namespace playback {

using platform::Str;

// Sends one command string and fills *reply (may be null); returns 0 or an
// MCI error number. By default platform::media::MciSendString.
using MciSender = std::function<int(const Str& command, Str* reply)>;

// The recorder's sample format and the two values it only carries, one set
// for the whole program, kept in the per-user settings store.
struct RecorderSettings {
  std::int32_t Rate = 11025;        // samples per second
  std::int16_t Channels = 1;        // 1 mono, 2 stereo
  std::int16_t Resolution = 16;     // bits per sample
  Str WaveFileName = u"C:\\Radio.wav";
  bool WaveAutomaticSave = true;
};

// Bytes per sample frame: resolution x channels / 8, halves to the even
// neighbour (12-bit mono gives 2, 4-bit mono 0, 20-bit mono 2).
int BlockAlignment(int resolution, int channels);

class CaptureRoutines {
 public:
  CaptureRoutines();
  explicit CaptureRoutines(MciSender send);
  void setSender(MciSender send);

  // Closes an earlier capture and opens a new, empty one. Only our own alias
  // is closed: the lesson media and the word sounds play on. False when the
  // new capture could not be opened (no recording device).
  bool OpenCapture();
  // Back to the start of the capture, then the sample format of `s`.
  void SetCaptureFormat(const RecorderSettings& s);
  // False when the device refused to record.
  bool StartRecord();
  // Ends recording or play-back.
  // False when the device could not keep what it recorded.
  bool StopRecord();
  // In milliseconds; after a recording, its length. 0 when the device gives
  // no number (not open, or the query failed).
  std::int32_t GetCapturePosition();
  // Plays the capture from `position` ms; false when the device refused.
  bool PlayCaptureFrom(std::int32_t position);
  void CloseCapture();
  // "AudioRecorder: " and the device's mode word ("recording", "playing",
  // "stopped", ...); nothing after the colon when the device does not answer.
  Str GetCaptureMode();
  // The capture's length in seconds and bytes and its format, e.g.
  // "2 sec - 44100 bytes - Mono - 16 bit - 11025 Hz" and two line breaks;
  // a part the device does not answer is left out. Leaves the device's time
  // format at bytes: every routine that needs milliseconds sets them first.
  Str GetCaptureStats();

 private:
  int Send(const Str& command, Str* reply = nullptr);

  MciSender send_;
};

}  // namespace playback
