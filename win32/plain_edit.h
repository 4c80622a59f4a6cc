// SPDX-License-Identifier: MIT
// The number fields: one line of text in a plain one-pixel dark frame, the
// text two pixels in from the frame and centred in its height (text_line.h).
// Windows' edit control draws a one-line text at its top and its own border
// in its own places, so the field is a borderless edit inside the rectangle,
// and the window paints the frame and the margin around the edit in the
// field's background colour (PaintPlainEditFrame). Places are in the
// window's pixels at its whole factor, the frame as wide as the factor.
#pragma once

#include <windows.h>

namespace zmr::win32 {

HWND CreatePlainEdit(HWND parent, int id, int maxLength);

// Puts the field's edit inside the field at `place`, in `font`, at the
// window's whole factor.
void PlacePlainEdit(HWND field, const RECT& place, HFONT font);

// Paints, on the parent, the frame of the field at `place` and the margin
// between the frame and the edit.
void PaintPlainEditFrame(HDC dc, const RECT& place, COLORREF background, COLORREF frame,
                         int factor);

}  // namespace zmr::win32
