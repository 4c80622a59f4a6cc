// SPDX-License-Identifier: MIT
// The rating under the inputs: one line of navy text centred on the
// picture, which the user can select (a drag, or a double click for all of
// it) and copy from its context menu. A click moves no focus. Its window
// text is the rating shown.
#pragma once

#include <windows.h>

namespace zmr::win32 {

// Placed and given its font by PlaceCustomControl (custom_control.h).
HWND CreateRatingLabel(HWND parent, int id);

}  // namespace zmr::win32
