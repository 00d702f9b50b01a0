#include "video_pictures.h"

#include <cstdio>
#include <stdexcept>

#include "media_tools.h"
#include "platform/str.h"
#include "platform/system/files.h"
#include "playback/subtitle_pictures.h"

namespace sample {
namespace {

// The file name in the Bitmap folder of a program path "\Bitmap\x.jpg".
std::string FileName(const char16_t* path) {
  const std::string utf8 = platform::ToUtf8(path);
  return utf8.substr(utf8.rfind('\\') + 1);
}

// A button face with a grey edge and its caption in the middle; held down,
// the face darkens, the edge deepens and the caption sinks a pixel.
void WriteButton(const std::string& folder, const std::string& scratch, const char16_t* path,
                 const std::string& caption, bool pressed) {
  const int w = playback::kSubtitleButtonPixelsWide, h = playback::kSubtitleButtonPixelsHigh;
  const std::string shift = pressed ? "+1" : "";
  char ground[64];
  std::snprintf(ground, sizeof ground, "color=c=%s:size=%dx%d", pressed ? "0xC8D3E3" : "0xF4F6F9", w, h);
  const std::string filters =
      std::string("drawbox=x=0:y=0:w=iw:h=ih:t=1:color=") + (pressed ? "0x5E6E86" : "0x9AA5B4") + "," +
      DrawTextFilter(kChineseFontFile, caption, "(w-text_w)/2" + shift, "(h-text_h)/2" + shift, 11, "0x1F2F45",
                     scratch + "/subtitle.txt");
  const std::string target = folder + "/" + FileName(path);
  if (!RunProgram({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", ground, "-vf", filters,
                   "-frames:v", "1", "-q:v", "2", target}))
    throw std::runtime_error("ffmpeg could not draw " + target);
}

}  // namespace

void WriteSubtitlePictures(const std::string& folder, const std::string& scratch) {
  for (int pressed : {0, 1}) {
    WriteButton(folder, scratch, playback::kEnglishSubtitlePictures[pressed], "英文字幕", pressed == 1);
    WriteButton(folder, scratch, playback::kChineseSubtitlePictures[pressed], "中文字幕", pressed == 1);
  }
}

void VerifySubtitlePictures() {
  for (const auto* pictures : {playback::kEnglishSubtitlePictures, playback::kChineseSubtitlePictures})
    for (const char16_t* picture : {pictures[0], pictures[1]})
      if (!platform::sys::FileExists(picture))
        throw std::runtime_error("the written library is wrong: " + platform::ToUtf8(picture) + ": picture");
}

}  // namespace sample
