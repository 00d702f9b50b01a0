#pragma once
// The capture device behind the waveaudio command strings: records from the
// default input device into memory, plays the capture back, saves it as WAV.
#include <cstdint>
#include <string>

#include "platform/str.h"

namespace platform::media {

struct CaptureFormat {
  int bitsPerSample = 0;
  int samplesPerSec = 0;
  int channels = 0;
  bool operator==(const CaptureFormat&) const = default;
};

// Whether a capture device takes `wanted` in place of the format it has,
// the one rule of every device: only what they all record (8 or 16 bits,
// 8000..48000 samples a second, 1 or 2 channels), and while the device
// records or once its capture holds sound, only the format it has (the
// capture is one WAV, in one format).
inline bool TakesFormat(const CaptureFormat& now, const CaptureFormat& wanted, bool recordingOrHoldingSound) {
  const bool recordable = (wanted.bitsPerSample == 8 || wanted.bitsPerSample == 16) && wanted.samplesPerSec >= 8000 &&
                          wanted.samplesPerSec <= 48000 && (wanted.channels == 1 || wanted.channels == 2);
  return recordable && (!recordingOrHoldingSound || wanted == now);
}

class CaptureDevice {
 public:
  virtual ~CaptureDevice() = default;
  // Opens a new, empty capture; false when no input device can be used.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // PCM format of the next recording, as TakesFormat allows.
  virtual bool SetFormat(int bitsPerSample, int samplesPerSec, int channels) = 0;
  virtual int BitsPerSample() const = 0;
  virtual int SamplesPerSec() const = 0;
  virtual int Channels() const = 0;
  // Recording appends to the capture; Stop ends recording or play-back.
  virtual bool Record() = 0;
  virtual void Stop() = 0;
  virtual bool Play(std::int32_t fromMs) = 0;
  virtual std::int32_t PositionMs() const = 0;  // after a recording: its length
  virtual std::int32_t LengthMs() const = 0;
  virtual std::int64_t LengthBytes() const = 0;
  // "not ready", "stopped", "recording", "playing"
  virtual Str ModeWord() const = 0;
  virtual bool Save(const Str& path) = 0;  // a WAV file
  // The last recording could not be kept (the device ran out of room): the
  // capture holds nothing of it, until it is opened again or the next
  // recording starts.
  virtual bool Lost() const { return false; }
};

}  // namespace platform::media
