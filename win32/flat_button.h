// SPDX-License-Identifier: MIT
// The flat buttons on the picture: at rest only the caption; a thin raised
// edge while the mouse is over one, a sunken edge and the caption one pixel
// down and right while it is held down. The click comes on release over
// the button (WM_COMMAND, BN_CLICKED, to the parent). A button never takes
// the keyboard focus. Its window text is its caption. At a whole factor
// the edges and the shift are that many pixels.
#pragma once

#include <windows.h>

namespace zmr::win32 {

// Placed and given its font by PlaceCustomControl (custom_control.h).
HWND CreateFlatButton(HWND parent, int id, const wchar_t* caption);

}  // namespace zmr::win32
