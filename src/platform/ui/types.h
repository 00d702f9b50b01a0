#pragma once
// Basic value types of the control model: colours, fonts, geometry, the
// property identifiers that hosts mirror, and the key and mouse codes the
// program's handlers receive.
#include <cstdint>

#include "platform/str.h"

namespace platform::ui {

// A colour as the program stores it: red + green*256 + blue*65536, the value
// the settings file holds.
// Colours are returned exactly as stored, because the program uses them as
// state (RGB 0,0,0 and RGB 10,10,10 look alike but mean different things).
using Color = std::uint32_t;
constexpr Color RGB(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) { return c & 0xFF; }
constexpr int GreenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Color c) { return (c >> 16) & 0xFF; }
// System colours carry the high bit; hosts map them to the theme's colours.
constexpr Color kSysButtonFace = 0x8000000F;
constexpr Color kSysWindow = 0x80000005;
constexpr Color kSysWindowText = 0x80000008;
constexpr Color kSysButtonText = 0x80000012;
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kWhite = RGB(255, 255, 255);

struct Font {
  Str name = u"宋体";
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const Font&) const = default;
};

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  double left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct TextSize {
  double width = 0, height = 0;  // twips
};

// No window shows more pixels than this across or down: the window
// system's coordinates are 16-bit. A text is measured no wider and no
// taller than that, so that a line of millions of letters costs a host no
// more than what a window can show of it.
inline constexpr int kMostPixels = 32767;

enum class Alignment { Left = 0, Right = 1, Center = 2 };
enum class BackStyle { Transparent = 0, Opaque = 1 };
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// Mouse buttons and shift states as the mouse events pass them: bit masks.
constexpr int kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;
constexpr int kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;

// Virtual-key codes the program's key handlers compare against.
namespace key {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
              Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38,
              Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112, F2 = 113, F3 = 114,
              F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120, F10 = 121, F11 = 122,
              F12 = 123;
}  // namespace key

// Every property a host may need to mirror. Hosts receive (control, Prop)
// after each change and read the new value back from the model.
enum class Prop : std::uint16_t {
  Geometry,  // Left, Top, Width, Height
  Visible,
  Enabled,
  Caption,  // Caption or Text
  ForeColor,
  BackColor,
  BackStyle,
  Font,
  Alignment,
  WordWrap,
  ToolTipText,
  ZOrder,
  MousePointer,
  Selection,  // SelStart / SelLength / caret
  Picture,
  Value,      // Value, Min, Max, ListIndex, Checked
  Items,      // list items, tree nodes
  Style,      // border, shape kind, fill, line ends, window flags, locked, multi-line
  Format,     // rich-text character runs
  WindowState,
  Parent,
};

}  // namespace platform::ui
