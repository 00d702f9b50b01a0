// Key sentences: the "@#" mark at a record's end, toggled by a Ctrl click or
// the menus, shown as the key colour behind the sentence's words, and the
// colour itself.
#include "app/main_window.h"
#include "lesson/lesson_text.h"
#include "platform/host.h"
#include "platform/runtime/strings.h"
#include "reading/reading.h"

namespace reading {

namespace {
constexpr platform::StrView kWholeTextView = u"只显示重点句";  // PointSen while the full text shows
constexpr platform::StrView kMark = u"@#";
}  // namespace

void Reading::SetAllKeySen() {
  lesson::Lessons& ls = w_.lessons;
  lesson::DataFiles::ByHand byHand(w_.files);
  if (ls.PointSen.Caption() != kWholeTextView || !w_.AllSetWord) return;
  const int i = w_.CurrentSenIndex;
  if (i < 1 || i > w_.AllSenCount || !ls.BasicLabel.Exists(i)) return;
  Label& record = ls.BasicLabel[i];
  const bool key = record.Caption().ends_with(kMark);
  auto& labels = AllWordTextLabel;
  for (int k = w_.SenWordOffset + 1; k <= w_.AllWordCount && labels.Exists(k); ++k) {
    labels[k].setBackStyle(key ? platform::ui::BackStyle::Transparent : platform::ui::BackStyle::Opaque);
    if (labels[k].Caption().starts_with(u"#")) break;
  }
  w_.screens.KeySenMarker().setVisible(!key);
  const Str& text = record.Caption();
  ls.SetRecord(i, key ? text.substr(0, text.size() - kMark.size()) : text + Str(kMark));
  PaintKeySentences(w_.SenColor.AsColor());
  // A folder that cannot be written keeps the mark in memory and says so.
  ls.SaveLesson();
}

void Reading::PaintKeySentences(platform::ui::Color colour) {
  auto& labels = AllWordTextLabel;
  for (int k = 1; k <= w_.AllWordCount && labels.Exists(k); ++k)
    if (labels[k].backStyle() == platform::ui::BackStyle::Opaque) labels[k].setBackColor(colour);
}

void Reading::SetKeySen_Click() {
  const bool setting = SetKeySen.Caption() == u"将当前句设为重点句";
  ToggleKeySenFromMenu();
  if (platform::Host* host = platform::CurrentHost())
    host->MessageBox(setting ? u"已将当前句子设为重点句（快捷键：Ctrl+鼠标点击句子）"
                             : u"已取消当前句子为重点句（快捷键：Ctrl+鼠标点击句子）",
                     u"提示");
}

void Reading::ToggleKeySenFromMenu() {
  w_.AllSetWord = true;
  SetAllKeySen();
  w_.AllSetWord = false;
}

void Reading::SetSenColor_Click() {
  platform::Host* host = platform::CurrentHost();
  if (host == nullptr) return;
  // A cancelled dialog changes nothing: no black key sentences, no black
  // colour saved with the settings.
  const std::optional<platform::ui::Color> picked = host->ChooseColor(w_.SenColor.AsColor());
  if (!picked) return;
  PaintKeySentences(*picked);
  w_.SenColor = static_cast<double>(*picked);
  Label& tpl = AllWordTextLabel[0];
  tpl.setBackStyle(platform::ui::BackStyle::Opaque);
  tpl.setBackColor(*picked);
  tpl.setBackStyle(platform::ui::BackStyle::Transparent);
}

}  // namespace reading
