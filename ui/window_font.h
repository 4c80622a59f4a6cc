// SPDX-License-Identifier: MIT
// The fonts of the window's controls, sized in pixels, never scaled.
#pragma once

#include <QFont>

namespace zmr {

// A sans-serif font whose characters are `pixelHeight` pixels high, with
// the metrics of the classic narrow sans the layout was made for: Liberation
// Sans, then Arial, then DejaVu Sans where neither is installed.
QFont WindowFont(int pixelHeight, bool bold);

}  // namespace zmr
