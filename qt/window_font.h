// SPDX-License-Identifier: MIT
// The fonts of the window's controls, sized in the window's pixels: they
// grow with the whole window on a high-density desktop (whole_window_scale.h),
// never on their own.
#pragma once

#include <QFont>

#include "form/window_layout.h"

namespace zmr::qt {

// The form's font: the first of its families installed, with the metrics of
// the classic narrow sans the layout was made for (DejaVu Sans where none
// is), its characters `wanted.pixelHeight` pixels high.
QFont WindowFont(const FontSpec& wanted);

}  // namespace zmr::qt
