/*
 * Makes the library's speech, video, small pictures and interface sounds, mostly by preparing
 * plain data and handing it to outside programs. Those all start through RunProgram, which waits
 * for the end and answers true or false; its callers here turn false into an exception. Sound
 * passes between steps as Pcm in memory or as a WAV path: Speak returns the first, the two
 * encoders take the second, and WriteWav leads from one to the other. Pictures go through a PPM
 * file that ffmpeg converts. Scratch files have fixed names, so calls that share a scratch folder
 * must not overlap.
 */
#include "media_tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <utility>
#include <iterator>
#include <sstream>
#include <stdexcept>

// POSIX leaves this declaration to the program; RunProgram passes it on so that children get the
// same environment.
extern char** environ;

namespace sample {
namespace {

// Reads the lowest byte first: 44 AC 00 00 gives 0xAC44, or 44100. Each char is made unsigned
// before widening, as a signed one from 0x80 up would fill the higher bits with ones. The caller
// must know that four bytes are there.
std::uint32_t U32(const std::string& b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
void Put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& b, std::uint16_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>(v >> 8));
}

void Require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

}  // namespace

// The text travels in a file, so a colon or quote in it needs no escaping. The other parts go into
// the filter as they stand and must already be valid there. The file has to stay in place until
// ffmpeg has run.
std::string DrawTextFilter(const char* font, const std::string& text, const std::string& x, const std::string& y,
                           int size, const std::string& colour, const std::string& textFile) {
  std::ofstream(textFile, std::ios::binary | std::ios::trunc) << text;
  return std::string("drawtext=fontfile=") + font + ":textfile=" + textFile + ":fontsize=" + std::to_string(size) +
         ":fontcolor=" + colour + ":x=" + x + ":y=" + y;
}

bool RunProgram(const std::vector<std::string>& argv) { return RunProgram(argv, "/dev/null"); }

// No shell is involved, so spaces and quotes in an argument reach the program unchanged. argv must
// hold at least the program's name. The child's error output isn't redirected and still reaches
// the user.
bool RunProgram(const std::vector<std::string>& argv, const std::string& outputPath) {
  std::vector<char*> args;
  // The pointers lead into argv's own strings, which must stay unchanged until the spawn.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With an empty input the child can't wait for, or swallow, what is typed to this tool.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The error comes back as the return value, not in errno. No child exists then, so there is
  // nothing to wait for.
  if (rc != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal can break off the wait while the child still runs; giving up then would let the
    // caller read an unfinished file.
    if (errno != EINTR) return false;
  }
  // The exit code means something just for a normal exit, so a child killed by a signal counts as
  // failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Pcm ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened reads as empty and ends here too. The size test comes first so
  // that both compares stay inside the data.
  Require(b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0, "not a WAV file: " + path);
  Pcm pcm;
  bool haveFormat = false;
  // Walks the chunks: a four-letter name, a four-byte size, then the body. A 16-byte format chunk
  // at 12 puts the next at 36. Chunks with other names are passed over.
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const size_t size = U32(b, at + 4);
    const size_t body = at + 8;
    if (id == "fmt ") {
      Require(size >= 16 && body + 16 <= b.size(), "short format chunk: " + path);
      Require(U16(b, body) == 1 && U16(b, body + 2) == 1 && U16(b, body + 14) == 16,
              "not mono 16-bit PCM: " + path);
      pcm.rate = static_cast<int>(U32(b, body + 4));
      haveFormat = true;
    } else if (id == "data") {
      Require(haveFormat, "data before format: " + path);
      // A writer that streamed its output may leave the size open: take what is there.
      const size_t n = std::min(size, b.size() - body) / 2;
      // An open size of 0xFFFFFFFF with 1000 bytes left gives 500 samples; an odd last byte is
      // dropped.
      pcm.samples.resize(n);
      for (size_t i = 0; i < n; ++i) pcm.samples[i] = static_cast<std::int16_t>(U16(b, body + 2 * i));
      return pcm;
    }
    // Bodies are padded to an even length, so one of 5 bytes takes up 6. Without the extra byte
    // the next name would be read one place off.
    at = body + size + (size & 1);
  }
  throw std::runtime_error("no sound data: " + path);
}

void WriteWav(const std::string& path, const Pcm& pcm) {
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  std::string b = "RIFF";
  // The size counts what follows it: 4 bytes of "WAVE", 24 of format chunk, 8 of data chunk head,
  // then the samples.
  Put32(b, 36 + dataBytes);
  b += "WAVEfmt ";
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, static_cast<std::uint32_t>(pcm.rate));
  // Bytes per second, then bytes per sample frame; with one channel of 16 bits a frame is 2 bytes.
  // ReadWav accepts just this layout, so a change here needs one there.
  Put32(b, static_cast<std::uint32_t>(pcm.rate * 2));
  Put16(b, 2);
  Put16(b, 16);
  b += "data";
  Put32(b, dataBytes);
  for (std::int16_t s : pcm.samples) Put16(b, static_cast<std::uint16_t>(s));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
  Require(static_cast<bool>(out), "cannot write " + path);
}

