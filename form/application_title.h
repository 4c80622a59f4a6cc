// SPDX-License-Identifier: MIT
// The program's names as the user sees them.
#pragma once

namespace zmr {

// The taskbar entry's text and the title of the message and error windows.
inline constexpr char kApplicationTitle[] = "ZMR calculate";
// The main window's title bar.
inline constexpr char kWindowCaption[] = "ЗМР калькулятор v1.1.1 m3hd";

}  // namespace zmr
