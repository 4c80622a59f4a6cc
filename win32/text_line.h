// SPDX-License-Identifier: MIT
// Where the one line of text of a field or a box's text part lies, as the
// Qt window lays out its line edits: the text kTextMargin in from the frame
// on either side (form/window_layout.h), the line centred in the frame's inside less a pixel above
// and below, rounded down (a 22-pixel field with a one-pixel frame and a 15-pixel line puts the
// text 4 pixels down). Windows' edit control draws a one-line text at its own top, so the edit is
// made exactly this line. At a whole factor every one of these pixels is that many.
#pragma once

#include <windows.h>

namespace zmr::win32 {

// The font's line: its cell height in pixels.
int LineHeight(HFONT font);

// The line's top in a control `height` pixels high inside a frame `frame`
// pixels wide, from the control's top; all three at the whole `factor`.
int LineTop(int height, int frame, int lineHeight, int factor);

}  // namespace zmr::win32
