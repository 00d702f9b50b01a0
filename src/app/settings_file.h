#pragma once
// The settings file "\SETTING\SetFile.dat": 73 values, each followed by "/",
// in a fixed order, with no names. Start-up reads it once into the hidden
// buffer SetRichTextBox and finds the 73 separators; each start-up step then
// cuts its own field. SetDat writes every setting back at exit and at the
// other moments the program saves them.
//
// A setting that never received a value in this run (its field was missing
// and the learner never changed it) holds nothing: it reads as 0 and is
// written as empty text, so two "/" stand side by side.
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "app/setting.h"
#include "platform/str.h"
#include "platform/ui/textbox.h"

namespace app {

class MainWindow;
using platform::Str;
using platform::StrView;

inline constexpr int kSettingCount = 73;

// The separator positions of a settings text: element N (1..73) is the
// 1-based position of the N-th "/", 0 when it is missing; once one is
// missing, every later one counts as missing too.
using SeparatorPositions = std::array<std::int64_t, kSettingCount + 1>;
SeparatorPositions FindSeparators(StrView text);
// Field N of the text, or nothing when its closing separator is missing.
std::optional<Str> CutField(StrView text, const SeparatorPositions& pos, int n);

// A field's text without its blanks (spaces, tabs, line breaks): the
// program writes none into the settings text, and a line break an editor
// put where it wrapped the text, or a space around a value, costs no
// setting. Every reader below, and every field the start takes, reads the
// value so.
Str WithoutBlanks(StrView field);
// How a field's text reads. A number: the leading decimal number, 0 for text
// without one (the field is still taken). A strict number: the same, but text
// that is not a number at all, empty text included, gives nothing, so the
// setting stays as it was (a hand-edited "abc" must not act as a value).
// A flag: "True"/"False" in any case, or a number (0 false); anything else
// gives nothing.
double ReadNumber(StrView field);
std::optional<double> ReadStrictNumber(StrView field);
std::optional<bool> ReadFlag(StrView field);
// Whether a text is a settings text at all: nothing but blanks, or fields
// with at least one "/" and no control character (line breaks and tabs
// aside); what follows the last field is not looked at, as the reader takes
// nothing of it. Random bytes, or a file of another kind, are none: their
// fields are no settings, and the exit's save would replace what the file
// held.
bool SettingsTextWhole(StrView text);
// Whether a field holds only what the program writes there: printable
// ASCII (numbers, "True", "False", a hand edit's words) and blanks. One
// that holds more (a hand edit in Chinese, a full-width digit, a flipped
// byte) is still read as its column says, alone; only its own setting
// suffers.
bool FieldReadable(StrView field);
// A position's text as the settings file writes it: a control's top is a
// Single, so it is written with a Single's digits ("800.3", not the Double
// that holds it).
Str PositionText(double top);

class Settings {
 public:
  explicit Settings(MainWindow& w);
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  platform::ui::RichTextBox& SetRichTextBox;  // hidden buffer of the settings text

  // Loads the file into the buffer (a missing or unreadable file leaves it
  // empty) and finds the separators. A file that is there and cannot be
  // read is told: the defaults show, and the exit will not write over it.
  // One with fields that are not readable is told once, with how many, and
  // is kept beside itself before the first save.
  void Load();
  // Field N of the loaded text without its blanks, or nothing when it is
  // absent.
  std::optional<Str> Field(int n) const;
  // Field N for a setting that keeps the field's text: nothing, too, when
  // the field is not readable (FieldReadable). Such text would be written
  // back as it is, and the file found damaged at every start.
  std::optional<Str> TextField(int n) const;
  // Applies field N to a whole-number setting, the way the field's column
  // reads it; true when the field was there and the setting took it.
  bool TakeNumber(int n, int& setting);
  // Text that is no number leaves the setting unset (0).
  bool TakeStrictNumber(int n, int& setting);
  bool TakeNumber(int n, std::int64_t& setting);
  // A setting variable takes the number read as it is, or the field's text.
  bool TakeNumber(int n, Setting& setting);
  bool TakeText(int n, Setting& setting);
  // Marks field N as holding a value for this run.
  void Hold(int n) { held_.set(static_cast<size_t>(n)); }
  bool Held(int n) const { return held_.test(static_cast<size_t>(n)); }

  // The text of the 73 settings as they stand.
  Str Text() const;
  // SetDat: writes the settings file whole (through a temporary file, so a
  // crash leaves the old one). When it cannot be written the old file stays,
  // the learner is told once (a file that could not be read was told at the
  // start), and the result is false.
  bool SetDat();

  SeparatorPositions SetFilePos{};
  Setting Reserved46, Reserved48;  // read at start-up, written back unchanged

 private:
  Str FieldText(int n) const;
  Str IntText(int n, std::int64_t v) const;

  MainWindow& w_;
  std::bitset<kSettingCount + 1> held_;
  std::bitset<kSettingCount + 1> unreadable_;  // fields that are not FieldReadable
};

// "\SETTING\SetFile.dat" under the program folder.
Str SettingsFilePath();

}  // namespace app
