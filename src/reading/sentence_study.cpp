// Sentence study: word clicks (look-up, key marks, notebook import), the
// Chinese line with its three switches, the background and the note box,
// the right button on "朗读", and the play-mode setting.
#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/word_labels.h"
#include "playback/find.h"
#include "reading/reading.h"

namespace reading {

using platform::ui::kLeftButton;
using platform::ui::kRightButton;

namespace {
// Index in screens.L1 of the label that takes the Chinese line's place: it is given the opposite
// visibility to SenChineseLabel.
constexpr int kSenChineseMask = 114;  // Label1
}  // namespace

// The handlers capture this, so the Reading object must stay at its address for as long as these
// controls can raise events.
void Reading::WireSentenceStudy() {
  SenWordLabel.on().MouseUp = [this](int i, int button, int, double, double) { SenWordLabel_MouseUp(i, button); };
  SenChineseLabel.on().Click = [this](int) { SenChineseLabel_Click(); };
  SenChineseCheckImage.on().Click = [this](int) { SenChineseSwitch(); };
  SenShowChineseLabel.on().Click = [this](int) { SenChineseSwitch(); };
  SenModeChinese.on().Click = [this](int) { SenChineseSwitch(); };
  SenNoteText.on().Click = [this](int) { w_.words.WordPicture.setVisible(false); };
  SenModePicture.on().Click = [this](int) { w_.words.WordPicture.setVisible(false); };
  // The menu hangs on MouseDown because Click passes only an index, not the button.
  SenModePicture.on().MouseDown = [this](int, int button, int, double, double) {
    if (button == kRightButton) w_.Form1.PopupMenu(playback::find::Menu(w_.Form2, u"SenModeSet", u"句子浏览设置"));
  };
  SenPlayCommand.on().Click = [this](int) { w_.repeat.SenPlayCommand_Click(); };
  SenPlayCommand.on().MouseDown = [this](int, int button, int, double, double) {
    // The speed menu belongs to the default engine alone.
    if (button == kRightButton && !w_.engine.BackupEngine())
      w_.Form1.PopupMenu(playback::find::Menu(w_.Form2, u"RightMenu", u"右键菜单"));
  };
  w_.settingsMenus.SenReadSet.on().Click = [this](int k) { SenReadSet_Click(k); };
}

// The checks come before any state changes, so a release on a punctuation label leaves the current
// word alone. With SenWordCount at 8, index 9 is ignored even if such a label exists.
void Reading::SenWordLabel_MouseUp(int i, int button) {
  if (!SenWordLabel.Exists(i) || i < 1 || i > w_.SenWordCount) return;
  if (!lesson::BeginsWithLetter(SenWordLabel[i].Caption())) return;
  SenWordMarks(i, button);
  SenWordLookUp(i);
  w_.words.WordPicture.setVisible(true);
  w_.drills.SetWordCommand();
}

void Reading::SenWordMarks(int i, int button) {
  w_.SenWordIndex = i;
  w_.lessons.GetSenWord();
  if (button == kRightButton) {
    w_.words.SetSenKeyWord();
  } else {
    // Every button but the right one lands here.
    SetAllKeySen();
    // SetNote may be empty, so it is tested before the call.
    if (!lesson::IsNotebookCourse(w_.CurrentBook) && w_.ShiftDown && SetNote) SetNote();
  }
}

void Reading::SenWordLookUp(int i) {
  w_.UserWordIndex = i;
  w_.drills.GetWord();
  // Set again after GetWord, so that the text copied to LookupWord is that of word i whatever
  // SenWordIndex held by then.
  w_.SenWordIndex = i;
  w_.lessons.GetSenWord();
  w_.LookupWord = w_.SenWordText;
  w_.words.look.LookUpWord();
  w_.repeat.ReadWord();
  w_.words.card.WordPictureSet();
}

// Brings the controls in line with SenChineseCheck without changing it; only the value 1 counts as
// shown.
void Reading::ApplySenChinese() {
  const bool shown = w_.SenChineseCheck == 1;
  SenModeChinese.setCaption(shown ? u"隐藏中文" : u"显示中文");
  SenChineseCheckImage.setPicture(shown ? u"\\Bitmap\\check_1.jpg" : u"\\Bitmap\\check_0.jpg");
  SenChineseLabel.setVisible(shown);
  if (!shown) SenChineseLabel.setMousePointer(lesson::kCustomPointer);
  w_.screens.L1(kSenChineseMask).setVisible(!shown);
  SenNoteText.setVisible(shown);
  NoneNotePicture.setVisible(shown && SenNoteText.Text().empty());
}

void Reading::SenChineseSwitch() {
  w_.SenChineseCheck = w_.SenChineseCheck == 1 ? 0 : 1;
  ApplySenChinese();
}

void Reading::SenChineseLabel_Click() {
  // Hidden for this sentence only: the setting stays.
  w_.words.WordPicture.setVisible(false);
  // Mirrors the hidden state of ApplySenChinese but leaves the caption and check picture alone. A
  // control added there to follow the line needs hiding here too.
  SenChineseLabel.setVisible(false);
  NoneNotePicture.setVisible(false);
  SenNoteText.setVisible(false);
  w_.screens.L1(kSenChineseMask).setVisible(true);
}

void Reading::SenReadSet_Click(int k) {
  // Another index returns before PlayMode is written, so this handler stores only 0 or 1.
  if (k != 0 && k != 1) return;
  w_.PlayMode = k;
  auto& items = w_.settingsMenus.SenReadSet;
  // Both items are set each time, which leaves exactly one checked: k = 1 clears item 0 and checks
  // item 1.
  items[0].setChecked(k == 0);
  items[1].setChecked(k == 1);
}

}  // namespace reading
