#include "app/settings_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/main_window.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/strings.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "playback/find.h"

namespace app {
namespace {

namespace rt = platform::rt;

// Whole-number settings held in an int, by field; null for the others.
// The sentence is the program's own place, always whole; so is the screen
// (field 3), written below.
int* IntSetting(MainWindow& w, int n) {
  switch (n) {
    case 2: return &w.SavedSenIndex;
    case 34: return &w.PlayEngine;
    case 47: return &w.StartCount;
    default: return nullptr;
  }
}

// Setting variables, by field; null for the others.
Setting* SettingOf(MainWindow& w, int n) {
  switch (n) {
    case 7: return &w.AllChineseCheck;
    case 8: return &w.PointMode;
    case 9: return &w.SetFraction;
    case 10: return &w.SenReadCount;
    case 11: return &w.Timer3Interval;
    case 12: return &w.WriteReadCount;
    case 13: return &w.Timer4Interval;
    case 14: return &w.AllReadCount;
    case 15: return &w.Timer5Interval;
    case 16: return &w.ClickReadCount;
    case 17: return &w.Timer6Interval;
    case 18: return &w.PenReadCount;
    case 19: return &w.Timer7Interval;
    case 20: return &w.SenChineseCheck;
    case 21: return &w.ClickChineseCheck;
    case 22: return &w.WordChineseCheck;
    case 23: return &w.WriteEnglishCheck;
    case 24: return &w.WriteChineseCheck;
    case 25: return &w.PlayMode;
    case 26: return &w.VideoEnglishCheck;
    case 27: return &w.VideoChineseCheck;
    case 28: return &w.WordColor;
    case 33: return &w.WriteMode;
    case 35: return &w.ShowSenIndex;
    case 36: return &w.OrderReadCount;
    case 37: return &w.Timer9Interval;
    case 38: return &w.BackReadCount;
    case 39: return &w.Timer10Interval;
    case 40: return &w.SenColor;
    case 41: return &w.KeySenOnly;
    case 43: return &w.MiniReadCount;
    case 44: return &w.Timer12Interval;
    case 45: return &w.MiniShowChinese;
    case 46: return &w.settings.Reserved46;
    case 48: return &w.settings.Reserved48;
    case 49: return &w.MiniNextLesson;
    case 50: return &w.RecordMode;
    case 56: return &w.AutoCueMode;
    case 58: return &w.NoteBookIndex;
    case 59: return &w.GetChineseCheck;
    case 60: return &w.OrderChineseCheck;
    case 61: return &w.BackChineseCheck;
    case 62: return &w.CueOrderMode;
    case 63: return &w.words.WordStudyIndex;
    case 64: return &w.CloseWord;
    case 68: return &w.WordReadCount;
    case 70: return &w.RecordReadCount;
    case 71: return &w.RecordInterval;
    default: return nullptr;
  }
}

// Check-mark settings, by field; null for the others.
platform::ui::Menu* FlagSetting(MainWindow& w, int n) {
  SettingsMenus& m = w.settingsMenus;
  switch (n) {
    case 29: return &m.CurrentWordChinese;
    case 30: return &m.CurrentWordPron;
    case 31: return &m.CurrentWordEnglish;
    case 32: return &m.CurrentWordRead;
    case 51: return &m.CueChinese;
    case 52: return &m.CueFrist;
    case 53: return &m.CueRead;
    case 54: return &m.CuePron;
    case 55: return &m.CueWord;
    case 57: return &m.CurrentWordFrist;
    case 65: return &m.WriteReadWord;
    case 66: return &m.BackReadWord;
    case 72: return &m.WordLate;
    case 73: return &m.AutoNextLesson;
    default: return nullptr;
  }
}

// The nearest whole number within `lim` either side (the place and the
// counter are whole numbers; a hand-edited file may hold anything).
std::int64_t Whole(double v, double lim = std::numeric_limits<std::int32_t>::max()) {
  if (!std::isfinite(v)) return 0;
  if (v > lim) return static_cast<std::int64_t>(lim);
  if (v < -lim) return static_cast<std::int64_t>(-lim);
  return std::llround(v);
}

}  // namespace

Str SettingsFilePath() { return platform::sys::AppPath() + u"\\SETTING\\SetFile.dat"; }

SeparatorPositions FindSeparators(StrView text) {
  SeparatorPositions pos{};
  std::int64_t from = 1;
  for (int n = 1; n <= kSettingCount; ++n) {
    const std::int64_t at = from <= rt::Len(text) ? rt::InStr(from, text, u"/") : 0;
    if (at == 0) break;  // the rest are missing too
    pos[static_cast<size_t>(n)] = at;
    from = at + 1;
  }
  return pos;
}

std::optional<Str> CutField(StrView text, const SeparatorPositions& pos, int n) {
  if (n < 1 || n > kSettingCount) return std::nullopt;
  const std::int64_t b = pos[static_cast<size_t>(n)];
  if (b == 0) return std::nullopt;
  const std::int64_t a = n == 1 ? 0 : pos[static_cast<size_t>(n - 1)];
  return rt::Mid(text, a + 1, b - a - 1);
}

namespace {

// Blanks: what an editor may put into the settings text, never the
// program, which writes none; a field's value is read without them.
bool IsBlank(char16_t c) { return c == u'\r' || c == u'\n' || c == u'\t' || c == u' '; }
// Control characters, C1 included: what a settings text never holds and
// random bytes read as code page 936 nearly always do.
bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

Str WithoutBlanks(StrView field) {
  Str out;
  out.reserve(field.size());
  for (const char16_t c : field)
    if (!IsBlank(c)) out.push_back(c);
  return out;
}

double ReadNumber(StrView field) {
  const double v = rt::Val(WithoutBlanks(field));
  return std::isfinite(v) ? v : 0;
}

std::optional<double> ReadStrictNumber(StrView field) {
  // The leading number, as for any number field, but only when there is one.
  const Str t = WithoutBlanks(field);
  size_t i = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  if (i < t.size() && t[i] == u'.') ++i;
  if (i >= t.size() || t[i] < u'0' || t[i] > u'9') return std::nullopt;
  return ReadNumber(t);
}

std::optional<bool> ReadFlag(StrView field) {
  const Str t = rt::LCase(WithoutBlanks(field));
  if (t == u"true") return true;
  if (t == u"false") return false;
  if (t.empty() || !rt::IsNumeric(t)) return std::nullopt;
  try {
    return rt::CDbl(t) != 0;
  } catch (const platform::RuntimeError&) {
    return std::nullopt;  // a number too large for a Double ("1e999") is no flag either
  }
}

bool SettingsTextWhole(StrView text) {
  int separators = 0;
  bool blank = true;
  // What follows the last field is read by nothing, and judged by nothing.
  for (size_t i = 0; i < text.size() && separators < kSettingCount; ++i) {
    const char16_t c = text[i];
    if (IsBlank(c)) continue;
    if (IsControl(c)) return false;
    blank = false;
    if (c == u'/') ++separators;
  }
  return blank || separators > 0;
}

bool FieldReadable(StrView field) {
  for (const char16_t c : field)
    if (!IsBlank(c) && (c < 0x20 || c > 0x7E)) return false;
  return true;
}

Str PositionText(double top) { return rt::CStr(static_cast<float>(top)); }

Settings::Settings(MainWindow& w)
    : SetRichTextBox(playback::find::One<platform::ui::RichTextBox>(w.Form1, u"SetRichTextBox")), w_(w) {
  SetRichTextBox.setVisible(false);
}

void Settings::Load() {
  // 73 short fields make a few hundred bytes: a file of megabytes is no
  // settings file, and taking it apart field by field would hold the start.
  constexpr std::int64_t kLargestSettingsFile = 1 << 20;
  // No file, or one that cannot be read: every field is absent. One that is
  // there but unread is kept as it is: the settings written at exit do not
  // go over it. The learner, who finds the defaults, hears why now, and not
  // again at the exit.
  const Str path = SettingsFilePath();
  const lesson::DataRead read = w_.files.Read(path, kLargestSettingsFile);
  if (read.status == lesson::ReadStatus::Unreadable || read.status == lesson::ReadStatus::TooLarge)
    w_.files.TellHeld(path, u"设置文件无法读取（" + lesson::SystemReason(read.systemError) +
                                u"），本次使用默认设置；为保护其中原有的设置，退出时不会写入该文件：" +
                                platform::sys::ShownPath(path));
  // One that holds no settings text gives nothing: every setting keeps its
  // default, none is taken from bytes that only look like a field. It is
  // kept beside itself before the first save.
  const bool foreign = read.read() && !SettingsTextWhole(read.text);
  if (foreign) {
    w_.files.MarkDamaged(path, kLargestSettingsFile);
    w_.files.TellDamaged(path, u"设置文件已损坏，其中的内容无法识别，本次使用默认设置：" + platform::sys::ShownPath(path) +
                                   lesson::DataFiles::KeptBeforeSaving(path));
  }
  SetRichTextBox.setText(foreign ? Str() : read.text);
  SetFilePos = FindSeparators(SetRichTextBox.Text());
  // Each field is read alone: a hand edit in Chinese or a flipped byte in
  // one costs that one setting, not the learner's place and every other.
  unreadable_.reset();
  for (int n = 1; n <= kSettingCount; ++n)
    if (const std::optional<Str> f = Field(n); f && !FieldReadable(*f)) unreadable_.set(static_cast<size_t>(n));
  // One cut short gives the settings before the cut; the others keep their
  // defaults, and the file is kept beside itself before the first save.
  if (read.cutShort && !foreign) {
    const auto fields = std::min<std::ptrdiff_t>(std::count(read.text.begin(), read.text.end(), u'/'), kSettingCount);
    w_.files.TellOnce(path, u"设置文件已损坏，只读出了其中的" + rt::CStr(static_cast<std::int64_t>(fields)) +
                                u"项设置，其余使用默认设置：" + platform::sys::ShownPath(path) +
                                lesson::DataFiles::KeptBeforeSaving(path));
  } else if (unreadable_.any()) {
    // What the save writes in place of those fields is not what they held:
    // the file is kept beside itself first.
    w_.files.MarkDamaged(path, kLargestSettingsFile);
    w_.files.TellDamaged(path, u"设置文件已损坏，其中" + rt::CStr(static_cast<std::int64_t>(unreadable_.count())) +
                                   u"项设置无法识别，其余设置照常读出：" + platform::sys::ShownPath(path) +
                                   lesson::DataFiles::KeptBeforeSaving(path));
  }
}

std::optional<Str> Settings::Field(int n) const {
  // A line break where an editor wrapped the text, or a space it put
  // around a value, costs no setting: the field reads as it would without.
  std::optional<Str> f = CutField(SetRichTextBox.Text(), SetFilePos, n);
  if (f) *f = WithoutBlanks(*f);
  return f;
}

std::optional<Str> Settings::TextField(int n) const {
  if (n >= 1 && n <= kSettingCount && unreadable_.test(static_cast<size_t>(n))) return std::nullopt;
  return Field(n);
}

bool Settings::TakeNumber(int n, int& setting) {
  const std::optional<Str> f = Field(n);
  if (!f) return false;
  setting = static_cast<int>(Whole(ReadNumber(*f)));
  Hold(n);
  return true;
}

bool Settings::TakeStrictNumber(int n, int& setting) {
  const std::optional<Str> f = Field(n);
  if (!f) return false;
  const std::optional<double> v = ReadStrictNumber(*f);
  if (!v) {
    // Text that is no number (a hand-edited file) counts as never saved.
    setting = 0;
    held_.reset(static_cast<size_t>(n));
    return false;
  }
  setting = static_cast<int>(Whole(*v));
  Hold(n);
  return true;
}

bool Settings::TakeNumber(int n, std::int64_t& setting) {
  const std::optional<Str> f = Field(n);
  if (!f) return false;
  setting = Whole(ReadNumber(*f), 9007199254740992.0);  // 2^53: every whole Double below it
  Hold(n);
  return true;
}

bool Settings::TakeNumber(int n, Setting& setting) {
  const std::optional<Str> f = Field(n);
  if (!f) return false;
  setting = Setting(ReadNumber(*f));
  return true;
}

bool Settings::TakeText(int n, Setting& setting) {
  const std::optional<Str> f = TextField(n);
  if (!f) return false;
  setting = Setting::Text(*f);
  return true;
}

Str Settings::IntText(int n, std::int64_t v) const {
  // A setting that holds nothing is written as empty text.
  if (!Held(n) && v == 0) return u"";
  return rt::CStr(v);
}

Str Settings::FieldText(int n) const {
  MainWindow& w = w_;
  if (platform::ui::Menu* m = FlagSetting(w, n)) return rt::CStr(m->Checked());
  if (Setting* v = SettingOf(w, n)) return v->SavedText();
  if (int* v = IntSetting(w, n)) return IntText(n, *v);
  switch (n) {
    case 1: return IntText(n, w.LessonNodeIndex);
    // The mini window is no screen to start on: the program ending while it
    // shows (a close by the window system, the session's end) keeps the
    // screen it was entered from, where its own way back leads.
    case 3: return IntText(n, w.ModeIndex == screen::kMini ? w.reading.MiniSavedMode : w.ModeIndex);
    case 4: return PositionText(w.drills.MainPicture.Top());
    case 5: return PositionText(w.drills.MoveImage.Top());
    case 6: return w.WindowMaxState;
    case 42: return rt::CStr(w.WriteTestMode);  // the start always settles the mode
    case 67: return rt::CStr(w.WordAutoMode);
    case 69: return rt::CStr(static_cast<std::int64_t>(w.repeat.RecordWordRepeatTimer().Interval()));
    default: return u"";
  }
}

Str Settings::Text() const {
  Str text;
  for (int n = 1; n <= kSettingCount; ++n) text += FieldText(n) + u"/";
  return text;
}

bool Settings::SetDat() {
  // The masking view's scroll place is saved: its rows are laid out first.
  w_.startup.LayOutHeldViews();
  try {
    // A fresh program folder may have no settings folder yet.
    platform::sys::MakeDirs(platform::sys::AppPath() + u"\\SETTING");
  } catch (const platform::RuntimeError& e) {
    w_.files.TellNotWritten(SettingsFilePath(), e.systemError());
    return false;
  }
  // The write goes to a temporary file beside the old one, renamed over it;
  // a failure, or a file that could not be read at start, leaves the old
  // one as it is and is said once.
  return w_.files.Write(SetRichTextBox, Text(), SettingsFilePath());
}

}  // namespace app
