#pragma once
// The text form of one application's settings file (see settings_store.h).
//
//   [StartUp]
//   Rate=11025
//   WaveFileName=C:\\Radio.wav
//
//   [Other]
//   Note=first line\nsecond line
//
// UTF-8. One "[section]" line, then one "key=value" line per setting; a blank
// line between sections. Lines are read with surrounding spaces and tabs
// trimmed, so hand-edited "Rate = 11025" works; lines starting with ";" or "#"
// are comments; lines before the first section and lines without "=" are
// not read (the store keeps such a file beside itself before a save
// writes over it, settings_store.h); CRLF line ends and a leading UTF-8
// byte-order mark are accepted.
//
// Escapes (written for every character that would not survive the line form,
// in section names, keys and values alike):
//   \\  backslash        \n  line feed       \r  carriage return   \t  tab
//   \s  a space (written only for leading and trailing spaces, which the
//       trimming would otherwise eat)
//   \=  "=" in a key     \[ \]  brackets in a section name
//   \;  \#  a key that starts with ";" or "#" (or \[ for "[")
// Reading is lenient: a backslash before any other character is kept as it is,
// so a hand-written "C:\Radio.wav" reads back unchanged.
//
// The file is rewritten from this model, so comments and ignored lines do not
// survive a save. Sections and keys are matched ignoring ASCII case; a section
// that appears twice is merged into the first, and of a key that appears twice
// in a section the first wins.
#include <string>
#include <string_view>
#include <vector>

#include "platform/str.h"

namespace platform::sys {

struct IniFile {
  struct Entry {
    Str key;
    Str value;
  };
  struct Section {
    Str name;
    std::vector<Entry> entries;
    // Its "[name]" line was not UTF-8: the name read is not the one written.
    bool nameUnread = false;
  };
  std::vector<Section> sections;

  Section* FindSection(StrView name);
  const Section* FindSection(StrView name) const;
  // The section of that name or, when there is none, the first whose name
  // could not be read: its keys belong to a section that the text names
  // nowhere else, most likely the one asked for.
  Section* SectionFor(StrView name);
  const Section* SectionFor(StrView name) const;
  static Entry* FindEntry(Section& section, StrView key);
  static const Entry* FindEntry(const Section& section, StrView key);
};

// The settings of a text. Each line is read alone: one that is not UTF-8
// (a hand edit saved in another encoding, a flipped byte) is skipped, so
// its key reads as its default and the others as they are; the keys under a
// section line that is not UTF-8 are read into a section marked so
// (nameUnread).
IniFile ParseIni(std::string_view utf8);
// Whether a text is a settings text at all: unless it holds nothing but
// blank lines and comments (in UTF-8), with a "[section]" line, whose name
// may not be UTF-8. Random bytes, or a text of another kind, are none:
// nothing of them is a setting, and a save, which writes the model, would
// drop all they hold.
bool IniTextWhole(std::string_view utf8);
// Whether every line of a settings text is read into its settings: every
// line blank, a comment, a section whose name is UTF-8 or a key line under
// one. One that is whole but not intact gives its other settings, and a
// save, which writes the model, would drop the lines it could not read (a
// line that is not UTF-8, one without "=", a key before the first section).
bool IniTextIntact(std::string_view utf8);
std::string FormatIni(const IniFile& ini);

// Equal when ASCII letters A-Z are folded to a-z; everything else must match.
bool EqualsIgnoringAsciiCase(StrView a, StrView b);

}  // namespace platform::sys
