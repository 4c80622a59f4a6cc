// SPDX-License-Identifier: MIT
// The drop-down boxes: Windows' editable combo box, drawn flat. A soft
// one-pixel frame (dark outside, light inside) in place of the sunken
// edge, the background colour the parent gives for the box
// (WM_CTLCOLOREDIT), a flat button at the right end. The list shows up to
// `listRows` rows of `itemHeight` pixels, drawn here (DrawListItem): a
// plain list's rows follow the font alone, and only an owner-drawn list's
// rows take a height of their own. The wheel turns only
// the box that has the focus. At a whole factor every pixel of the frame,
// the button and its arrow is that many.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace zmr::win32 {

HWND CreateFlatComboBox(HWND parent, int id, const std::vector<std::string_view>& items);

// Brings the closed box to `place`, in `font`, its list `listRows` rows of
// `itemHeight` pixels high; all at the window's whole factor.
void PlaceFlatComboBox(HWND box, const RECT& place, HFONT font, int listRows, int itemHeight);

// The list's rows are drawn by the box's parent, which passes these on:
// WM_MEASUREITEM (while the box is created) and WM_DRAWITEM.
void MeasureListItem(MEASUREITEMSTRUCT& item, int itemHeight);
void DrawListItem(const DRAWITEMSTRUCT& item);

// The box's text part, where the user types.
HWND EditPartOf(HWND box);

}  // namespace zmr::win32
