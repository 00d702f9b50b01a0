// What holds before the settings are read: the dictionary in memory, the
// word cursors and key flags, the reverse-dictation prompts, the option
// groups that the settings restore without marks, normal speed everywhere,
// the window's normal size, the display switches and font levels, and the
// colours the masking view shares. A setting whose field cannot be read
// keeps what is set here.
#include "app/main_window.h"
#include "app/menu_marks.h"
#include "app/startup.h"
#include "platform/runtime/resume_next.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"

namespace app {
namespace {
constexpr double kNormalWidth = 12090, kNormalHeight = 8550;

Str DictionaryFile() { return platform::sys::AppPath() + u"\\lib.dll"; }
}  // namespace

void StartReadingDictionary(const std::string& copiesFolder) {
  words::DictionaryText::KeepCopiesIn(copiesFolder);
  words::DictionaryText::StartEarly(DictionaryFile());
}

void StartUp::InitialState() {
  MainWindow& w = w_;
  SettingsMenus& m = w.settingsMenus;
  playback::Repeat& r = w.repeat;
  platform::rt::ResumeNext rn;
  // The dictionary is opened once, here, and read on a worker while the
  // start goes on; look-ups search its text in memory. It goes straight to
  // DictText, not through a hidden rich-text buffer, whose megabytes would
  // carry a character format each that nobody shows.
  // When the program began reading it before the window was built, that
  // work is taken over here.
  rn([&] { w.DictText.openFile(DictionaryFile()); });
  rn([&] { w.LastFieldPos1 = 1; });
  rn([&] { w.AllWordIndex = 0; });
  rn([&] { w.WordFieldStart = 1; });
  rn([&] { w.WordFieldEnd = 1; });
  rn([&] { w.WordFieldPos = 0; });
  rn([&] { w.SenSetWord = false; });
  rn([&] { w.AllSetWord = false; });
  rn([&] { w.CtrlDown = false; });
  rn([&] { w.BackSpecified = false; });
  rn([&] { w.dictation.BackCaption(); });

  // Option groups that the settings restore start without marks (the
  // word-sentence link's own groups keep theirs).
  rn([&] { Clear(m.SenReadSet, 1); });
  struct Groups {
    ControlArray<Menu>* counts;
    ControlArray<Menu>* pauses;
  };
  for (const Groups& g : {Groups{&m.SenModeReadSet, &r.SenReadTimeSet}, Groups{&m.WriteModeReadSet, &r.WriteReadTimeSet},
                          Groups{&m.AllModeReadSet, &r.AllReadTimeSet}, Groups{&m.ClickModeReadSet, &r.ClickReadTimeSet},
                          Groups{&m.PenModeReadSet, &r.PenReadTimeSet}, Groups{&m.OrderModeReadSet, &r.OrderReadTimeSet},
                          Groups{&m.BackModeReadSet, &r.BackReadTimeSet}, Groups{&m.MiniModeReadSet, &r.MiniReadTimeSet}}) {
    rn([&] { Clear(*g.counts, 7); });
    // Items 9..13 (the sentence-length pauses) carry no mark by design.
    rn([&] { Clear(*g.pauses, 8); });
  }
  rn([&] { m.WordMode1.setChecked(false); });
  rn([&] { m.WordMode2.setChecked(false); });
  for (Menu* item : {&m.CurrentWordChinese, &m.CurrentWordFrist, &m.CurrentWordEnglish, &m.CurrentWordRead,
                     &m.CurrentWordPron})
    rn([&] { item->setChecked(false); });

  // Every start is at normal speed.
  playback::Speed& s = w.speed;
  for (ControlArray<Menu>* g : {&s.AllSpeedSet, &s.PlaySpeedSet, &s.RecordSpeedSet, &s.BackSpeedSet, &s.OrderSpeedSet,
                                &s.MiniSpeedSet, &s.ClickSpeedSet, &s.PenSpeedSet, &s.WriteSpeedSet,
                                &s.CurrentWordSpeedSet, &s.YlSpeedSet, &s.SenSpeedSet, &s.VideoSpeedSet}) {
    rn([&] { Check(*g, 0, true); });
    rn([&] { Check(*g, 1, false); });
  }

  // The normal size; a saved maximised layout comes after the window shows.
  rn([&] { w.Form1.setWidth(kNormalWidth * w.DpiRatio); });
  rn([&] { w.Form1.setHeight(kNormalHeight * w.DpiRatio); });

  // Display switches in force where their fields cannot be read, and the
  // font levels, which are never saved.
  rn([&] { w.WriteEnglishCheck = 0; });
  rn([&] { w.WriteChineseCheck = 1; });
  rn([&] { w.AllChineseCheck = 1; });
  rn([&] { w.SenChineseCheck = 1; });
  rn([&] { w.VideoFontLevel = 0; });
  rn([&] { w.MiniFontLevel = 0; });
  rn([&] { w.AllFontLevel = 0; });
  rn([&] { w.SenFontLevel = 0; });
  // The settings that get no value here hold nothing until their field is
  // read, so that a start without a settings file (or with a short one)
  // finds them unset: no notebook chosen, the Chinese of the five drill
  // screens masked, both subtitles off, sentence study moving on by hand,
  // the mini window looping in its lesson and showing its Chinese, automatic
  // hints off, no sentence numbers, and this the first start.
  for (Setting* setting : {&w.NoteBookIndex, &w.ClickChineseCheck, &w.WordChineseCheck, &w.GetChineseCheck,
                           &w.OrderChineseCheck, &w.BackChineseCheck, &w.VideoEnglishCheck, &w.VideoChineseCheck,
                           &w.PlayMode, &w.MiniNextLesson, &w.MiniShowChinese, &w.AutoCueMode, &w.ShowSenIndex})
    rn([&] { *setting = Setting(); });
  rn([&] { w.StartCount = 0; });

  // The masking view's content and the note box wear the masking frame's
  // background, whatever it is.
  rn([&] { w.drills.MainPicture.setBackColor(w.drills.TextPicture.BackColor()); });
  rn([&] { w.reading.SenNoteText.setBackColor(w.drills.TextPicture.BackColor()); });
}

}  // namespace app
