#pragma once
// The outside programs that make the sample media: espeak-ng for speech and
// ffmpeg for .mp3 and .wmv. Each runs from an argument vector, never through
// a shell, so no text of a lesson is ever read as a command.
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

// Runs a program found on PATH with these arguments (argv[0] included) and
// waits for it. True when it ran and exited with status 0. Its standard
// output is discarded; its error output is left to the terminal.
bool RunProgram(const std::vector<std::string>& argv);
// The same, with its standard output written to the file `outputPath`.
bool RunProgram(const std::vector<std::string>& argv, const std::string& outputPath);

// Mono 16-bit PCM.
// A sentence shown on a video's picture from `start` to `end` seconds.
struct Caption {
  std::string text;
  double start = 0, end = 0;
};

struct Pcm {
  int rate = 0;
  std::vector<std::int16_t> samples;
  double Seconds() const { return rate == 0 ? 0.0 : static_cast<double>(samples.size()) / rate; }
};

// Reads a mono 16-bit PCM WAV file; throws std::runtime_error otherwise.
Pcm ReadWav(const std::string& path);
void WriteWav(const std::string& path, const Pcm& pcm);

// Drops the near-silent samples at both ends, so a sentence's times are those
// of its speech.
void TrimSilence(Pcm& pcm);

// Speaks one sentence into a WAV file with espeak-ng; throws on failure.
Pcm Speak(const std::string& text, const std::string& voice, const std::string& wavPath);

// Encodes a WAV file as .mp3, or as .wmv whose picture shows each caption on
// a plain background while it is spoken (`scratch`: a folder for working
// files). Throw on failure.
void EncodeMp3(const std::string& wavPath, const std::string& mp3Path);
void EncodeWmv(const std::string& wavPath, const std::vector<Caption>& captions, const std::string& scratch,
               const std::string& wmvPath);

// Writes the two check-box pictures the screens' switches show: an empty
// box ("check_0.jpg") and a ticked one ("check_1.jpg") in `folder`, drawn
// here and encoded by ffmpeg. Throws on failure.
void WriteCheckPictures(const std::string& folder, const std::string& scratch);
// The settings gear of the screens, "\Bitmap\setting.bmp", and that of
// the key-word list's rows, "\Bitmap\ListSet.bmp".
void WriteGearPicture(const std::string& folder, const std::string& scratch);
// The interface sounds (a press and a release, MouDown.wav and MouUp.wav,
// the dictation screens' sounds and the notebook's Reg.wav): short tones
// made here, into the real folder `folder`.
void WriteInterfaceSounds(const std::string& folder);

// The fonts the builder draws text in: one with the phonetic letters, one
// with Chinese.
inline constexpr const char* kSymbolFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kChineseFontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// An ffmpeg drawtext filter that writes `text` (UTF-8) in `font` at `x`, `y`
// (ffmpeg expressions); the text goes through the file `textFile`, so that
// no text is ever read as part of a filter.
std::string DrawTextFilter(const char* font, const std::string& text, const std::string& x, const std::string& y,
                           int size, const std::string& colour, const std::string& textFile);

// The playing time of a media file as ffprobe reads it from the file itself;
// `scratch` is a file it may overwrite. Throws on failure.
double MediaSeconds(const std::string& path, const std::string& scratch);

}  // namespace sample
