#include "words/phonetic_chart.h"

#include "app/main_window.h"
#include "app/screen_scale.h"
#include "lesson/word_labels.h"
#include "platform/host.h"
#include "platform/runtime/resume_next.h"

namespace words {
namespace {

using platform::Str;

// Rows of the picture: 1-8 and 9-11 voiceless consonants, 12-19 and 20-22
// voiced ones, 23-28 the other consonants, 29-33 long vowels, 34-40 short
// vowels, 41-48 diphthongs. There is no recording of ə of its own: it shares
// that of e.
constexpr ChartCell kCells[kChartCells + 1] = {
    {u"", u"", 0, 0},
    {u"p", u"p.mp3", 2805, 1005},          {u"t", u"t.mp3", 3405, 1005},
    {u"k", u"k.mp3", 3990, 1005},          {u"f", u"f.mp3", 4590, 1005},
    {u"s", u"si.mp3", 5205, 1005},         {u"θ", u"s.mp3", 5805, 1005},
    {u"ʃ", u"ss.mp3", 6405, 1005},         {u"h", u"h.mp3", 7035, 1005},
    {u"tʃ", u"tss.mp3", 2790, 1560},       {u"ts", u"ts.mp3", 3405, 1560},
    {u"tr", u"tr.mp3", 3975, 1560},        {u"b", u"b.mp3", 2805, 2190},
    {u"d", u"d.mp3", 3390, 2190},          {u"g", u"g.mp3", 3990, 2190},
    {u"v", u"v.mp3", 4590, 2190},          {u"ð", u"qq.mp3", 5205, 2190},
    {u"z", u"z.mp3", 5805, 2190},          {u"ʒ", u"n3.mp3", 6405, 2190},
    {u"r", u"r.mp3", 7035, 2190},          {u"dʒ", u"d3.mp3", 2790, 2775},
    {u"dz", u"dz.mp3", 3375, 2760},        {u"dr", u"dr.mp3", 3975, 2775},
    {u"j", u"j.mp3", 2790, 3330},          {u"w", u"w.mp3", 3375, 3330},
    {u"m", u"m.mp3", 3975, 3330},          {u"n", u"n.mp3", 4590, 3315},
    {u"ŋ", u"ng.mp3", 5190, 3330},         {u"l", u"l.mp3", 5790, 3330},
    {u"iː", u"i-sound2.mp3", 2790, 4200},  {u"əː", u"er-sound.mp3", 3390, 4170},
    {u"ɑː", u"a-sound2.mp3", 4005, 4170},  {u"ɔː", u"o-sound2.mp3", 4620, 4170},
    {u"uː", u"u-sound2.mp3", 5205, 4185},  {u"i", u"i-sound.mp3", 2790, 4845},
    {u"e", u"e-sound.mp3", 3392, 4845},    {u"æ", u"an-sound.mp3", 3994, 4845},
    {u"ə", u"e-sound.mp3", 4610, 4845},    {u"ʌ", u"^-sound.mp3", 5198, 4845},
    {u"ɔ", u"o-sound.mp3", 5800, 4845},    {u"u", u"u-sound.mp3", 6405, 4845},
    {u"ei", u"ei.mp3", 2790, 5460},        {u"ai", u"ai.mp3", 3390, 5460},
    {u"ɔi", u"oi.mp3", 3990, 5460},        {u"əu", u"eu.mp3", 4590, 5460},
    {u"au", u"ao.mp3", 5205, 5460},        {u"iə", u"ir.mp3", 5805, 5460},
    {u"ɛə", u"er.mp3", 6405, 5460},        {u"uə", u"uer.mp3", 7005, 5460},
};

constexpr double kWidth = 8085, kHeight = 6690;  // outer size at 96 dots per inch
constexpr double kFrameWidth = 570, kFrameHeight = 538;
constexpr int kFixedSingle = 1;

// The array's 48 cells, loaded as soon as the array is made: a control made
// later goes behind those made before it, so the cells must exist before the
// frame and the picture, or every click on a symbol reaches the picture.
platform::ui::ControlArray<platform::ui::Image>& WithCells(platform::ui::ControlArray<platform::ui::Image>& cells) {
  for (int i = 1; i <= kChartCells; ++i) cells.Load(i).setVisible(true);
  return cells;
}

}  // namespace

const ChartCell& ChartCellAt(int i) { return kCells[i >= 1 && i <= kChartCells ? i : 0]; }

double ChartCellWidth(int i) { return i >= 41 ? 585 : 570; }

PhoneticChart::PhoneticChart(app::MainWindow& w)
    : Form(u"Form19"),
      // Made in this order, the cells lie over the frame and both over the
      // picture.
      Image1(WithCells(addArray<platform::ui::Image>(u"Image1"))),
      Shape1(add<platform::ui::Shape>(u"Shape1")),
      ChartPicture(add<platform::ui::Image>(u"ChartPicture")),
      w_(w) {
  setCaption(u"音标");
  setBorderStyle(kFixedSingle);
  Shape1.setShape(platform::ui::Shape::RoundedRectangle);
  Shape1.setBorderColor(platform::ui::RGB(128, 128, 128));
  Shape1.setBorderWidth(2);
  Shape1.setVisible(false);
  ChartPicture.setPicture(Str(kChartPicture));
  onForm().Load = [this] { Form_Load(); };
  Image1.on().MouseDown = [this](int i, int, int, double, double) { Image1_MouseDown(i); };
  Image1.on().MouseUp = [this](int i, int, int, double, double) { Image1_MouseUp(i); };
  Image1.on().Click = [this](int i) { Image1_Click(i); };
}

void PhoneticChart::Form_Load() {
  platform::rt::ResumeNext rn;
  // Every load starts from the design sizes: a chart closed and opened again
  // is scaled once, not twice.
  rn([&] { Move(Left(), Top(), kWidth, kHeight); });
  rn([&] { setFontSize(9); });
  rn([&] { ChartPicture.Move(0, 0, kChartPictureWidth * 15.0, kChartPictureHeight * 15.0); });
  rn([&] { Shape1.Move(0, 0, kFrameWidth, kFrameHeight); });
  rn([&] { Shape1.setVisible(false); });
  for (int i = 1; i <= kChartCells; ++i) {
    rn([&] {
      platform::ui::Image& cell = Image1[i];
      cell.Move(kCells[i].left, kCells[i].top, ChartCellWidth(i), kChartCellHeight);
      cell.setMousePointer(lesson::kCustomPointer);
    });
  }
  // The chart's own scale, read from the display as the main window's is:
  // every twip measure follows it while the picture keeps its pixels, so the
  // cells stay over their symbols.
  platform::Host* host = platform::CurrentHost();
  const platform::ScreenInfo screen = host ? host->Screen() : platform::ScreenInfo{};
  if (screen.dpi != 0) {
    const double r = 1440.0 / screen.dpi / 15.0;
    if (screen.dpi != 96 && r != 1) rn([&] { app::ScaleWindow(*this, r); });
  }
  // Centred on the screen at its final size.
  if (screen.width > 0 && screen.height > 0)
    rn([&] { Move((screen.width - Width()) / 2, (screen.height - Height()) / 2, Width(), Height()); });
}

void PhoneticChart::ShowChart() { Show(&w_.Form1); }

void PhoneticChart::Image1_MouseDown(int i) {
  if (!Image1.Exists(i)) return;
  Shape1.Move(Image1[i].Left(), Image1[i].Top());
  Shape1.setVisible(true);
}

void PhoneticChart::Image1_MouseUp(int) { Shape1.setVisible(false); }

void PhoneticChart::Image1_Click(int i) {
  if (i < 1 || i > kChartCells) return;
  ChosenSound = Str(kChartSoundFolder) + kCells[i].file;
  w_.engine.PlayOnWordPlayer(ChosenSound);
}

}  // namespace words
