#pragma once
// The MCI command strings with which the voice recorder drives a waveaudio
// capture device, interpreted on top of CaptureDevice (from the current
// host's Media().CreateCapture()). Only these forms are understood; keywords
// are case-insensitive, numbers decimal, and a trailing "wait" is accepted
// (and means nothing, every command completes at once):
//
//   open new type waveaudio alias A   a new capture under alias A (any name;
//                                     opening an alias again replaces its device)
//   close A | close all               "all" closes only the devices opened here
//   seek A to start                   stops; the next "record" starts a fresh
//                                     capture, the next plain "play" starts at 0
//   set A alignment N bitspersample N samplespersec N channels N bytespersec N
//                                     any subset, any order; "format tag pcm"
//                                     may appear too
//   set A time format ms|milliseconds|bytes
//   record A | stop A
//   play A from N | play A            N in the time format; plain: from the
//                                     current position
//   status A position|length          in the time format
//   status A mode                     "not ready", "stopped", "recording", "playing"
//   status A channels|bitspersample|samplespersec|alignment|bytespersec
//   save A path | save A "path"       a WAV file (a program path)
//
// Alignment and bytespersec follow the format unless set; when set, they must
// agree with it (channels x bits / 8, x samplespersec) at "record", or record
// fails with 328, as the waveaudio driver refuses such a format.
//
// Returns 0 on success, else an MCI error number (below); replies are decimal
// numbers or words ("" for commands that give none). Never throws.
#include "platform/str.h"

namespace platform::media {

int MciSendString(const Str& command, Str* reply);

// The MCI error numbers returned here and by the engine-2 devices, the
// simulated and the real one alike.
namespace mcierr {
constexpr int InvalidDeviceId = 257;       // a command on a device that is not open
constexpr int UnrecognizedKeyword = 259;
constexpr int UnrecognizedCommand = 261;
constexpr int InvalidDeviceName = 263;     // an unknown alias or device type
constexpr int OutOfMemory = 264;           // a recording too large to keep
constexpr int CannotLoadDriver = 266;      // no host, no media
constexpr int MissingCommandString = 267;
constexpr int BadInteger = 270;
constexpr int MissingParameter = 273;
constexpr int UnsupportedFunction = 274;
constexpr int FileNotFound = 275;
constexpr int DeviceNotReady = 276;        // a play or record the device refuses
constexpr int Internal = 277;
constexpr int OutOfRange = 282;
constexpr int FileNotSaved = 286;
constexpr int MissingDeviceName = 292;
constexpr int BadTimeFormat = 293;
constexpr int NoClosingQuote = 294;
constexpr int InvalidFile = 296;           // a file the device cannot play
constexpr int NewRequiresAlias = 299;
constexpr int ExtraCharacters = 305;
constexpr int WaveInputsUnsuitable = 328;  // no input device, or a format it refuses
}  // namespace mcierr

// A short English text for an MCI error number ("" for 0).
Str MciErrorText(int code);

}  // namespace platform::media
