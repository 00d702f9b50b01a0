/*
 * Makes the sounds and pictures that go with the words of the sample library, then checks that
 * they are there. The sound writers have a MediaMaker speak a whole batch and match the results to
 * file names by position, so the count is checked before anything is written. Speaking a batch in
 * one espeak-ng run depends on SplitAtPauses to cut the recording back into utterances. The small
 * pictures are computed pixel by pixel, while the chart is one ffmpeg filter chain built up in
 * drawing order.
 */
#include "sample_sounds.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "bmp.h"
#include "platform/system/files.h"
#include "playback/engine.h"
#include "sample_dictionary.h"
#include "sample_library.h"
#include "words/card_pictures.h"
#include "words/phonetic_chart.h"

namespace sample {
namespace {

using platform::FromUtf8;
using platform::Str;
using platform::ToUtf8;

void Require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// The chart's recordings as espeak-ng phonemes: a file name of the chart and
// what it says.
struct ChartSound {
  const char16_t* file;
  const char* phonemes;
};
// WriteChartSounds speaks the second column in this order and takes the file name from the same
// index. The names do not follow the phonemes: s.mp3 holds "T", the first sound of "thin", while
// "s" itself is in si.mp3.
constexpr ChartSound kChartSounds[] = {
    {u"p.mp3", "p"},          {u"t.mp3", "t"},          {u"k.mp3", "k"},         {u"f.mp3", "f"},
    {u"si.mp3", "s"},         {u"s.mp3", "T"},          {u"ss.mp3", "S"},        {u"h.mp3", "h"},
    {u"tss.mp3", "tS"},       {u"ts.mp3", "ts"},        {u"tr.mp3", "tr"},       {u"b.mp3", "b"},
    {u"d.mp3", "d"},          {u"g.mp3", "g"},          {u"v.mp3", "v"},         {u"qq.mp3", "D"},
    {u"z.mp3", "z"},          {u"n3.mp3", "Z"},         {u"r.mp3", "r"},         {u"d3.mp3", "dZ"},
    {u"dz.mp3", "dz"},        {u"dr.mp3", "dr"},        {u"j.mp3", "j"},         {u"w.mp3", "w"},
    {u"m.mp3", "m"},          {u"n.mp3", "n"},          {u"ng.mp3", "N"},        {u"l.mp3", "l"},
    {u"i-sound2.mp3", "i:"},  {u"er-sound.mp3", "3:"},  {u"a-sound2.mp3", "A:"}, {u"o-sound2.mp3", "O:"},
    {u"u-sound2.mp3", "u:"},  {u"i-sound.mp3", "I"},    {u"e-sound.mp3", "e"},   {u"an-sound.mp3", "a"},
    {u"^-sound.mp3", "V"},    {u"o-sound.mp3", "0"},    {u"u-sound.mp3", "U"},   {u"ei.mp3", "eI"},
    {u"ai.mp3", "aI"},        {u"oi.mp3", "OI"},        {u"eu.mp3", "@U"},       {u"ao.mp3", "aU"},
    {u"ir.mp3", "i@"},        {u"er.mp3", "e@"},        {u"uer.mp3", "U@"},
};

// A speaker of 18 x 18 pixels: a box and a cone, with two sound waves when
// lit. Its ground is clear, so that it sits on whatever panel holds it (the
// masking drill's grey, the key-word list's white, the word card).
std::uint32_t SpeakerPixel(int x, int y, bool lit) {
  constexpr std::uint32_t kOpaque = 0xFF000000;
  const std::uint32_t ink = kOpaque | (lit ? 0x1E6FD9 : 0x707070);
  // The middle lies between rows 8 and 9, which both get 1, so the shape is the same above and
  // below. The box then covers rows 7 to 10, and the cone widens from rows 6 to 11 at x = 6 to
  // rows 3 to 14 at x = 9.
  const int dy = y < 9 ? 9 - y : y - 8;  // distance from the middle rows
  if (x >= 3 && x <= 5 && dy <= 2) return ink;                 // the box
  if (x >= 6 && x <= 9 && dy <= x - 3) return ink;             // the cone
  if (lit) {
    // d is a squared distance from the cone's middle, so no root is needed. In row 8, x = 12 gives
    // 20.5 and is on the inner wave, 13 gives 30.5 and stays clear, 14 gives 42.5 and is on the
    // outer wave.
    const double dx = x - 7.5, d = dx * dx + (y - 8.5) * (y - 8.5);
    if (x >= 11 && ((d >= 16 && d <= 22) || (d >= 42 && d <= 52))) return ink;
  }
  return 0;
}

// The word card's more button, 16 x 16 pixels: a white arrow pointing down
// on a blue disc, on the card's grey.
std::uint32_t MorePixel(int x, int y) {
  const double dx = x - 7.5, dy = y - 7.5;
  if (dx * dx + dy * dy > 7.5 * 7.5) return 0xF0F0F0;
  const bool arrow = y >= 5 && y <= 8 && std::abs(dx) <= 9 - y;  // 8, 6, 4 and 2 pixels wide
  return arrow ? 0xFFFFFF : 0x3A78C8;
}

}  // namespace

// Walks once over the samples, with start at the first loud sample of the current part and last at
// the latest one. Quiet at both ends is dropped, a shorter quiet run stays inside its part, and a
// recording with no loud sample gives an empty list.
std::vector<Pcm> SplitAtPauses(const Pcm& pcm, double pauseSeconds) {
  constexpr int kThreshold = 300;
  const auto pause = static_cast<size_t>(pauseSeconds * pcm.rate);
  std::vector<Pcm> parts;
  size_t start = 0, last = 0;
  bool open = false;
  auto close = [&] {
    Pcm part;
    part.rate = pcm.rate;
    part.samples.assign(pcm.samples.begin() + static_cast<std::ptrdiff_t>(start),
                        pcm.samples.begin() + static_cast<std::ptrdiff_t>(last + 1));
    parts.push_back(std::move(part));
  };
  for (size_t i = 0; i < pcm.samples.size(); ++i) {
    const int s = pcm.samples[i];
    if (s <= kThreshold && s >= -kThreshold) continue;
    if (!open) {
      open = true;
      start = i;
    } else if (i - last > pause) {
      // At least `pause` samples were quiet between last and i; 0.25 s at a rate of 16000 is 4000.
      // The part must be stored before start moves, because close() reads start and last.
      close();
      start = i;
    }
    last = i;
  }
  if (open) close();
  return parts;
}

// Only the folder is lowered, and only for A to Z; the file name keeps the word's case, so "Anna"
// gives \Word\a\Anna.wav.
Str WordSoundFile(const Str& word) {
  Str first = word.substr(0, 1);
  if (!first.empty() && first[0] >= u'A' && first[0] <= u'Z') first[0] = static_cast<char16_t>(first[0] + 32);
  return u"\\Word\\" + first + u"\\" + word + u".wav";
}

void WriteWordSounds(MediaMaker& maker) {
  std::vector<std::string> heads;
  for (const DictionaryWord& w : SampleDictionary()) heads.push_back(ToUtf8(w.head));
  const std::vector<Pcm> sounds = maker.SpeakEach(heads, "en-gb", false);
  Require(sounds.size() == heads.size(), "a word sound is missing");
  for (size_t i = 0; i < heads.size(); ++i) WriteWav(PrepareFile(WordSoundFile(FromUtf8(heads[i]))), sounds[i]);
}

void WriteChartSounds(MediaMaker& maker) {
  std::vector<std::string> phonemes;
  for (const ChartSound& s : kChartSounds) phonemes.push_back(s.phonemes);
  const std::vector<Pcm> sounds = maker.SpeakEach(phonemes, "en-gb", true);
  Require(sounds.size() == phonemes.size(), "a chart sound is missing");
  std::vector<std::pair<Pcm, std::string>> files;
  for (size_t i = 0; i < sounds.size(); ++i)
    files.emplace_back(sounds[i], PrepareFile(Str(words::kChartSoundFolder) + kChartSounds[i].file));
  maker.EncodeSounds(files);
}

void WriteSpeakerPictures() {
  for (bool lit : {false, true}) {
    const std::string file = PrepareFile(lit ? u"\\Bitmap\\Read_1.bmp" : u"\\Bitmap\\Read_0.bmp");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << BmpWithAlpha(18, 18, [lit](int x, int y) { return SpeakerPixel(x, y, lit); });
    Require(static_cast<bool>(out), "cannot write " + file);
  }
}

void WriteWordMorePicture() {
  const std::string file = PrepareFile(words::kWordMorePicture);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << Bmp(16, 16, MorePixel);
  Require(static_cast<bool>(out), "cannot write " + file);
}

// Filters are applied in the order they are added, so the green field comes before the buttons and
// each button before its symbol; a box added later would cover what is already there.
void WriteChartPicture(const std::string& folder, const std::string& scratch) {
  int n = 0;
  std::string filters;
  auto add = [&filters](const std::string& f) { filters += (filters.empty() ? "" : ",") + f; };
  auto box = [&add](int x, int y, int w, int h, const char* colour) {
    char f[160];
    std::snprintf(f, sizeof f, "drawbox=x=%d:y=%d:w=%d:h=%d:color=%s:t=fill", x, y, w, h, colour);
    add(f);
  };
  auto text = [&](const char* font, const std::string& words, const std::string& x, int y, int size,
                  const char* colour) {
    // Nothing is drawn until the ffmpeg run at the end, so n gives each text a scratch file name
    // of its own.
    add(DrawTextFilter(font, words, x, std::to_string(y), size, colour,
                       scratch + "/chart" + std::to_string(n++) + ".txt"));
  };
  text(kChineseFontFile, "英语国际音标", "(w-text_w)/2", 10, 22, "0x1F3A5F");
  text(kChineseFontFile, "点击音标按钮即可播放读音", "(w-text_w)/2", 40, 13, "0x555555");
  box(180, 60, 350, 352, "0x3C9A5F");
  // The group captions, each level with its rows.
  const struct {
    const char* caption;
    int y;
  } groups[] = {{"清辅音", 80}, {"浊辅音", 160}, {"其他辅音", 226}, {"长元音", 284}, {"短元音", 327}, {"双元音", 368}};
  text(kChineseFontFile, "全部音标", "20", 64, 12, "0x777777");
  for (const auto& g : groups) text(kChineseFontFile, g.caption, "30", g.y, 15, "0x1F3A5F");
  for (int i = 1; i <= words::kChartCells; ++i) {
    const words::ChartCell& c = words::ChartCellAt(i);
    // Division by 15 leads from the chart's units to picture pixels and cuts off the fraction. The
    // button is drawn 2 pixels in from each side, so a cell 30 pixels wide gets one of 26.
    const int x = static_cast<int>(c.left / 15), y = static_cast<int>(c.top / 15);
    const int w = static_cast<int>(words::ChartCellWidth(i) / 15), h = static_cast<int>(words::kChartCellHeight / 15);
    box(x + 2, y + 2, w - 4, h - 4, "0xF4F8F2");
    text(kSymbolFontFile, ToUtf8(c.symbol), std::to_string(x) + "+(" + std::to_string(w) + "-text_w)/2", y + 8, 18,
         "0x203020");
  }
  const std::string target = folder + "/pron.bmp";
  char size[32];
  std::snprintf(size, sizeof size, "color=c=0xEEF3F8:size=%dx%d", words::kChartPictureWidth,
                words::kChartPictureHeight);
  Require(RunProgram({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", size, "-vf", filters,
                      "-frames:v", "1", "-pix_fmt", "bgr24", target}),
          "ffmpeg could not draw " + target);
}

std::vector<Pcm> SpeakEachWithEspeak(const std::vector<std::string>& texts, const std::string& voice, bool phonemes,
                                     const std::string& scratch) {
  // One run for all: each text in its own sentence, with pauses long enough
  // to cut the recording at. Phonemes pause by the word gap, words by a
  // break, so that a phrase stays whole.
  std::string input;
  std::vector<std::string> args = {"espeak-ng", "-v", voice, "-s", "145", "-w", scratch + "/each.wav"};
  if (phonemes) {
    for (const std::string& t : texts) input += "[[" + t + "]].\n";
    // "-g" counts in units of 10 ms, so 50 asks for about half a second, twice the pause that the
    // cut looks for.
    args.insert(args.end(), {"-g", "50"});
  } else {
    input = "<speak>";
    for (const std::string& t : texts) {
      // With "-m" the text is read as SSML, where a bare "&" or "<" would be taken for markup.
      for (char c : t) input += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
      input += "<break time=\"600ms\"/>";
    }
    input += "</speak>";
    args.push_back("-m");
  }
  args.push_back(input);
  std::vector<Pcm> parts;
  if (RunProgram(args)) parts = SplitAtPauses(ReadWav(scratch + "/each.wav"), 0.25);
  // The count is the only check that the cuts fell between the texts. A failed run leaves parts
  // empty and so leads to the single runs as well.
  if (parts.size() == texts.size()) return parts;
  // A pause inside an utterance, or none between two: one run each.
  parts.clear();
  for (const std::string& t : texts) {
    Pcm pcm = Speak(phonemes ? "[[" + t + "]]" : t, voice, scratch + "/one.wav");
    TrimSilence(pcm);
    parts.push_back(std::move(pcm));
  }
  return parts;
}

void EncodeMp3Each(const std::vector<std::pair<Pcm, std::string>>& sounds, const std::string& scratch) {
  // One ffmpeg for all the files.
  std::vector<std::string> args = {"ffmpeg", "-nostdin", "-y", "-loglevel", "error"};
  for (size_t i = 0; i < sounds.size(); ++i) {
    const std::string wav = scratch + "/sound" + std::to_string(i) + ".wav";
    WriteWav(wav, sounds[i].first);
    args.insert(args.end(), {"-i", wav});
  }
  // All inputs come before the first output, and the options are repeated because ffmpeg applies
  // them only to the next output file. sounds[2] is written as sound2.wav and mapped as "2:a".
  for (size_t i = 0; i < sounds.size(); ++i)
    args.insert(args.end(), {"-map", std::to_string(i) + ":a", "-c:a", "libmp3lame", "-b:a", "64k", "-f", "mp3",
                             sounds[i].second});
  Require(RunProgram(args), "ffmpeg could not make the chart sounds");
}

// Tests only that the files exist. The word paths come from the player's own WordSoundPath and the
// chart paths from the chart's cells, not from WordSoundFile or kChartSounds, so a name that
// differs between writer and reader is found here.
void VerifyWordFiles(MediaMaker* maker) {
  for (const char16_t* picture : {u"\\Bitmap\\Read_0.bmp", u"\\Bitmap\\Read_1.bmp", words::kWordMorePicture})
    Require(platform::sys::FileExists(picture), "the written library is wrong: " + ToUtf8(picture) + ": picture");
  if (maker == nullptr) return;
  for (const DictionaryWord& w : SampleDictionary()) {
    // Found the way the program finds it.
    const Str path = playback::Engine::WordSoundPath(w.head);
    Require(platform::sys::FileExists(path), "the written library is wrong: no word sound " + ToUtf8(path));
  }
  for (int i = 1; i <= words::kChartCells; ++i) {
    const Str path = Str(words::kChartSoundFolder) + words::ChartCellAt(i).file;
    Require(platform::sys::FileExists(path), "the written library is wrong: no chart sound " + ToUtf8(path));
  }
  if (maker->WritesPictures())
    Require(platform::sys::FileExists(words::kChartPicture), "the written library is wrong: no chart picture");
}

}  // namespace sample
