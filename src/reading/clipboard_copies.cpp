// The three copies to the clipboard as plain text: the whole lesson (with
// the Chinese when the whole text shows it), the current sentence (with its
// Chinese and note when sentence study shows them), and the lesson's Chinese.
// The numbers come along while the whole text shows them.
#include "app/main_window.h"
#include "platform/host.h"
#include "reading/reading.h"

namespace reading {

namespace {

constexpr platform::StrView kCrLf = u"\r\n";

// The numbers come along only where the whole text shows them: the running
// paragraphs show none, whatever the number switch reads, and never caption
// their number labels, which still hold the template's "1." or an earlier
// lesson's numbers.
bool NumbersShown(const Reading& rd) {
  return rd.ShowIndex.Caption() == u"隐藏句子序号" && !rd.RunsAsParagraphs();
}

void PutOnClipboard(const Str& text) {
  platform::Host* host = platform::CurrentHost();
  if (host == nullptr) return;
  host->ClipboardClear();
  host->ClipboardSetText(text);
}

}  // namespace

void Reading::CopyTo() {
  auto& dr = w_.drills;
  const bool numbers = NumbersShown(*this);
  Str text;
  for (int i = 1; i <= w_.AllSenCount && dr.EnglishTextLabel.Exists(i); ++i) {
    if (numbers && SenNumLabel.Exists(i)) text += SenNumLabel[i].Caption();
    text += dr.EnglishTextLabel[i].Caption() + Str(kCrLf);
    if (w_.AllChineseCheck != 0) text += dr.ChineseTextLabel[i].Caption() + Str(kCrLf);
    text += kCrLf;
  }
  PutOnClipboard(text);
}

void Reading::SenCopyTo() {
  auto& dr = w_.drills;
  const int c = w_.CurrentSenIndex;
  if (!dr.EnglishTextLabel.Exists(c) || c < 1 || c > w_.AllSenCount) {
    PutOnClipboard(Str());
    return;
  }
  Str text = dr.EnglishTextLabel[c].Caption();
  if (w_.SenChineseCheck != 0)
    text += Str(kCrLf) + dr.ChineseTextLabel[c].Caption() + Str(kCrLf) + SenNoteText.Text();
  PutOnClipboard(text);
}

void Reading::CopyChinese() {
  auto& dr = w_.drills;
  const bool numbers = NumbersShown(*this);
  Str text;
  for (int i = 1; i <= w_.AllSenCount && dr.ChineseTextLabel.Exists(i); ++i) {
    if (numbers && SenNumLabel.Exists(i)) text += SenNumLabel[i].Caption();
    text += dr.ChineseTextLabel[i].Caption() + Str(kCrLf) + Str(kCrLf);
  }
  PutOnClipboard(text);
}

}  // namespace reading
