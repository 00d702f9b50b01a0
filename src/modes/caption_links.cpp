#include "modes/caption_links.h"

#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "platform/host.h"
#include "platform/system/program_folder.h"
#include "platform/system/web_address.h"

namespace modes {

namespace screen = app::screen;
namespace {

namespace mk = lesson::make;
using platform::Str;
using platform::ui::Label;

constexpr int kEngineSwitchTip = 30;  // Picture7 element
constexpr int kLinkPointer = 99;
const platform::ui::Color kMeaningHidden = platform::ui::RGB(240, 240, 240);

Label& MailLabel(app::MainWindow& w) {
  Label& l = mk::One<Label>(w.Form1, u"mailLabel");
  l.setCaption(u"");
  const double r = w.DpiRatio;
  l.Move(2550 * r, 8280 * r, 90 * r, 180 * r);
  l.setMousePointer(kLinkPointer);
  // A link without a caption on the bottom band: only its pointer shows
  // it, never a square of its own back over the band.
  l.setBackStyle(platform::ui::BackStyle::Transparent);
  return l;
}

// The address percent-encoded part by part: only the "@" between the mailbox
// and the domain stays as it is, so a setting cannot add headers, further
// recipients or a body to the mail ("?", "&", "," and the like are encoded).
Str MailtoAddress(const Str& address) {
  const size_t at = address.rfind(u'@');
  if (at == Str::npos) return u"mailto:" + platform::sys::PercentEncode(address);
  return u"mailto:" + platform::sys::PercentEncode(platform::StrView(address).substr(0, at)) + u"@" +
         platform::sys::PercentEncode(platform::StrView(address).substr(at + 1));
}

}  // namespace

CaptionLinks::CaptionLinks(app::MainWindow& w) : mailLabel(MailLabel(w)), w_(w) {
  w.screens.Label1.on().Click = [this](int i) { Label1_Click(i); };
  mailLabel.on().Click = [this](int) { mailLabel_Click(); };
}

void CaptionLinks::ShowKeyList(char list) {
  // The media waits while the learner reads; closing the box does not resume it.
  if (w_.VoicePause) w_.VoicePause();
  if (platform::Host* host = platform::CurrentHost()) host->MessageBox(KeyList(list), u"更多快捷键");
}

void CaptionLinks::Label1_Click(int index) {
  auto& sc = w_.screens;
  // A pair of labels in one place: the visible one gives way to the other.
  auto swap = [&](int from, int to) {
    sc.L1(from).setVisible(false);
    sc.L1(to).setVisible(true);
  };
  switch (index) {
    case 74: ShowKeyList(w_.WriteTestMode == 0 ? 'A' : 'B'); break;
    case 85: ShowKeyList('C'); break;
    case 109: ShowKeyList('D'); break;
    case 155: ShowKeyList('E'); break;
    case 93:
    case 94:
      sc.P7(kEngineSwitchTip).setVisible(false);
      w_.engineChoice.Option3.setValue(true);
      w_.engineChoice.ChangePlayMode();
      if (platform::Host* host = platform::CurrentHost()) host->MessageBox(u"语音引擎更换完毕", u"提示");
      break;
    case 114:
      sc.L1(114).setVisible(false);
      w_.reading.SenChineseLabel.setVisible(true);
      w_.reading.NoneNotePicture.setVisible(w_.reading.SenNoteText.Text().empty());
      w_.reading.SenNoteText.setVisible(true);
      break;
    case 115:
      sc.L1(115).setVisible(false);
      w_.dictation.WriteWordChineseLabel.setVisible(true);
      break;
    case 116: swap(116, 117); break;
    case 117: swap(117, 116); break;
    case 118: swap(118, 119); break;
    case 119: swap(119, 118); break;
    case 120: swap(120, 121); break;
    case 121: swap(121, 120); break;
    case 122:
      sc.L1(122).setVisible(false);
      w_.drills.ClickWordChineseLabel.setVisible(true);
      break;
    case 127:
    case 128:
      // The cloze screen's start is its first key word.
      if (w_.ModeIndex == screen::kCloze)
        w_.drills.WordFrist();
      else
        w_.lessons.SenFrist();
      break;
    case 144: {
      Label& meaning = sc.L1(144);
      if (meaning.ForeColor() == kMeaningHidden) {
        meaning.setForeColor(platform::ui::RGB(0, 0, 0));
        meaning.setCaption(w_.words.card.WordChineseTextLabel.Caption());
      } else {
        meaning.setForeColor(kMeaningHidden);
        meaning.setCaption(w_.MaskText);
      }
      break;
    }
    case 143: w_.words.Form19.ShowChart(); break;
    case 150: w_.drills.WordHelp(); break;
    case 151:
      sc.L1(151).setVisible(false);
      w_.drills.VoiceChineseTextLabel.setVisible(true);
      break;
    case 166:
      w_.words.ListMode();
      w_.WordHoverRow = 0;
      break;
    case 168:
      // Through the desktop's opener, as a file; no command line is built.
      if (platform::Host* host = platform::CurrentHost()) host->ShellOpen(platform::sys::AppPath() + u"\\word.htm");
      break;
    default: break;
  }
}

void CaptionLinks::mailLabel_Click() {
  // Whether a mail program answers is not looked at: without one nothing shows.
  if (platform::Host* host = platform::CurrentHost()) host->ShellOpen(MailtoAddress(w_.SupportMailAddress));
}

}  // namespace modes
