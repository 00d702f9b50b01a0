// The drill screens in the real window, each with a sentence in progress,
// kept as screenshots (build/artifacts/drill-N.png); and the word-sentence
// link's word sound played by the real default engine, whose end moves the
// reading cycle on to the sentence.
#include <fstream>
#include <functional>

#include "platform/media/media_player.h"
#include "window_fixture.h"

namespace programtest {
namespace {

using DrillsWindow = ProgramWindow;

// A WAV of `ms` milliseconds of silence, 16-bit mono at 22050 samples/s.
void WriteSilence(const platform::Str& programPath, int ms) {
  const std::filesystem::path file = platform::sys::ResolvePath(programPath);
  std::filesystem::create_directories(file.parent_path());
  const std::uint32_t rate = 22050, bytes = rate * 2 * static_cast<std::uint32_t>(ms) / 1000;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out << std::string(bytes, '\0');
}

TEST_F(DrillsWindow, EachDrillScreenWithASentenceInProgress) {
  auto& tabs = w->screens.TabImage;
  drills::Drills& dr = w->drills;
  const struct {
    int tab;
    std::function<void()> step;
  } screens[] = {
      {3, [&] { Click(dr.Text2[w->CurrentSenIndex]); }},
      {8, [&] { Click(dr.ClickWordLabel[1]); }},
      {9, [&] { dr.CurrentWordWriteText.setText(dr.CurrentWordSenLabel[w->SelWordIndex].Caption().substr(0, 1)); }},
      {10,
       [&] {
         // The button of the marked slot's word goes into the sentence.
         for (int i = 1; i <= w->LetterWordCount; ++i)
           if (dr.ShowClickLabel[i].Caption() == dr.OrderLabel[w->OrderIndex].Caption()) {
             Click(dr.ShowClickLabel[i]);
             break;
           }
       }},
      {6, [&] { dr.Text1[3].setText(u"ab"); }},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE("screen " + std::to_string(s.tab));
    ASSERT_TRUE(tabs.Exists(s.tab));
    Click(tabs[s.tab]);
    Pump(400);
    ASSERT_EQ(w->ModeIndex, s.tab);
    s.step();
    Pump(300);
    const QWidget* panel = host->widgetOf(*w->screens.Panel(s.tab));
    EXPECT_TRUE(panel != nullptr && panel->isVisible());
    KeepScreenshot("drill-" + std::to_string(s.tab) + ".png");
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

TEST_F(DrillsWindow, TheLinkScreensWordSoundEndsAndTheCycleGoesOnToTheSentence) {
  app::SettingsMenus& m = w->settingsMenus;
  m.RecordModeSet.on().Click(1);     // manual: the cycle stops after the sentence
  m.WordReadNumSet.on().Click(0);    // the word once
  m.WordIntTimeSet.on().Click(0);    // no gap
  m.RecordModeReadSet.on().Click(1); // the sentence once
  Click(w->screens.TabImage[6]);
  Pump(600);
  ASSERT_EQ(w->ModeIndex, 6);
  const platform::Str word = w->words.WordEnglishTextLabel.Caption();
  ASSERT_FALSE(word.empty());
  WriteSilence(u"\\Word\\" + word.substr(0, 1) + u"\\" + word + u".wav", 400);
  w->engine.VoicePause();
  w->CurrentReadCount = 0;
  Click(w->drills.VoiceModeCommand[4]);  // "读词"
  bool sentenceRead = false;
  for (int t = 0; t < 120 && !sentenceRead; ++t) {
    Pump(50);
    const auto* main = w->engine.MainPlayer();
    sentenceRead = w->CurrentReadCount > 0 ||
                   (main != nullptr && main->playState() == platform::media::PlayState::Playing);
  }
  EXPECT_TRUE(sentenceRead) << "the word's end did not start the sentence";
  KeepScreenshot("drill-6-cycle.png");
}

}  // namespace
}  // namespace programtest
