#pragma once
// The video screen's controls that a lesson change and a sentence change
// fill: the panels of the picture and the two subtitles, the English
// subtitle's word labels, the sentence strip and the play buttons. The video
// screen's own behaviour (continuous play, subtitles switched on and off,
// the strip's layout) is the playback side's; these are what it works on.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace app {
class MainWindow;
}

namespace lesson {

using platform::ui::Button;
using platform::ui::ControlArray;
using platform::ui::Label;
using platform::ui::PictureBox;

class VideoScreen {
 public:
  explicit VideoScreen(app::MainWindow& w);
  VideoScreen(const VideoScreen&) = delete;
  VideoScreen& operator=(const VideoScreen&) = delete;

  PictureBox& VideoModePicture;
  PictureBox& Picture8;                 // the picture's area
  PictureBox& Picture9;                 // the backup engine's display window
  PictureBox& Picture2;                 // English subtitle box
  PictureBox& Picture3;                 // Chinese subtitle panel
  PictureBox& Picture13;                // the backup engine's floating video panel
  ControlArray<Label>& VideoWordLabel;  // the English subtitle, word by word
  Label& VideoChineseLabel;
  ControlArray<Label>& Label3;          // the sentence strip: one cell a sentence
  Button& VideoReadCommand;
  Button& VideoPauseCommand;
  Button& VideoBackCommand;
};

}  // namespace lesson
