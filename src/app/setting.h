#pragma once
// A setting variable of the main window, as the settings file keeps it.
// Until it is given a value it holds nothing; start-up gives it the number
// its field reads as or, for the fields kept as text, the text itself; the
// menus give it numbers. In a test against a number, nothing is 0 and a text
// is its number when it is one and 0 otherwise (so a text that no test can
// compare takes the branch a 0 takes). The settings file gets back what the
// setting holds: empty text for nothing, the number's own text, or the text
// as it was read, so a value the learner never touched returns unchanged.
#include <compare>

#include "platform/str.h"
#include "platform/ui/types.h"

namespace app {

class Setting {
 public:
  constexpr Setting() = default;
  Setting(double number) : set_(true), number_(number) {}
  Setting(int number) : Setting(static_cast<double>(number)) {}
  static Setting Text(platform::Str text);
  // Holds nothing, but acts as `actsAs` until it is given a value: for the
  // settings the program works with before any file gave them one.
  static Setting Unset(double actsAs);

  double Number() const { return number_; }
  // The nearest whole number (halves to even) within the range of an int.
  int Whole() const;
  // A colour setting as a colour (red + 256 green + 65536 blue); a number
  // that is no colour gives black.
  platform::ui::Color AsColor() const;
  // The text the settings file gets.
  platform::Str SavedText() const;

  friend bool operator==(const Setting& a, double b) { return a.number_ == b; }
  friend std::partial_ordering operator<=>(const Setting& a, double b) { return a.number_ <=> b; }

 private:
  bool set_ = false;
  bool text_ = false;
  double number_ = 0;
  platform::Str saved_;
};

}  // namespace app
