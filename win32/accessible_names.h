// SPDX-License-Identifier: MIT
// What a screen reader announces for the window's controls: each input by
// the name the input table gives it (a field as editable text, a box as a
// combo box), "Очистить" and "Выход" as push buttons and the rating as
// static text named "Рейтинг" whose value and description are the rating
// shown, from the fixed controls' table.
//
// Windows' accessibility asks a control for its object with WM_GETOBJECT,
// across processes, and UI Automation reads the same object through its
// bridge. Each control answers with Windows' own object for it (what
// CreateStdAccessibleObject makes), of which only the name, the role and the
// rating's value and description are replaced, so that its states, places
// and text stay the platform's.
#pragma once

#include <windows.h>

namespace zmr::win32 {

// Names the controls of `window`, found by their IDs (calculator_window.h),
// for as long as each lives.
void NameControlsForScreenReaders(HWND window);

}  // namespace zmr::win32
