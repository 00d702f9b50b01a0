#include "playback/capture_routines.h"

#include <optional>
#include <utility>

#include "platform/error.h"
#include "platform/media/mci_strings.h"
#include "platform/runtime/numbers.h"

namespace playback {

namespace rt = platform::rt;

namespace {

// A reply that is a number, or nothing (an empty reply of a failed query).
std::optional<double> NumberOf(const Str& reply) {
  if (!rt::IsNumeric(reply)) return std::nullopt;
  try {
    return rt::CDbl(reply);
  } catch (const platform::RuntimeError&) {
    return std::nullopt;
  }
}

}  // namespace

int BlockAlignment(int resolution, int channels) {
  return static_cast<int>(rt::RoundHalfEven(static_cast<double>(resolution) * channels / 8.0));
}

CaptureRoutines::CaptureRoutines() : send_(platform::media::MciSendString) {}

CaptureRoutines::CaptureRoutines(MciSender send) : send_(std::move(send)) {}

void CaptureRoutines::setSender(MciSender send) { send_ = std::move(send); }

int CaptureRoutines::Send(const Str& command, Str* reply) {
  Str ignored;
  if (!send_) return platform::media::mcierr::CannotLoadDriver;
  return send_(command, reply ? reply : &ignored);
}

bool CaptureRoutines::OpenCapture() {
  // Only our alias: a "close all" here would also stop the lesson media of
  // the backup engine, the first recording engine and the word sounds. When
  // nothing is open under it yet, the close fails, and that is fine.
  Send(u"close capture");
  return Send(u"open new type waveaudio alias capture") == 0;
}

void CaptureRoutines::SetCaptureFormat(const RecorderSettings& s) {
  const int align = BlockAlignment(s.Resolution, s.Channels);
  Send(u"seek capture to start");
  Send(u"set capture alignment " + rt::CStr(align) + u" bitspersample " + rt::CStr(s.Resolution) +
       u" samplespersec " + rt::CStr(s.Rate) + u" channels " + rt::CStr(s.Channels) + u" bytespersec " +
       rt::CStr(static_cast<std::int64_t>(align) * s.Rate));
}

bool CaptureRoutines::StartRecord() { return Send(u"record capture") == 0; }

bool CaptureRoutines::StopRecord() { return Send(u"stop capture") == 0; }

std::int32_t CaptureRoutines::GetCapturePosition() {
  Str reply;
  Send(u"set capture time format ms");
  Send(u"status capture position", &reply);
  const std::optional<double> ms = NumberOf(reply);
  if (!ms) return 0;
  try {
    return rt::CLng(*ms);
  } catch (const platform::RuntimeError&) {
    return 0;  // beyond 32 bits: no position a recording can have
  }
}

bool CaptureRoutines::PlayCaptureFrom(std::int32_t position) {
  Send(u"set capture time format ms");
  return Send(u"play capture from " + rt::CStr(position)) == 0;
}

void CaptureRoutines::CloseCapture() { Send(u"close capture"); }

Str CaptureRoutines::GetCaptureMode() {
  Str reply;
  Send(u"status capture mode", &reply);
  return u"AudioRecorder: " + reply;
}

Str CaptureRoutines::GetCaptureStats() {
  Str ms, bytes, channels, bits, rate;
  Send(u"set capture time format ms");
  Send(u"status capture length", &ms);
  Send(u"set capture time format bytes");
  Send(u"status capture length", &bytes);
  Send(u"status capture channels", &channels);
  Send(u"status capture bitspersample", &bits);
  Send(u"status capture samplespersec", &rate);

  Str text;
  if (const std::optional<double> v = NumberOf(ms)) text += rt::CStr(*v / 1000) + u" sec - ";
  if (NumberOf(bytes)) text += bytes + u" bytes - ";
  if (const std::optional<double> c = NumberOf(channels)) {
    if (*c == 1) text += u"Mono - ";
    if (*c == 2) text += u"Stereo - ";
  }
  if (NumberOf(bits)) text += bits + u" bit - ";
  if (NumberOf(rate)) text += rate + u" Hz";
  return text + u"\r\n\r\n";
}

}  // namespace playback
