// SPDX-License-Identifier: MIT
// The window is laid out in the pixels of a 96-dpi screen. On a denser
// desktop Qt scales it as a whole, by a whole factor: every control, font,
// line and the picture grow together, so the window at 2x is the 1x window
// at twice the size, and its message windows and menus grow with it.
//   - The factor follows the desktop (Xft.dpi: 192 gives 2) and the user's
//     own Qt settings (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS,
//     QT_ENABLE_HIGHDPI_SCALING=0 for none); without any, 1.
//   - A desktop factor between two whole ones is rounded to the nearer, a
//     half up: 120 dpi (1.25) gives 1, 144 dpi (1.5) gives 2. The picture
//     scaled by 1.5 would double every other row of its pixels. Factors the
//     user sets through QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS are
//     theirs and taken as they are.
//   - Nothing grows on its own by the desktop's font DPI on top of the
//     factor. The style's metrics, such as the drop-down arrow's 16 pixels,
//     keep their 96-dpi sizes: the "Windows" style sizes them by the font
//     DPI, which would widen the arrow by 1.25 at Xft.dpi: 120 (factor 1),
//     narrow it at 144 (factor 2, the fonts' DPI then reported as 72), and,
//     with scaling off, double it at 192 and hide the chosen calibre. The
//     window's own fonts are in pixels (window_font.h); the desktop's font,
//     in points, is set in the pixels it has at 96 dpi.
#pragma once

namespace zmr::qt {

// Call before the QApplication is created.
void ScaleWholeWindows();

// Call once the QApplication exists: the desktop's font, which the message
// windows and the menus use, in window pixels. In points, 9 of them would
// be 15 pixels at 120 dpi and 9 at 144 instead of 12.
void SizeDesktopFontInWindowPixels();

}  // namespace zmr::qt
