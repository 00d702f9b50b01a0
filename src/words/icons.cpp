// The window-wide icon array IconImage: the release of any mouse button over
// one of its elements, and the pressed look of the speakers.
#include "app/main_window.h"
#include "platform/host.h"
#include "words/words.h"

namespace words {
namespace {

constexpr int kRecordHelpIcon = 2;
constexpr int kBackClearIcon = 13;
constexpr int kWriteWordRightIcon = 23;
constexpr int kWordPictureBar = 25;
constexpr int kResultsIcon = 26;
constexpr int kKeySenIcon = 28;
constexpr int kRecordSpeakerIcon = 33;
constexpr int kFirstPhraseSpeaker = 34;  // 34, 35, 36: PhraseSpeaker1..3
constexpr int kLastPhraseSpeaker = 36;
constexpr int kWriteWordRightMark = 37;  // Picture7
constexpr int kBackWordDoneBanner = 6;   // Picture7
// A pressed speaker stands this far right and down: twips, the same at
// every screen scale.
constexpr double kPressOffset = 15;

bool IsPhraseSpeaker(int index) { return index >= kFirstPhraseSpeaker && index <= kLastPhraseSpeaker; }

}  // namespace

void Words::ConnectIcons() {
  auto& icons = w_.screens.IconImage;
  // Others serve the press of other elements (the title filler, the mini
  // window's menu icon): theirs are kept.
  auto previousDown = icons.on().MouseDown;
  icons.on().MouseDown = [this, previousDown](int i, int button, int shift, double x, double y) {
    if (i == kRecordSpeakerIcon || IsPhraseSpeaker(i))
      IconImage_MouseDown(i);
    else if (previousDown)
      previousDown(i, button, shift, x, y);
  };
  auto previousUp = icons.on().MouseUp;
  icons.on().MouseUp = [this, previousUp](int i, int button, int shift, double x, double y) {
    IconImage_MouseUp(i);
    if (previousUp) previousUp(i, button, shift, x, y);
  };
}

void Words::IconImage_MouseDown(int index) {
  auto& icons = w_.screens.IconImage;
  if (!icons.Exists(index)) return;
  Image& icon = icons[index];
  if (index == kRecordSpeakerIcon) {
    icon.setPicture(u"\\Bitmap\\Read_1.bmp");
    return;
  }
  // A second press without its release (a double-click gives one press and
  // two releases) does not push the speaker further.
  bool& pressed = speakerPressed_[index - kFirstPhraseSpeaker];
  if (pressed) return;
  pressed = true;
  icon.Move(icon.Left() + kPressOffset, icon.Top() + kPressOffset);
}

void Words::IconImage_MouseUp(int index) {
  auto& sc = w_.screens;
  auto& dc = w_.dictation;
  switch (index) {
    case kRecordHelpIcon:
      w_.engine.VoicePause();
      w_.drills.WordHelp();
      break;
    case kWordPictureBar: card.WordMoreSet(); break;
    case kResultsIcon: dc.ShowResults(); break;
    case kKeySenIcon:
      if (platform::Host* host = platform::CurrentHost()) host->MessageBox(u"当前句为重点句", u"提示");
      break;
    case kWriteWordRightIcon:
      dc.WriteWordText.setText(u"");
      dc.WordMatchCount = 0;
      sc.P7(kWriteWordRightMark).setVisible(false);
      break;
    case kRecordSpeakerIcon:
      if (sc.IconImage.Exists(index)) sc.IconImage[index].setPicture(u"\\Bitmap\\Read_0.bmp");
      w_.engine.VoicePause();
      w_.repeat.ReadWord();
      break;
    case kBackClearIcon:
      if (sc.P7(kBackWordDoneBanner).Visible()) {
        dc.BackText.setText(u"");
        dc.BackWordPointer.setVisible(false);
      }
      break;
    default:
      if (IsPhraseSpeaker(index)) PhraseSpeaker_Release(index - kFirstPhraseSpeaker + 1);
      break;
  }
}

void Words::PhraseSpeaker_Release(int k) {
  // The phrase part's sound on the word player; the sentence goes on.
  w_.engine.PlayWordSound(card.PhraseWord[k]->Caption());
  Image& speaker = *card.PhraseSpeaker[k];
  bool& pressed = speakerPressed_[k - 1];
  if (!pressed) return;
  pressed = false;
  speaker.Move(speaker.Left() - kPressOffset, speaker.Top() - kPressOffset);
}

}  // namespace words
