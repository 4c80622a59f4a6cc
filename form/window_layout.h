// SPDX-License-Identifier: MIT
// The window as it is drawn, for every view alike: its place, size and
// caption, the controls that are not inputs (the inputs are in
// input_table.h), the fonts and the colours. Every number is a pixel of the
// window as designed; a view on a denser screen multiplies them all by its
// one whole factor, so nothing moves against the picture.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "form/geometry.h"

namespace zmr {

// --- the window ---------------------------------------------------------------

inline constexpr Point kWindowPlace{394, 212};  // the outer top-left corner, on the screen
inline constexpr Size kClientSize{196, 317};    // exactly the background picture
// A drop-down list shows up to this many rows, each this high.
inline constexpr int kListRows = 8;
inline constexpr int kListItemHeight = 16;

// --- fonts --------------------------------------------------------------------

// Sans-serif with the classic narrow metrics the layout was made for, in
// order of preference: a view takes the first family its platform has.
// Liberation Sans has exactly Arial's widths.
inline constexpr std::array<std::string_view, 2> kFontFamilies{"Arial", "Liberation Sans"};

struct FontSpec {
  int pixelHeight;  // of the characters (the em), not of the line
  bool bold;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

inline constexpr FontSpec kInputFont{13, true};    // the nine inputs and their lists
inline constexpr FontSpec kWindowFont{11, false};  // the window's own, which no control shows

// --- colours ------------------------------------------------------------------

struct Colour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kWhite{255, 255, 255};  // the input with the focus
inline constexpr Colour kNavy{0, 0, 128};       // the rating's text

// The desktop's own colours, which a view reads from its platform, and
// again when the desktop's scheme changes.
enum class DesktopColour {
  GreyText,         // greyed-out text
  WindowText,       // text in windows
  ButtonShadow,     // the shaded edge of a raised control
  ButtonHighlight,  // the lit edge of a raised control
};

// The classic scheme's greyed-out text, for a view whose platform gives no
// desktop colour of its own: Qt's built-in palette, and a browser, whose
// GrayText is 109 in one engine, 128 in another and transparent in a third.
inline constexpr Colour kClassicGreyText{128, 128, 128};

// What each desktop colour paints.
inline constexpr DesktopColour kUnfocusedInput = DesktopColour::GreyText;  // an input's background
inline constexpr DesktopColour kInputText = DesktopColour::WindowText;
// A field's frame: one line, the colour of text.
inline constexpr DesktopColour kFieldFrame = DesktopColour::WindowText;
// A box's soft frame: two lines, shaded outside and lit inside.
inline constexpr DesktopColour kBoxFrameOuter = DesktopColour::ButtonShadow;
inline constexpr DesktopColour kBoxFrameInner = DesktopColour::ButtonHighlight;

// --- what a field and a box are made of ----------------------------------------

// In the window's pixels, each grown by the whole factor with the rest.
// A field: one line of kFieldFrame round it, then the text margin.
inline constexpr int kFieldFrameWidth = 1;
// A box: two lines round it, kBoxFrameOuter outside and kBoxFrameInner
// inside; within them the text part on the left and the drop-down button,
// this wide, on the right, with the text margin either side of the text.
inline constexpr int kBoxFrameWidth = 2;
inline constexpr int kBoxButtonWidth = 16;
// Between a frame (or the button) and the text, left and right.
inline constexpr int kTextMargin = 2;
// The button's down arrow: a triangle this wide and high (each row one
// pixel narrower at both ends), this far right of the button's left edge;
// one pixel lower and righter while the list is open.
inline constexpr int kArrowWidth = 9;
inline constexpr int kArrowHeight = 5;
inline constexpr int kArrowLeft = 3;
// A box's button fills the box's height within its frame.
constexpr int BoxButtonHeight(int boxHeight) { return boxHeight - 2 * kBoxFrameWidth; }
// The arrow's top row, down from the top of a button `buttonHeight` high: a
// little above the middle, as the classic look places it (centred as if it
// were 8 rows high), rounded up.
constexpr int ArrowTop(int buttonHeight) { return (buttonHeight - 8) / 2; }

// --- the controls that are not inputs -----------------------------------------

// In painting order, bottom first: the picture, then the buttons and labels.
enum class FixedControl : std::size_t {
  Picture,
  ClearButton,
  ExitButton,
  Slash,
  Rating,
};
inline constexpr std::size_t kFixedControlCount = 5;

// What a screen reader calls a control.
enum class AccessibleRole {
  None,        // not announced: the picture, the slash
  PushButton,  // "Очистить", "Выход"
  StaticText,  // the rating: its name, with the rating as its value
};

struct FixedControlRow {
  FixedControl control;
  const char* designerName;  // its object name
  // Where it lies. The slash is exactly as large as its text: its width and
  // height are those of "/" in its font.
  Rect rect;
  std::string_view text;       // UTF-8: the caption a view draws; the rating's comes later
  FontSpec font;               // of its text
  const char* accessibleName;  // UTF-8; empty where the role is None
  AccessibleRole role;
};

// Indexed by FixedControl.
const std::array<FixedControlRow, kFixedControlCount>& FixedControlTable();
const FixedControlRow& RowOf(FixedControl control);

}  // namespace zmr
