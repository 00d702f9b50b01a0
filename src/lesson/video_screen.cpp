#include "lesson/video_screen.h"

#include "app/main_window.h"
#include "layout/layout.h"
#include "lesson/controls_make.h"

namespace lesson {

VideoScreen::VideoScreen(app::MainWindow& w)
    : VideoModePicture(make::One<PictureBox>(w.Form1, u"VideoModePicture", nullptr, false)),
      Picture8(make::One<PictureBox>(w.Form1, u"Picture8", &VideoModePicture)),
      Picture9(make::One<PictureBox>(w.Form1, u"Picture9", &Picture8)),
      Picture2(make::One<PictureBox>(w.Form1, u"Picture2", &VideoModePicture)),
      Picture3(make::One<PictureBox>(w.Form1, u"Picture3", &VideoModePicture)),
      Picture13(make::One<PictureBox>(w.Form1, u"Picture13", nullptr, false)),
      VideoWordLabel(make::Array<Label>(w.Form1, u"VideoWordLabel", &Picture2)),
      VideoChineseLabel(make::One<Label>(w.Form1, u"VideoChineseLabel", &Picture3)),
      Label3(make::Array<Label>(w.Form1, u"Label3", &VideoModePicture)),
      VideoReadCommand(make::One<Button>(w.Form1, u"VideoReadCommand", &VideoModePicture)),
      VideoPauseCommand(make::One<Button>(w.Form1, u"VideoPauseCommand", &VideoModePicture, false)),
      VideoBackCommand(make::One<Button>(w.Form1, u"VideoBackCommand", &VideoModePicture)) {
  layout::PlaceScreenPanel(VideoModePicture);
  Picture8.Move(75, 375, 11650, 4500);
  Picture9.Move(0, 0, 6000, 4500);
  Picture2.Move(75, 0, 11650, 500);
  Picture3.Move(75, 0, 11650, 400);
  Label& tpl = VideoWordLabel[0];
  tpl.setAutoSize(true);
  tpl.setFontSize(14);
  tpl.setBackStyle(platform::ui::BackStyle::Transparent);
  tpl.setCaption(u"A");
  make::At(tpl, 90, 45);
  VideoChineseLabel.setAutoSize(true);
  VideoChineseLabel.setFontSize(12);
  make::At(VideoChineseLabel, 90, 45);
  Label3[0].setBackColor(platform::ui::RGB(200, 200, 200));
}

}  // namespace lesson
