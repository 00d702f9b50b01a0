#pragma once
// The word side of the sample library: a sound for every dictionary word,
// the phonetic chart's recordings and picture, and the speaker pictures.
// All of it is made here: speech and phonemes by espeak-ng, the chart
// picture drawn by ffmpeg, the speakers by hand.
#include <string>
#include <utility>
#include <vector>

#include "media_tools.h"
#include "platform/str.h"

namespace sample {

class MediaMaker;

// Splits a recording of several utterances at the pauses between them
// (quiet runs of at least `pauseSeconds`); the utterances, trimmed.
std::vector<Pcm> SplitAtPauses(const Pcm& pcm, double pauseSeconds);

// espeak-ng's speech of each text (espeak-ng phoneme names when
// `phonemes`), from one run cut at its pauses; one run each when the cut
// does not come out even. `scratch`: a folder for working files.
std::vector<Pcm> SpeakEachWithEspeak(const std::vector<std::string>& texts, const std::string& voice, bool phonemes,
                                     const std::string& scratch);
// Each sound as an .mp3 file (real paths), by one ffmpeg run.
void EncodeMp3Each(const std::vector<std::pair<Pcm, std::string>>& sounds, const std::string& scratch);

// The program path of a word's sound, in the folder of its first letter
// (lower case, so "Anna" and "and" share one folder).
platform::Str WordSoundFile(const platform::Str& word);

// Every head word of the sample dictionary, spoken.
void WriteWordSounds(MediaMaker& maker);
// The chart's recordings, one a file of \SETTING\Sound\pron\ (the symbol ə
// shares e's).
void WriteChartSounds(MediaMaker& maker);
// The idle and lit speakers \Bitmap\Read_0.bmp and Read_1.bmp.
void WriteSpeakerPictures();
// The word card's more button (words::kWordMorePicture).
void WriteWordMorePicture();
// The chart picture (540 x 450 pixels) into the real folder `folder`: its
// title, the hint, the group captions and the 48 symbols on buttons in a
// green field, each under its cell. Throws on failure.
void WriteChartPicture(const std::string& folder, const std::string& scratch);

// Throws std::runtime_error naming the first missing file: the speakers
// and the card's more button always; with a maker, every word sound and chart recording, and with one
// that draws pictures the chart picture.
void VerifyWordFiles(MediaMaker* maker);

}  // namespace sample