// Cuts the ends alone: 0, 500, 0, -600, 0 becomes 500, 0, -600, with the pause inside kept. A
// wholly quiet recording becomes empty.
void TrimSilence(Pcm& pcm) {
  constexpr int kThreshold = 400;  // about -38 dB: below espeak-ng's quietest consonants
  auto loud = [](std::int16_t s) { return s > kThreshold || s < -kThreshold; };
  size_t first = 0, last = pcm.samples.size();
  while (first < last && !loud(pcm.samples[first])) ++first;
  while (last > first && !loud(pcm.samples[last - 1])) --last;
  pcm.samples = std::vector<std::int16_t>(pcm.samples.begin() + static_cast<std::ptrdiff_t>(first),
                                          pcm.samples.begin() + static_cast<std::ptrdiff_t>(last));
}

// The WAV file stays at wavPath after the call, and the next call with that path overwrites it.
Pcm Speak(const std::string& text, const std::string& voice, const std::string& wavPath) {
  Require(RunProgram({"espeak-ng", "-v", voice, "-s", "145", "-w", wavPath, text}), "espeak-ng failed on: " + text);
  return ReadWav(wavPath);
}

// The format is named with -f, so the target needs no .mp3 ending and may be a passing name such
// as "x.mp3.part".
void EncodeMp3(const std::string& wavPath, const std::string& mp3Path) {
  Require(RunProgram({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-i", wavPath, "-c:a", "libmp3lame", "-b:a",
                      "64k", "-f", "mp3", mp3Path}),
          "ffmpeg could not make " + mp3Path);
}

namespace {

// Breaks a sentence into rows that fit the small picture.
std::string WrapCaption(const std::string& text, size_t width) {
  std::string out, row;
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    // The 1 is the joining space. At width 10 "the quick brown fox" breaks into "the quick" and
    // "brown fox". Width counts bytes, and a longer word stands uncut on a row of its own.
    if (!row.empty() && row.size() + 1 + w.size() > width) {
      out += row + "\n";
      row.clear();
    }
    row += (row.empty() ? "" : " ") + w;
  }
  return out + row;
}

}  // namespace

void EncodeWmv(const std::string& wavPath, const std::vector<Caption>& captions, const std::string& scratch,
               const std::string& wmvPath) {
  // Each sentence's text stands on a plain background while it is spoken.
  // The texts go through files, so no sentence is ever parsed as a filter.
  static const char* const kFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
  std::string filters;
  // Without the font the video is still made, as a plain background with the sound.
  if (std::ifstream(kFont).good()) {
    for (size_t i = 0; i < captions.size(); ++i) {
      const std::string textFile = scratch + "/caption" + std::to_string(i) + ".txt";
      std::ofstream(textFile) << WrapCaption(captions[i].text, 30);
      char enable[96];
      // A bare comma would end the filter, so the ones inside between() carry a backslash:
      // between(t\,0.500\,2.500).
      std::snprintf(enable, sizeof enable, "between(t\\,%.3f\\,%.3f)", captions[i].start, captions[i].end);
      // A comma between filters chains them: each draws on the picture the one before it hands on,
      // and its enable time decides when it shows.
      filters += (filters.empty() ? "" : ",") + std::string("drawtext=fontfile=") + kFont + ":textfile=" + textFile +
                 ":fontcolor=white:fontsize=18:line_spacing=6:x=(w-text_w)/2:y=(h-text_h)/2:enable=" + enable;
    }
  }
  // The colour source has no end of its own; -shortest below stops the video with the sound.
  std::vector<std::string> args = {"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                   "color=c=0x1f3a5f:size=320x240:rate=15", "-i", wavPath};
  if (!filters.empty()) args.insert(args.end(), {"-vf", filters});
  args.insert(args.end(), {"-map", "0:v", "-map", "1:a", "-shortest", "-c:v", "wmv2", "-b:v", "300k", "-c:a", "wmav2",
                           "-b:a", "64k", "-f", "asf", wmvPath});
  Require(RunProgram(args), "ffmpeg could not make " + wmvPath);
}

// Here scratch is a file, not a folder: it catches what ffprobe prints. An answer that isn't a
// number above zero throws.
double MediaSeconds(const std::string& path, const std::string& scratch) {
  Require(RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path}, scratch),
          "ffprobe could not read " + path);
  std::ifstream in(scratch);
  double seconds = 0;
  Require(static_cast<bool>(in >> seconds) && seconds > 0, "ffprobe gave no length for " + path);
  return seconds;
}

}  // namespace sample

