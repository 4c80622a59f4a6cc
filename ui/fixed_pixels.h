// SPDX-License-Identifier: MIT
// The window is laid out in pixels and must draw the same pixels at any
// screen density: its fonts are sized in pixels (window_font.h), and Qt must
// scale neither the window nor its style's metrics, such as the drop-down
// arrow, which the "Windows" style widens by the font DPI (Xft.dpi: 192
// doubles it and hides the chosen calibre).
#pragma once

namespace zmr {

// Call before the QApplication is created.
void KeepPixelsAsPixels();

}  // namespace zmr
