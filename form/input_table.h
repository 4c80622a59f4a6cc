// SPDX-License-Identifier: MIT
// The window's nine inputs, each described once with every fact a view
// needs to build it and the form needs to run it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/geometry.h"
#include "model/ship_inputs.h"

namespace zmr {

// The nine inputs, top to bottom as the window shows them: the order of
// ShipInputs and of the table below.
enum class Input : std::size_t {
  ShipClass,
  Hull,
  Speed,
  Manoeuvrability,
  CloseHauled,
  Hold,
  Crew1,
  Crew2,
  Calibre,
};
inline constexpr std::size_t kInputCount = kShipInputCount;

enum class InputKind {
  // A one-line text field. A text set by the program raises its change
  // event, exactly as typing does.
  Field,
  // An editable drop-down box. A text set by the program raises no change
  // event; the user's choices and edits do.
  Box,
};

// What a character typed into an input becomes: the character the control
// receives, or nothing when the keystroke is dropped. `currentText` is the
// input's whole UTF-8 text before the keystroke; `decimalMark` the
// character the user's decimal separator is typed as.
using KeystrokeFilter = std::optional<char32_t> (*)(char32_t typed, std::string_view currentText,
                                                    char32_t decimalMark);

struct InputRow {
  Input input;
  const char* designerName;  // "Edit1": the control's name in the design, its object name
  InputKind kind;
  int maxLength;  // characters a field takes, typed or pasted; 0: no limit
  KeystrokeFilter filter;
  int tabPlace;                // 0 first; Tab goes up one, and from the last back to 0
  const char* accessibleName;  // UTF-8: the label painted beside it
  Rect rect;
  std::string_view initialText;         // what it shows at start and after Clear
  std::vector<std::string_view> items;  // a box's list, in order
  std::string RatingTexts::*text;       // where the form keeps its text
};

// Indexed by Input.
const std::array<InputRow, kInputCount>& InputTable();
const InputRow& RowOf(Input input);

}  // namespace zmr
