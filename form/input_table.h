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
// ShipInputs, of the table below and of Tab.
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

// The kind of number an input takes, which a phone's keyboard follows.
enum class NumberKind {
  None,     // a box: nothing is typed into it
  Whole,    // digits only
  Decimal,  // digits and one decimal mark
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
  NumberKind number;
  const char* accessibleName;  // UTF-8: the label painted beside it
  Rect rect;
  std::string_view initialText = {};         // what it shows at start and after Clear
  std::vector<std::string_view> items = {};  // a box's list, in order
  std::string RatingTexts::*text;            // where the form keeps its text
};

// Indexed by Input. Tab goes down the table, and from its last row back to
// its first; Shift+Tab up.
//
// Adding an input:
//  1. a name in Input, in its place top to bottom (the tab order), and its
//     text in RatingTexts (model/ship_inputs.h), which the rating reads;
//  2. its row in InputTable(), with every column;
//  3. the form's tests: tests/form/input_table_test.cpp pins each row's
//     numbers, the session tests replay it in every view;
//  4. nothing in the views: each builds its controls from this table.
const std::array<InputRow, kInputCount>& InputTable();
const InputRow& RowOf(Input input);

}  // namespace zmr
