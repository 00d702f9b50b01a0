// The phonetic chart: its cells over the picture at any screen scale, the
// press frame, the symbols' sounds on the word player, the ways it opens,
// and its end with the program.
#include "../playback/playback_fixture.h"
#include "sim/sim_media.h"

namespace words {
namespace {

using platform::Str;
using platform::media::PlayState;

class PhoneticChartTest : public playback::testing::PlaybackFixture {
 protected:
  PhoneticChart& chart() { return w->words.Form19; }
  void ClickCell(int i) {
    platform::ui::Image& cell = chart().Image1[i];
    cell.RaiseMouseDown(platform::ui::kLeftButton, 0, 10, 10);
    cell.RaiseMouseUp(platform::ui::kLeftButton, 0, 10, 10);
    cell.RaiseClick();
  }
  void Sound(const Str& file) {
    Touch(Str(kChartSoundFolder) + file);
    host.setMediaLength(Str(kChartSoundFolder) + file, 0.5);
  }
};

TEST_F(PhoneticChartTest, CellsKeepTheirPlaceOverThePictureAtEveryScale) {
  struct Case {
    int dpi;
    double left, top, width, height;  // of cell 1, twips
  };
  for (const Case& c : {Case{96, 2805, 1005, 570, 525}, Case{120, 2244, 804, 456, 420}, Case{0, 2805, 1005, 570, 525}}) {
    SCOPED_TRACE(c.dpi);
    host.screen.dpi = c.dpi;
    // Opened twice with a close between: each load starts from the design.
    for (int opening = 0; opening < 2; ++opening) {
      chart().ShowChart();
      const platform::ui::Image& cell = chart().Image1[1];
      EXPECT_DOUBLE_EQ(cell.Left(), c.left);
      EXPECT_DOUBLE_EQ(cell.Top(), c.top);
      EXPECT_DOUBLE_EQ(cell.Width(), c.width);
      EXPECT_DOUBLE_EQ(cell.Height(), c.height);
      // In pixels of the picture (twips per pixel follow the dpi) the cell
      // stands where the symbol p is drawn: 187, 67.
      const double twipsPerPixel = c.dpi == 120 ? 12 : 15;
      EXPECT_DOUBLE_EQ(cell.Left() / twipsPerPixel, 187);
      EXPECT_DOUBLE_EQ(cell.Top() / twipsPerPixel, 67);
      EXPECT_DOUBLE_EQ(chart().ChartPicture.Width() / twipsPerPixel, 540);
      const double r = c.dpi == 120 ? 0.8 : 1;
      EXPECT_DOUBLE_EQ(chart().Width(), 8085 * r);
      EXPECT_DOUBLE_EQ(chart().Image1[41].Width(), 585 * r);
      // Centred on the screen.
      EXPECT_DOUBLE_EQ(chart().Left(), (host.screen.width - chart().Width()) / 2);
      EXPECT_TRUE(chart().Unload());
    }
  }
}

TEST_F(PhoneticChartTest, ThePressFrameShowsOnlyWhileACellIsHeld) {
  chart().ShowChart();
  platform::ui::Image& cell = chart().Image1[30];
  EXPECT_FALSE(chart().Shape1.Visible());
  cell.RaiseMouseDown(platform::ui::kRightButton, 0, 5, 5);
  EXPECT_TRUE(chart().Shape1.Visible());
  EXPECT_EQ(chart().Shape1.Left(), 3390);
  EXPECT_EQ(chart().Shape1.Top(), 4170);
  EXPECT_EQ(chart().Shape1.Width(), 570);
  EXPECT_EQ(chart().Shape1.Height(), 538);
  cell.RaiseMouseUp(platform::ui::kRightButton, 0, 5, 5);
  EXPECT_FALSE(chart().Shape1.Visible());
}

TEST_F(PhoneticChartTest, ASymbolPlaysItsSoundOnTheWordPlayer) {
  for (const Str file : {u"p.mp3", u"e-sound.mp3", u"uer.mp3"}) Sound(file);
  chart().ShowChart();
  w->engine.VoiceSetPosition();
  w->engine.VoicePlay();
  const struct {
    int cell;
    Str file;
  } cases[] = {{1, u"p.mp3"}, {35, u"e-sound.mp3"}, {37, u"e-sound.mp3"}, {48, u"uer.mp3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    ClickCell(c.cell);
    EXPECT_EQ(chart().ChosenSound, u"\\SETTING\\Sound\\pron\\" + c.file);
    EXPECT_EQ(w->engine.WordPlayer()->URL(), chart().ChosenSound);
    EXPECT_EQ(w->engine.WordPlayer()->playState(), PlayState::Playing);
  }
  // The lesson goes on.
  host.advance(50);
  EXPECT_EQ(Main().playState(), PlayState::Playing);
  // A symbol whose recording is missing plays nothing.
  ClickCell(2);
  EXPECT_NE(w->engine.WordPlayer()->playState(), PlayState::Playing);
}

TEST_F(PhoneticChartTest, WithTheBackupEngineASymbolPlaysOnTheWordDevice) {
  Sound(u"ng.mp3");
  w->engineChoice.Option3.setValue(true);
  OpenMedia();
  chart().ShowChart();
  ClickCell(27);
  auto& mci3 = static_cast<sim::SimMci&>(*w->engine.MMControl3());
  EXPECT_EQ(mci3.FileName(), u"\\SETTING\\Sound\\pron\\ng.mp3");
  EXPECT_EQ(mci3.Mode(), platform::media::MciMode::Playing);
}

TEST_F(PhoneticChartTest, TheTwoPhoneticsOpenOneChartOwnedByTheMainWindow) {
  EXPECT_FALSE(chart().Loaded());
  w->words.card.WordPronTextLabel.RaiseClick();
  EXPECT_TRUE(chart().Visible());
  EXPECT_EQ(chart().Owner(), &w->Form1);
  EXPECT_EQ(chart().Caption(), u"音标");
  // The word-sentence link's phonetic label: still the one window.
  chart().Move(100, 200, chart().Width(), chart().Height());
  w->screens.L1(143).RaiseClick();
  EXPECT_TRUE(chart().Visible());
  EXPECT_EQ(chart().Left(), 100);
  // The word kinds label of the same screen explains them.
  w->screens.L1(150).RaiseClick();
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"说明");
}

TEST_F(PhoneticChartTest, TheProgramsExitClosesTheChart) {
  chart().ShowChart();
  w->startup.ExitCommand_Click();
  EXPECT_FALSE(chart().Loaded());
  EXPECT_FALSE(chart().Visible());
}

}  // namespace
}  // namespace words
