// Where the dictation screens' banners and reverse dictation's typing box
// stand. The banners are sized to their texts when those are set; here
// each gets its screen, its left edge and its height, and holds its text
// and frame, so that a finished sentence or word is told on the page and
// not only by a sound.
#include "app/main_window.h"
#include "dictation/dictation.h"
#include "lesson/controls_make.h"

namespace dictation {

namespace mk = lesson::make;

namespace {

constexpr double kBannerHeight = 360;
// Word-order dictation's banners stand at the left of the cloze strip's
// banner, which is the sentence's own left edge; until that strip is first
// laid out, at the sentence study's first word.
constexpr double kWordOrderBannerLeft = 150;

// Reverse dictation's box under the Chinese line: its prompt, the typing box
// after it with the strip under the box and the clear icon at its right
// end, and the two banners below.
constexpr double kInputBoxLeft = 135, kInputBoxHeight = 1515;
constexpr double kTypingLeft = 2100, kTypingTop = 60, kTypingWidth = 1245, kTypingHeight = 375;
constexpr double kBackBannerTop = 535;
constexpr double kPointerSize = 60;

}  // namespace

void Dictation::DesignScreenBoxes() {
  auto& sc = w_.screens;
  auto frame = [&](int i) -> platform::ui::Shape& { return sc.ModeShape.Ensure(i); };

  mk::Banner(sc.P7(5), WriteWordModePicture, sc.L1(72), frame(15), kWordOrderBannerLeft, kBannerHeight);
  mk::Banner(WriteWordDoneBanner, WriteWordModePicture, sc.L1(82), frame(23), kWordOrderBannerLeft, kBannerHeight);
  // Free spelling's banner lies over its answer box, under the first line.
  mk::Banner(sc.P7(31), WriteModePicture, sc.L1(92), frame(25), WriteText.Left(), kBannerHeight);
  // The tick after a word typed right stands on word-order dictation's page,
  // where its place is counted from, in the page's white, holding its icon.
  PictureBox& tick = sc.P7(37);  // WriteWordRightMark
  tick.setContainer(WriteWordModePicture);
  tick.setBackColor(sc.ModeShape.Ensure(8).FillColor());
  sc.IconImage.Ensure(23).setContainer(tick);  // WriteWordRightIcon

  PictureBox& box = sc.P7(3);  // BackInputBox
  box.setContainer(BackModePicture);
  box.setBackColor(sc.ModeShape.Ensure(8).FillColor());
  box.Move(kInputBoxLeft, box.Top(), BackModePicture.Width() - 2 * kInputBoxLeft, kInputBoxHeight);
  box.setVisible(true);
  BackInputLabel.setAutoSize(true);
  BackInputLabel.setBackStyle(platform::ui::BackStyle::Transparent);
  mk::At(BackInputLabel, 0, kTypingTop + 90);
  BackInputLabel.setVisible(true);
  BackText.setContainer(box);
  BackText.setFontName(u"Arial");
  BackText.setFontSize(12);
  BackText.Move(kTypingLeft, kTypingTop, kTypingWidth, kTypingHeight);
  BackText.setVisible(true);
  // The probe measures the typed text in the box's own face.
  Label& probe = sc.L1(67);
  probe.setContainer(box);
  probe.setFont(BackText.font());
  probe.setAutoSize(true);
  probe.setVisible(false);
  PictureBox& underlay = sc.P7(45);
  underlay.setContainer(box);
  underlay.setBackColor(platform::ui::RGB(180, 199, 222));
  underlay.Move(kTypingLeft, kTypingTop + kTypingHeight, kTypingWidth, 30);
  underlay.setVisible(true);
  Image& clear = sc.IconImage.Ensure(13);
  clear.setContainer(box);
  clear.Move(kTypingLeft + kTypingWidth - 15, kTypingTop + 60, 240, 240);
  clear.ZOrder(0);
  // The target's mark: a small green square just under the target word,
  // where the blanks' lines are; hidden until a key or a click shows it.
  BackWordPointer.setContainer(BackModePicture);
  BackWordPointer.setBackColor(platform::ui::RGB(60, 204, 60));
  BackWordPointer.Move(BackWordPointer.Left(), BackWordPointer.Top(), kPointerSize, kPointerSize);
  BackWordPointer.ZOrder(0);
  mk::Banner(sc.P7(2), box, sc.L1(64), frame(14), 0, kBannerHeight);
  mk::Banner(sc.P7(6), box, sc.L1(73), frame(22), 0, kBannerHeight);
  sc.P7(2).setTop(kBackBannerTop);
  sc.P7(6).setTop(kBackBannerTop);
}

}  // namespace dictation
