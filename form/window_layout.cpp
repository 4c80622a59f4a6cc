// SPDX-License-Identifier: MIT
#include "form/window_layout.h"

namespace zmr {

const std::array<FixedControlRow, kFixedControlCount>& FixedControlTable() {
  using enum FixedControl;
  using enum AccessibleRole;
  static const std::array<FixedControlRow, kFixedControlCount> table = {{
      // Two columns and four rows larger than the picture: the design's
      // control, which overhangs the client area unseen.
      {Picture, "Image1", {0, 0, 198, 321}, "", kWindowFont, "", None},
      {ClearButton,
       "SpeedButton1",
       {13, 287, 81, 22},
       "Очистить",
       {13, true},
       "Очистить",
       PushButton},
      {ExitButton, "SpeedButton2", {105, 287, 81, 22}, "Выход", {13, true}, "Выход", PushButton},
      // Between the two crew fields.
      {Slash, "Label2", {149, 196, 0, 0}, "/", {13, false}, "", None},
      {Rating, "Label1", {10, 255, 176, 24}, "", {19, true}, "Рейтинг", StaticText},
  }};
  return table;
}

const FixedControlRow& RowOf(FixedControl control) {
  return FixedControlTable()[static_cast<std::size_t>(control)];
}

}  // namespace zmr
