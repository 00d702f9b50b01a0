// The start's font step: the English texts get their Latin faces (the window
// designs them in Chinese faces), at their base sizes times the screen scale;
// the word labels of every sentence screen take the face of sentence study's
// words; then the fixed pools of 100 word labels and lines of the sentence
// screens are made as hidden copies of their element 0, which by then carries
// both the scale and the face.
#include <functional>
#include <variant>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "platform/runtime/resume_next.h"

namespace app {
namespace {

using platform::ui::Control;

constexpr int kPoolSize = 100;

// A face given by name, or copied from a control that was set before.
using Face = std::variant<const char16_t*, std::function<Control&()>>;

struct FontRow {
  std::function<Control&()> control;
  Face face;
  double size;        // the base size in points, before the screen scale
  bool bold = false;
};

}  // namespace

void StartUp::StartUpFonts() {
  MainWindow& w = w_;
  reading::Reading& rd = w.reading;
  drills::Drills& dr = w.drills;
  dictation::Dictation& dc = w.dictation;
  modes::Screens& sc = w.screens;
  const double d = w.DpiRatio;
  constexpr const char16_t* kArial = u"Arial";
  constexpr const char16_t* kTimes = u"Times New Roman";
  auto senWords = [&]() -> Control& { return rd.SenWordLabel[0]; };
  auto writeText = [&]() -> Control& { return dc.WriteWordText; };

  // The faces and sizes the window designs for the texts that the font
  // levels step and that the rows below do not set: the Chinese lines and
  // their covers, the sentence English, the phonetic and meaning labels,
  // the line probes, the mini window's and the subtitles' Chinese.
  constexpr const char16_t* kNewSong = u"新宋体";
  const auto l1 = [&](int i) { return [&sc, i]() -> Control& { return sc.L1(i); }; };
  std::vector<FontRow> design = {
      {[&]() -> Control& { return rd.SenEnglishTextLabel; }, kTimes, 14.25},
      {[&]() -> Control& { return dr.VoiceEnglishTextLabel; }, kTimes, 14.25},
      {[&]() -> Control& { return dr.EnglishTextLabel[0]; }, kTimes, 14.25},
      {[&]() -> Control& { return dr.ChineseTextLabel[0]; }, u"宋体", 10.5},
      {[&]() -> Control& { return rd.SenChineseLabel; }, kNewSong, 10.5},
      {[&]() -> Control& { return dc.WriteSenChineseLabel; }, kNewSong, 10.5},
      {[&]() -> Control& { return dr.ClickWordChineseLabel; }, kNewSong, 10.5},
      {[&]() -> Control& { return dr.VoiceChineseTextLabel; }, kNewSong, 10.5},
      {[&]() -> Control& { return dc.WriteWordChineseLabel; }, kNewSong, 10.5},
      {[&]() -> Control& { return rd.MiniChineseTextLabel; }, kNewSong, 10.5},
      {[&]() -> Control& { return w.video.VideoChineseLabel; }, kNewSong, 15},
      {l1(143), u"pron", 9.75, true},  // RecordPronLabel
      {l1(144), kNewSong, 10.5},       // RecordMeaningLabel
      {[&]() -> Control& { return w.hints.CurrentWordTextLabel[1]; }, kNewSong, 9},
      {[&]() -> Control& { return w.hints.CurrentWordTextLabel[2]; }, u"pron", 9.75, true},
      {l1(53), kNewSong, 10.5},  // SenLineProbe
      {l1(55), kNewSong, 15},    // SenLineProbe2: a line of the Chinese subtitle
      {l1(76), kNewSong, 10.5},  // MiniChineseProbe
  };
  for (int i : {114, 115, 116, 117, 118, 119, 120, 121, 122, 151}) design.push_back({l1(i), kNewSong, 10.5});

  // In this order: every control a face is copied from is set before the
  // controls that copy it.
  const FontRow rows[] = {
      {[&]() -> Control& { return w.words.WordPronTextLabel; }, u"pron", 9.75, true},
      {senWords, kArial, 18},
      {[&]() -> Control& { return sc.L1(152); }, kArial, 12},  // ListRowProbe
      {[&]() -> Control& { return sc.L1(89); }, kTimes, 14.25},  // the look-up popup's phrase words
      {[&]() -> Control& { return sc.L1(158); }, kTimes, 14.25},
      {[&]() -> Control& { return sc.L1(161); }, kTimes, 14.25},
      {[&]() -> Control& { return dr.RecordWordLabel[0]; }, senWords, 14.25},
      {[&]() -> Control& { return sc.L1(56); }, kTimes, 10.5},  // the video sentence tooltip
      {[&]() -> Control& { return sc.L1(142); }, kArial, 24},   // RecordCurrentWordLabel
      {[&]() -> Control& { return w.hints.CueWordTextLabel; }, kArial, 9},
      {[&]() -> Control& { return w.words.WordEnglishLabel[0]; }, kTimes, 14.25},
      {[&]() -> Control& { return rd.AllWordTextLabel[0]; }, kTimes, 14.25},
      {[&]() -> Control& { return dr.Text2[0]; }, [&]() -> Control& { return rd.AllWordTextLabel[0]; }, 14.25},
      {[&]() -> Control& { return rd.SenNumLabel[0]; }, kTimes, 14.25},
      {[&]() -> Control& { return rd.MiniEnglishTextLabel; }, kTimes, 14.25},
      {[&]() -> Control& { return rd.Text3; }, [&]() -> Control& { return rd.MiniEnglishTextLabel; }, 14.25},
      {[&]() -> Control& { return sc.L1(75); }, kTimes, 14.25},  // MiniEnglishProbe
      {[&]() -> Control& { return w.hints.CurrentWordTextLabel[0]; }, kArial, 10.5},
      {[&]() -> Control& { return w.hints.CurrentWordTextLabel[3]; }, kArial, 10.5},
      {[&]() -> Control& { return dr.ClickWordLabel[0]; }, senWords, 18},
      {[&]() -> Control& { return dc.WriteWordLabel[0]; }, senWords, 18},
      {writeText, senWords, 18},
      {[&]() -> Control& { return dr.Text1[2]; }, writeText, 18},
      {[&]() -> Control& { return dr.Text1[3]; }, writeText, 18},
      {[&]() -> Control& { return w.video.VideoWordLabel[0]; }, senWords, 18},
      {[&]() -> Control& { return dr.CurrentWordSenLabel[0]; }, senWords, 18},
      {[&]() -> Control& { return dr.CurrentWordWriteText; }, senWords, 18},
      {[&]() -> Control& { return dr.OrderLabel[0]; }, senWords, 18},
      {[&]() -> Control& { return dr.ShowClickLabel[0]; }, senWords, 18},
      {[&]() -> Control& { return dc.BackLabel[0]; }, senWords, 18},
      {[&]() -> Control& { return dc.BackText; }, senWords, 18},
      {[&]() -> Control& { return dc.WriteSenEnglishLabel; }, kArial, 15},
      {[&]() -> Control& { return dc.RichTextBox2; }, kArial, 15},
      {[&]() -> Control& { return dc.WriteText; }, kArial, 15},
      {[&]() -> Control& { return sc.L1(67); }, senWords, 18},  // BackTypedProbe
      {[&]() -> Control& { return sc.L1(57); }, senWords, 15},  // SenLineProbe3
  };
  platform::rt::ResumeNext rn;
  for (const FontRow& row : design) {
    rn([&] {
      platform::ui::Font f = row.control().font();
      f.name = platform::Str(std::get<const char16_t*>(row.face));
      f.size = row.size * d;
      f.bold = row.bold;
      row.control().setFont(f);
    });
  }
  for (const FontRow& row : rows) {
    rn([&] {
      Control& c = row.control();
      platform::ui::Font f = c.font();
      f.name = std::holds_alternative<const char16_t*>(row.face) ? platform::Str(std::get<const char16_t*>(row.face))
                                                                  : std::get<1>(row.face)().font().name;
      f.size = row.size * d;
      f.bold = row.bold;
      c.setFont(f);
    });
  }
  // The answer boxes' measuring labels measure at the answer box's font.
  for (int probe : {59, 60}) {  // TypedTextProbe, MinWidthProbe
    rn([&] {
      // Face and size in one change: the probe is measured once.
      Control& c = sc.L1(probe);
      platform::ui::Font f = c.font();
      f.size = dc.WriteWordText.font().size;
      f.name = dc.WriteWordText.font().name;
      c.setFont(f);
    });
  }
  // The tick over a word typed right is one word high.
  rn([&] { sc.P7(37).setHeight(rd.SenWordLabel[0].Height()); });

  // The word-label pools: showing a sentence on any screen then makes no
  // control, up to 100 tokens.
  using LabelPool = platform::ui::ControlArray<platform::ui::Label>;
  using LinePool = platform::ui::ControlArray<platform::ui::Line>;
  const std::variant<LabelPool*, LinePool*> pools[] = {
      &rd.SenWordLabel,        &dr.RecordWordLabel,     &dr.ClickWordLabel, &dr.ClickWordLine,
      &dc.WriteWordLabel,      &dc.WriteWordLine,       &w.video.VideoWordLabel,
      &dr.CurrentWordSenLabel, &dr.CurrentWordSenLine,  &dr.OrderLabel,     &dr.OrderLine,
      &dc.BackLabel,           &dc.BackLine,            &dr.ShowClickLabel,
  };
  for (int i = 1; i <= kPoolSize; ++i)
    for (const auto& pool : pools)
      rn([&] { std::visit([i](auto* a) { a->Ensure(i); }, pool); });
}

}  // namespace app
