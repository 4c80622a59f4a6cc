// SPDX-License-Identifier: MIT
// The fonts of the window's controls, sized in the window's pixels: they
// grow with the whole window on a high-density desktop (whole_window_scale.h),
// never on their own.
#pragma once

#include <QFont>

namespace zmr {

// A sans-serif font whose characters are `pixelHeight` pixels high, with
// the metrics of the classic narrow sans the layout was made for: Liberation
// Sans, then Arial, then DejaVu Sans where neither is installed.
QFont WindowFont(int pixelHeight, bool bold);

}  // namespace zmr
