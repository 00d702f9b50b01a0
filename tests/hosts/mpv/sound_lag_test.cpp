// The lag of a codec's sound behind its time stamps, against files encoded
// here by ffmpeg and decoded by libmpv. A tone recorded from 1.500 s is
// encoded; libmpv plays the file from an exact seek to 1.300 s into a raw
// PCM file (its "pcm" output), so the output's first sample carries the
// stamp 1.300 s, and where the tone's first sound lies in the output is
// where the decoder stamps it. What the player takes for the lag of the
// file, by the codec and sample rate the engine reports, must be that stamp
// less 1.500 s.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "mpv/mpv_api.h"
#include "mpv/sound_lag.h"
#include "tone_wav.h"

namespace {

constexpr double kToneStart = 1.5;  // of the recording
constexpr double kReadFrom = 1.3;   // the seek's target, on the stamps

// What the engine reports of a file's sound, and where its first sound lies
// by the decoder's stamps.
struct Decoded {
  std::string codec;
  std::int64_t sampleRate = 0;
  std::optional<double> firstSound;
};

// A string property of the engine; empty when it has none.
std::string StringProperty(const mpvhost::MpvApi& api, mpv_handle* h, const char* name) {
  mpv_node node{};
  if (api.get_property(h, name, MPV_FORMAT_NODE, &node) < 0) return {};
  std::string value = node.format == MPV_FORMAT_STRING ? node.u.string : "";
  api.free_node_contents(&node);
  return value;
}

// Plays `media` from an exact seek to kReadFrom into the raw file `pcmPath`
// (mono, 16 bits, at the file's own rate) until its end.
Decoded Decode(const std::string& media, const std::string& pcmPath, int sampleRate) {
  Decoded out;
  const mpvhost::MpvApi* api = mpvhost::Mpv();
  if (api == nullptr) return out;
  mpv_handle* h = api->create();
  if (h == nullptr) return out;
  const std::string rate = std::to_string(sampleRate);
  const std::string from = std::to_string(kReadFrom);
  for (auto [name, value] : {std::pair<const char*, const char*>{"ao", "pcm"},
                             {"ao-pcm-file", pcmPath.c_str()},
                             {"ao-pcm-waveheader", "no"},
                             {"audio-format", "s16"},
                             {"audio-channels", "mono"},
                             {"audio-samplerate", rate.c_str()},
                             {"vo", "null"},
                             {"vid", "no"},
                             {"hr-seek", "yes"},
                             {"start", from.c_str()},
                             // Paused until what it plays has been read: the
                             // output writes faster than real time, and the
                             // file may be played out and its track gone by
                             // the time the load's news is taken in.
                             {"pause", "yes"},
                             {"terminal", "no"},
                             {"load-scripts", "no"}}) {
    api->set_option_string(h, name, value);
  }
  if (api->initialize(h) >= 0) {
    const char* load[] = {"loadfile", media.c_str(), nullptr};
    api->command(h, load);
    // No event is also what a wakeup of no cause gives: only the end, or
    // a wait far past any decode, ends the loop.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp) {
      const mpv_event* event = api->wait_event(h, 1);
      if (event->event_id == MPV_EVENT_FILE_LOADED) {
        out.codec = StringProperty(*api, h, "current-tracks/audio/codec");
        api->get_property(h, "current-tracks/audio/demux-samplerate", MPV_FORMAT_INT64, &out.sampleRate);
        api->set_property_string(h, "pause", "no");
      }
      if (event->event_id == MPV_EVENT_END_FILE) break;
    }
  }
  api->terminate_destroy(h);  // the output file is complete once the engine is gone
  std::ifstream in(pcmPath, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.data());
  // A quarter of the tone's amplitude: above any echo a transform codec
  // smears ahead of a sudden sound, reached within a tenth of a millisecond
  // of the tone's start.
  for (std::size_t i = 0; i < bytes.size() / 2; ++i) {
    if (std::abs(samples[i]) > 3000) {
      out.firstSound = kReadFrom + static_cast<double>(i) / sampleRate;
      break;
    }
  }
  return out;
}

struct Encoding {
  const char* encoder;    // ffmpeg's
  const char* extension;  // of the file it makes
  int sampleRate;
};

// One frame of Windows Media Audio, whose length follows the sample rate
// and the codec's version, from the smallest rate to the largest, and the
// boundaries between lengths; none for MP3, AAC and PCM.
TEST(SoundLag, IsWhereTheDecoderStampsAFilesFirstSound) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const Encoding encodings[] = {
      {"wmav2", "wma", 8000},       {"wmav2", "wma", 11025},     {"wmav2", "wma", 16000},
      {"wmav2", "wma", 22050},      {"wmav2", "wma", 32000},     {"wmav2", "wma", 44100},
      {"wmav2", "wma", 48000},      {"wmav1", "wma", 16000},     {"wmav1", "wma", 22050},
      {"wmav1", "wma", 32000},      {"wmav1", "wma", 44100},     {"libmp3lame", "mp3", 22050},
      {"libmp3lame", "mp3", 44100}, {"aac", "m4a", 44100},       {"pcm_s16le", "wav", 44100},
  };
  for (const Encoding& e : encodings) {
    const std::string name = std::string(e.encoder) + "-" + std::to_string(e.sampleRate);
    SCOPED_TRACE(name);
    const std::string wav = dir.filePath(QString::fromStdString(name + "-tone.wav")).toStdString();
    const std::string media = dir.filePath(QString::fromStdString(name + "." + e.extension)).toStdString();
    ASSERT_TRUE(mpvtest::WriteToneWav(wav, 3.0, 440.0, e.sampleRate, kToneStart));
    const QStringList encode = {"-hide_banner", "-loglevel", "error", "-y", "-i", QString::fromStdString(wav),
                                "-c:a", e.encoder, "-b:a", "64k", QString::fromStdString(media)};
    const int encoded = QProcess::execute(QStringLiteral("ffmpeg"), encode);
    ASSERT_EQ(encoded, 0) << "ffmpeg could not encode the tone";
    const Decoded d = Decode(media, dir.filePath(QString::fromStdString(name + ".pcm")).toStdString(), e.sampleRate);
    ASSERT_EQ(d.sampleRate, e.sampleRate);
    ASSERT_TRUE(d.firstSound) << "no sound decoded from " << media;
    const double measured = *d.firstSound - kToneStart;
    const double lag = mpvhost::SoundLagSeconds(d.codec, d.sampleRate);
    EXPECT_NEAR(lag, measured, 0.002) << d.codec << " at " << d.sampleRate << " Hz: the first sound is stamped "
                                      << measured * 1000 << " ms after it was recorded";
  }
}

}  // namespace
