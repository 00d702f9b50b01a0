#pragma once
// The phonetic chart Form19: a small window captioned "音标" with a picture
// of 48 English phonetic symbols laid out as buttons. A click on a symbol
// plays its recorded sound on the word player. The word card's phonetic and
// the word-sentence link's phonetic open it, modeless, owned by the main
// window.
#include "platform/str.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace app {
class MainWindow;
}

namespace words {

// One symbol of the chart: what the picture shows there, its sound file (in
// \SETTING\Sound\pron\) and the cell's place in twips at 96 dots per inch
// (divided by 15: its place in pixels of the picture).
struct ChartCell {
  const char16_t* symbol;
  const char16_t* file;
  double left, top;
};

inline constexpr int kChartCells = 48;
// Cell i, 1..48.
const ChartCell& ChartCellAt(int i);
// Cell sizes in twips at 96 dots per inch: the diphthongs' row (41..48) is
// a little wider.
double ChartCellWidth(int i);
inline constexpr double kChartCellHeight = 525;
inline constexpr platform::StrView kChartSoundFolder = u"\\SETTING\\Sound\\pron\\";
// The chart picture, 540 x 450 pixels.
inline constexpr platform::StrView kChartPicture = u"\\Bitmap\\pron.bmp";
inline constexpr int kChartPictureWidth = 540, kChartPictureHeight = 450;

class PhoneticChart : public platform::ui::Form {
 public:
  explicit PhoneticChart(app::MainWindow& w);
  PhoneticChart(const PhoneticChart&) = delete;
  PhoneticChart& operator=(const PhoneticChart&) = delete;

  platform::ui::ControlArray<platform::ui::Image>& Image1;  // cells 1..48, transparent
  platform::ui::Shape& Shape1;                        // the press frame, hidden at rest
  platform::ui::Image& ChartPicture;                  // the picture, drawn at its own pixel size

  // The sound of the cell clicked last (a program path); lives as long as
  // the window is loaded.
  platform::Str ChosenSound;

  // Shows the chart, modeless, owned by the main window; a chart already
  // open stays the one window.
  void ShowChart();
  void Image1_MouseDown(int i);
  void Image1_MouseUp(int i);
  void Image1_Click(int i);

 private:
  void Form_Load();
  app::MainWindow& w_;
};

}  // namespace words
