// SPDX-License-Identifier: MIT
// The mouse wheel over an input. It never moves the focus; over a box that
// has the focus it steps the box's item, one per notch, and over anything
// else it does nothing (a wheel turned to scroll past a box must not change
// the ship's class).
#pragma once

#include "form/input_table.h"

namespace zmr {

// Whether a wheel turn over an input of `kind` changes it.
constexpr bool WheelTurnsInput(InputKind kind, bool hasFocus) {
  return kind == InputKind::Box && hasFocus;
}

}  // namespace zmr