namespace sample {

void WriteCheckPictures(const std::string& folder, const std::string& scratch) {
  constexpr int kSize = 13;
  // The tick's pixels, row by row from the top: a short stroke down to the
  // right, then a long one up to the right.
  auto ticked = [](int x, int y) {
    // t makes the strokes three pixels high. At x = 5 the short one covers rows 8 to 10 and the
    // long one rows 6 to 8, so they meet.
    for (int t = 0; t <= 2; ++t) {
      if (x >= 3 && x <= 5 && y == x + 3 + t) return true;   // 3,6 .. 5,8
      if (x >= 5 && x <= 9 && y == 13 - x + t - 2) return true;  // 5,6 .. 9,2
    }
    return false;
  };
  for (bool tick : {false, true}) {
    std::string ppm = "P6\n" + std::to_string(kSize) + " " + std::to_string(kSize) + "\n255\n";
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const bool border = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
        const unsigned char v = border ? 0x70 : (tick && ticked(x, y)) ? 0x00 : 0xFF;
        ppm.append(3, static_cast<char>(v));
      }
    // Both turns use the same source file. That works because RunProgram returns after ffmpeg has
    // ended.
    const std::string source = scratch + "/check.ppm";
    std::ofstream(source, std::ios::binary | std::ios::trunc) << ppm;
    const std::string target = folder + (tick ? "/check_1.jpg" : "/check_0.jpg");
    if (!RunProgram({"ffmpeg", "-y", "-loglevel", "error", "-i", source, "-q:v", "2", target}))
      throw std::runtime_error("ffmpeg could not write " + target);
  }
}

void WriteGearPicture(const std::string& folder, const std::string& scratch) {
  // A grey gear of eight teeth round a hole, on the ground it stands on.
  constexpr int kSize = 16;
  auto gear = [&](unsigned char ground, const std::string& name) {
    std::string ppm = "P6\n" + std::to_string(kSize) + " " + std::to_string(kSize) + "\n255\n";
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double dx = x - 7.5, dy = y - 7.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        // The cosine of eight times the angle peaks eight times a turn, giving the teeth; a higher
        // limit than 0.2 makes them narrower. Pixel (15, 7) lies 7.52 out with a cosine of about
        // 0.86, so it belongs to a tooth.
        const bool tooth = r <= 7.6 && std::cos(8 * std::atan2(dy, dx)) > 0.2;
        // Inside 2.4 is the hole, up to 5.6 the solid ring, and from there to 7.6 the teeth alone.
        const bool on = r >= 2.4 && (r <= 5.6 || tooth);
        const unsigned char rgb[3] = {on ? static_cast<unsigned char>(0x5A) : ground,
                                      on ? static_cast<unsigned char>(0x6E) : ground,
                                      on ? static_cast<unsigned char>(0x82) : ground};
        ppm.append(reinterpret_cast<const char*>(rgb), 3);
      }
    const std::string source = scratch + "/gear.ppm";
    std::ofstream(source, std::ios::binary | std::ios::trunc) << ppm;
    const std::string target = folder + "/" + name;
    if (!RunProgram({"ffmpeg", "-y", "-loglevel", "error", "-i", source, target}))
      throw std::runtime_error("ffmpeg could not write " + target);
  };
  gear(0xF0, "setting.bmp");  // the screens' grey
  gear(0xFF, "ListSet.bmp");  // the key-word list's white
}

void WriteInterfaceSounds(const std::string& folder) {
  // A falling click for the press and a higher, shorter one for the release.
  auto click = [](double hz, double seconds) {
    Pcm pcm;
    pcm.rate = 22050;
    const int n = static_cast<int>(seconds * pcm.rate);
    for (int i = 0; i < n; ++i) {
      // The pitch stays the same while the loudness falls with the square of fade: halfway
      // through, the peak of 12000 is down to 3000. Ending near zero avoids a crack, and 12000
      // fits a 16-bit sample.
      const double fade = 1.0 - static_cast<double>(i) / n;
      const double v = std::sin(2 * 3.14159265358979 * hz * i / pcm.rate) * fade * fade * 12000;
      pcm.samples.push_back(static_cast<std::int16_t>(v));
    }
    return pcm;
  };
  WriteWav(folder + "/MouDown.wav", click(900, 0.06));
  WriteWav(folder + "/MouUp.wav", click(1400, 0.04));
  // The dictation screens' sounds: a soft tick for each typed letter, a low
  // buzz for a wrong word, a bright note for a right one, and two notes,
  // rising or falling, for a sentence passed or failed.
  auto notes = [&click](std::initializer_list<std::pair<double, double>> parts) {
    Pcm pcm;
    pcm.rate = 22050;
    for (const auto& [hz, seconds] : parts) {
      const Pcm one = click(hz, seconds);
      pcm.samples.insert(pcm.samples.end(), one.samples.begin(), one.samples.end());
    }
    return pcm;
  };
  WriteWav(folder + "/type.wav", click(2000, 0.02));
  WriteWav(folder + "/wrong.wav", notes({{180, 0.25}}));
  WriteWav(folder + "/WordRight.wav", notes({{1320, 0.12}}));
  WriteWav(folder + "/SenDone.wav", notes({{660, 0.15}, {990, 0.25}}));
  WriteWav(folder + "/SenWrong.wav", notes({{440, 0.15}, {294, 0.3}}));
  // A sentence taken into a notebook: two quick rising notes.
  WriteWav(folder + "/Reg.wav", notes({{880, 0.08}, {1175, 0.12}}));
}

}  // namespace sample
