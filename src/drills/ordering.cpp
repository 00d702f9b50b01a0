// The word ordering screen (ModeIndex 10): the sentence's words as buttons in
// an order of their own, clicked back into the sentence's empty slots.
#include <algorithm>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"

namespace drills {

namespace mk = lesson::make;

namespace {
// The 61, 68, 120 and 121 here are indexes into screens.L1, the labels shared between screens. 120
// and 121 are kept at the same top, so a move of one must move the other.
constexpr int kOrderSlotMarker = 68, kOrderRateLabel = 61, kOrderChineseText = 120, kOrderChineseMask = 121;
constexpr int kOrderDoneBanner = 1;  // Picture7 element
constexpr int kBannerFrame = 12;     // ModeShape element
constexpr platform::ui::Color kHover = platform::ui::RGB(240, 240, 240);
}  // namespace

// Cuts OrderWords at its "$" signs and lays out one button per piece. The first character is taken
// as an opening "$" without being looked at: "$cat$ran$" gives open 1 and close 5, so "cat", then
// close 9, so "ran". An empty list makes no button, and a last piece without its closing "$" is
// dropped.
void Drills::ShowClickSet() {
  const double d = w_.DpiRatio;
  const Str& list = w_.OrderWords;
  std::int64_t open = 1;
  int j = 0;
  while (true) {
    const std::int64_t close = platform::rt::InStr(open + 1, list, u"$");
    if (close == 0) break;
    ++j;
    Label& b = mk::El(ShowClickLabel, j);
    // For the first button this is element 0, which therefore sets where the first row starts;
    // each later button stands to the right of the one before it.
    const Label& prev = ShowClickLabel[j - 1];
    // Font and caption come before the placing because the wrap test below reads the button's
    // resulting width.
    b.setFontSize(w_.reading.SenWordLabel.Exists(1) ? w_.reading.SenWordLabel[1].font().size : b.font().size);
    b.setCaption(platform::rt::Mid(list, open + 1, close - open - 1));
    b.setMousePointer(lesson::kCustomPointer);
    mk::At(b, prev.Left() + prev.Width() + 180 * d, prev.Top());
    b.setVisible(true);
    b.ZOrder(0);
    // Only a button ending in a letter wraps; one ending in a stop or an
    // apostrophe may reach past the margin.
    if (b.Left() + b.Width() > OrderModePicture.Width() - 300 * d && lesson::EndsWithLetter(b.Caption()))
      mk::At(b, ShowClickLabel[1].Left(), prev.Top() + prev.Height() + 60 * d);
    // Lines the first button up with the sentence's first slot. It has to happen within the first
    // pass, since the second button is measured from this one and wrapped rows start at its left.
    if (OrderLabel.Exists(1)) ShowClickLabel[1].setLeft(OrderLabel[1].Left());
    open = close;
  }
}

// Moves OrderIndex to the next empty slot, which is one whose OrderLine is still visible. With
// words at 1 and 3 and a comma at 2, it goes from 1 straight to 3. It looks only forward, as slots
// are filled from left to right. With none left, OrderIndex stays put and the result banner
// appears.
void Drills::NextOrderSlot() {
  const double d = w_.DpiRatio;
  bool found = false;
  for (int k = w_.OrderIndex + 1; k <= w_.SenWordCount && OrderLine.Exists(k); ++k) {
    if (!OrderLine[k].Visible()) continue;
    w_.OrderIndex = k;
    found = true;
    break;
  }
  if (OrderLabel.Exists(w_.OrderIndex)) {
    const Label& slot = OrderLabel[w_.OrderIndex];
    mk::At(w_.screens.L1(kOrderSlotMarker), slot.Left() + slot.Width() / 2 - 60 * d,
           slot.Top() + slot.Height() / 2 - 60 * d);
  }
  if (found) return;
  // A sentence without words has nothing to order: no rate and no banner
  // (its rate would divide by no words at all).
  if (w_.LetterWordCount <= 0) return;
  PictureBox& banner = w_.screens.P7(kOrderDoneBanner);
  Label& rate = w_.screens.L1(kOrderRateLabel);
  // Int drops the fraction: 1 wrong click on 7 words gives 85.7, shown as 85. Wrong clicks can
  // outnumber the words, 9 on 7 for instance, and the negative result is then held at 0. The cast
  // keeps the division from being done in whole numbers.
  const double r = std::max(
      0.0, platform::rt::Int(100 * (1 - static_cast<double>(w_.OrderWrongCount) / w_.LetterWordCount)));
  rate.setCaption(u"本句排序完成，正确率：" + platform::rt::CStr(r) + u"%");
  banner.setVisible(true);
  // The label sizes itself to its caption, so its width is right only once the caption is set; the
  // frame then follows the banner.
  banner.setWidth(rate.Width() + 260 * d);
  w_.screens.ModeShape[kBannerFrame].setWidth(banner.Width());
  const Label& chinese = w_.reading.SenChineseLabel;
  // ResetOrder put the Chinese under the buttons. With the buttons used up it moves level with the
  // sentence's own Chinese line, and the banner goes beneath it.
  w_.screens.L1(kOrderChineseText).setTop(chinese.Top());
  w_.screens.L1(kOrderChineseMask).setTop(chinese.Top());
  banner.setTop(chinese.Top() + chinese.Height() + 138 * d);
}

// Empties the word slots and brings the buttons back. Places not beginning with a letter, such as
// punctuation, stay filled in and are never asked for. The lines must be set before NextOrderSlot,
// which finds the empty slots by them.
void Drills::ResetOrder() {
  for (int k = 1; k <= w_.SenWordCount && OrderLabel.Exists(k); ++k) {
    const bool word = lesson::BeginsWithLetter(w_.reading.SenWordLabel[k].Caption());
    OrderLine[k].setVisible(word);
    OrderLabel[k].setVisible(!word);
  }
  for (int k = 1; k <= w_.LetterWordCount && ShowClickLabel.Exists(k); ++k) {
    ShowClickLabel[k].setVisible(true);
    ShowClickLabel[k].setBackColor(platform::ui::kWhite);
  }
  w_.OrderIndex = 0;
  NextOrderSlot();
  w_.OrderWrongCount = 0;
  // Hidden after NextOrderSlot, because that call can show the banner when it finds no empty slot.
  w_.screens.P7(kOrderDoneBanner).setVisible(false);
  w_.OrderHoverIndex = 0;
  if (w_.LetterWordCount > 0 && ShowClickLabel.Exists(w_.LetterWordCount)) {
    // Buttons are laid out in order, so the last one stands in the lowest row and the Chinese
    // clears them all.
    const Label& last = ShowClickLabel[w_.LetterWordCount];
    const double top = last.Top() + last.Height() + 150 * w_.DpiRatio;
    w_.screens.L1(kOrderChineseText).setTop(top);
    w_.screens.L1(kOrderChineseMask).setTop(top);
  }
}

// The first place in the sentence of a button's word; 0 when none.
static int FirstPlaceOf(const app::MainWindow& w, const Str& caption) {
  const auto& sen = w.reading.SenWordLabel;
  for (int k = 1; k <= w.SenWordCount && sen.Exists(k); ++k)
    if (sen[k].Caption() == caption) return k;
  return 0;
}

// Takes back the 15 twip shift of the press, then handles the click. A left click tries the word
// in the current slot; a right click looks it up and leaves slots and wrong count alone.
void Drills::OnOrderButtonUp(int i, int button) {
  const double d = w_.DpiRatio;
  Label& b = ShowClickLabel[i];
  mk::At(b, b.Left() - 15 * d, b.Top() - 15 * d);
  if (button == 1) {
    w_.words.WordPicture.setVisible(false);
    // Captions are compared, not button numbers, so when a word occurs twice either of its buttons
    // fits either slot.
    if (OrderLabel.Exists(w_.OrderIndex) && b.Caption() == OrderLabel[w_.OrderIndex].Caption()) {
      b.setVisible(false);
      OrderLabel[w_.OrderIndex].setVisible(true);
      OrderLine[w_.OrderIndex].setVisible(false);
      // Must be taken before NextOrderSlot, which moves OrderIndex on.
      w_.UserWordIndex = w_.OrderIndex;
      GetWord();
      NextOrderSlot();
      PlayUiSound(u"WordRight.wav");
    } else {
      // A wrong word still becomes the current word, at its first place in the sentence, and its
      // button stays for another try.
      if (const int k = FirstPlaceOf(w_, b.Caption())) {
        w_.UserWordIndex = k;
        GetWord();
      }
      ++w_.OrderWrongCount;
      PlayUiSound(u"wrong.wav");
    }
  } else if (button == 2) {
    const int k = FirstPlaceOf(w_, b.Caption());
    if (k == 0 || !lesson::BeginsWithLetter(b.Caption())) return;
    w_.SenWordIndex = k;
    w_.lessons.GetSenWord();
    // With Ctrl held the word's key-word mark is toggled first.
    w_.words.SetSenKeyWord();
    ShowWordCard(k);
  }
}

void Drills::OnOrderWord(int k) {
  // The custom pointer doubles as the mark of a word that can be clicked; places without it are
  // ignored.
  if (!w_.reading.SenWordLabel.Exists(k) || w_.reading.SenWordLabel[k].MousePointer() != lesson::kCustomPointer) return;
  w_.SenWordIndex = k;
  w_.lessons.GetSenWord();
  // Ctrl marks the sentence as a key sentence; Shift puts it in the notebook.
  w_.reading.SetAllKeySen();
  if (!lesson::IsNotebookCourse(w_.CurrentBook) && w_.ShiftDown && w_.reading.SetNote) w_.reading.SetNote();
  ShowWordCard(k);
}

void Drills::ConnectOrdering() {
  const double d = w_.DpiRatio;
  Label& marker = w_.screens.L1(kOrderSlotMarker);
  marker.setContainer(OrderModePicture);
  marker.setCaption(u"");
  marker.Move(0, 0, 90 * d, 105 * d);
  marker.setBackColor(platform::ui::RGB(128, 128, 64));
  marker.setVisible(true);
  PictureBox& banner = w_.screens.P7(kOrderDoneBanner);
  banner.setContainer(OrderModePicture);
  banner.setBackColor(platform::ui::kWhite);
  banner.Move(390 * d, 0, banner.Width(), 360 * d);
  banner.setVisible(false);
  Label& rate = w_.screens.L1(kOrderRateLabel);
  rate.setContainer(banner);
  rate.setAutoSize(true);
  rate.setBackStyle(platform::ui::BackStyle::Transparent);
  rate.setForeColor(platform::ui::RGB(26, 26, 26));
  mk::At(rate, 105 * d, 90 * d);
  rate.setVisible(true);
  platform::ui::Shape& frame = mk::El(w_.screens.ModeShape, kBannerFrame);
  frame.setContainer(banner);
  frame.setVisible(true);

  ShowClickLabel.on().MouseDown = [this](int i, int, int, double, double) {
    Label& b = ShowClickLabel[i];
    mk::At(b, b.Left() + 15 * w_.DpiRatio, b.Top() + 15 * w_.DpiRatio);
  };
  ShowClickLabel.on().MouseMove = [this](int i, int, int, double, double) {
    // Moves within one button repaint nothing. ResetOrder sets the index to 0, which no button
    // has, so the next move colours its button again.
    if (i == w_.OrderHoverIndex) return;
    for (int k = 1; k <= w_.LetterWordCount && ShowClickLabel.Exists(k); ++k)
      ShowClickLabel[k].setBackColor(platform::ui::kWhite);
    ShowClickLabel[i].setBackColor(kHover);
    w_.OrderHoverIndex = i;
  };
  ShowClickLabel.on().MouseUp = [this](int i, int button, int, double, double) { OnOrderButtonUp(i, button); };
  OrderLabel.on().Click = [this](int k) { OnOrderWord(k); };
  OrderModePicture.on().MouseDown = [this](int, int button, int, double, double) {
    if (button != 2) return;
    if (auto* menu = w_.Form2.findAs<Menu>(u"OrderSet")) w_.Form1.PopupMenu(*menu);
  };
  OrderModePicture.on().MouseUp = [this](int, int, int, double, double) {
    // With the word card open a click only closes it.
    if (!w_.words.WordPicture.Visible() && w_.screens.P7(kOrderDoneBanner).Visible()) {
      if (w_.reading.SenNextCommand.Enabled()) {
        w_.lessons.SenNextCommand_Click();
      } else {
        w_.lessons.SenBegainCommand_Click();
      }
    }
    // Closed only after the test above; closed earlier, the click that shuts the card would also
    // change the sentence.
    w_.words.WordPicture.setVisible(false);
  };
  lesson::Lessons& ls = w_.lessons;
  // The captured reference is bound to the window's own lessons member, so it stays valid after
  // this function returns.
  OrderModeCommand.on().Click = [this, &ls](int i) {
    if (i == 2 && w_.reading.SenNextCommand.Enabled()) ls.SenNextCommand_Click();
    if (i == 1 && w_.reading.SenBackCommand.Enabled()) ls.SenBackCommand_Click();
    if (i == 0) ls.SenBegainCommand_Click();
    if (i == 5) ls.SetFristCue(OrderModeCommand[5]);
    if (i == 3) w_.repeat.SenPlayCommand_Click();
    if (i == 4) ResetOrder();
  };
  OrderModeCommand.on().MouseDown = [this](int i, int button, int, double, double) {
    if (i != 3 || button != 2 || w_.engine.BackupEngine()) return;
    if (auto* menu = w_.Form2.findAs<Menu>(u"RightMenu")) w_.Form1.PopupMenu(*menu);
  };
  OrderSetChinese.on().Click = [this](int) {
    ToggleChinese(w_.OrderChineseCheck, OrderSetChinese, kOrderChineseText, kOrderChineseMask);
  };
}

}  // namespace drills
