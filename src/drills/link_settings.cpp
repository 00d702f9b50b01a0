// The word-sentence link's settings menu "跟读对比": automatic or manual
// mode, the word's readings and gap, and the held-back meaning. The sentence
// count, pause and speed items are the sentence reading's own.
#include "app/main_window.h"
#include "platform/host.h"

namespace drills {

namespace {
constexpr int kWordCounts[] = {1, 2, 3, 5, 8, 10, 20};
constexpr int kWordGaps[] = {10, 1000, 2000, 3000, 5000, 10000, 20000, 30000, 60000};

void CheckOnly(platform::ui::ControlArray<Menu>& group, int k) {
  for (int i : group.Indexes()) group[i].setChecked(i == k);
}
}  // namespace

void Drills::RecordModeSet_Click(int k) {
  if (k == 1 && !w_.AudioRecorder.Loaded()) w_.AudioRecorder.Load();
  w_.WordAutoMode = k == 0;
  CheckOnly(w_.settingsMenus.RecordModeSet, k);
}

void Drills::WordReadNumSet_Click(int k) {
  if (k < 0 || k >= static_cast<int>(std::size(kWordCounts))) return;
  w_.WordReadCount = kWordCounts[k];
  CheckOnly(w_.settingsMenus.WordReadNumSet, k);
}

void Drills::WordIntTimeSet_Click(int k) {
  if (k < 0 || k >= static_cast<int>(std::size(kWordGaps))) return;
  w_.repeat.RecordWordRepeatTimer().setInterval(kWordGaps[k]);
  CheckOnly(w_.settingsMenus.WordIntTimeSet, k);
}

void Drills::WordLate_Click() {
  app::SettingsMenus& m = w_.settingsMenus;
  w_.engine.VoicePause();
  if (m.WordLate.Checked()) {
    m.WordLate.setChecked(false);
  } else {
    // Held back, the meaning shows only when the cycle reads the sentence:
    // a gap too short, or no sentence, leaves no time to think.
    if (w_.WordAutoMode && (m.WordIntTimeSet[0].Checked() || m.RecordModeReadSet[0].Checked()))
      if (platform::Host* host = platform::CurrentHost())
        host->MessageBox(u"使用词义缓出功能，建议将“单词间隔时间”设置为1秒以上，“句子朗读次数”至少为1次。", u"提示");
    m.WordLate.setChecked(true);
  }
  WordChineseSet();
}

void Drills::ConnectShared() {
  app::SettingsMenus& m = w_.settingsMenus;
  m.RecordModeSet.on().Click = [this](int k) { RecordModeSet_Click(k); };
  m.WordReadNumSet.on().Click = [this](int k) { WordReadNumSet_Click(k); };
  m.WordIntTimeSet.on().Click = [this](int k) { WordIntTimeSet_Click(k); };
  m.WordLate.on().Click = [this](int) { WordLate_Click(); };
  m.RSW.on().Click = [this](int k) { RSW_Click(k); };
  w_.layout.UpCommand.on().Click = [this](int) { UpCommand_Click(); };
  w_.layout.DownCommand.on().Click = [this](int) { DownCommand_Click(); };
}

}  // namespace drills
