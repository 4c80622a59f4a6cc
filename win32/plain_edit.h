// SPDX-License-Identifier: MIT
// The number fields: one line of text in a plain one-pixel dark frame, the
// text two pixels in from the frame and centred in its height (text_line.h).
// Windows' edit control draws a one-line text at its top and its own border
// in its own places, so the field is a borderless edit inside the rectangle,
// and the window paints the frame and the margin around the edit in the
// field's background colour (PaintPlainEditFrame).
#pragma once

#include <windows.h>

#include "form/input_table.h"

namespace zmr::win32 {

HWND CreatePlainEdit(HWND parent, int id, const Rect& place, HFONT font, int maxLength);

// Paints, on the parent, the frame of the field at `place` and the margin
// between the frame and the edit.
void PaintPlainEditFrame(HDC dc, const Rect& place, COLORREF background);

}  // namespace zmr::win32
