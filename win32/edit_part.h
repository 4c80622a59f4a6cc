// SPDX-License-Identifier: MIT
// What every input's text part does beyond Windows' own edit control: each
// typed character passes a filter first (so Ctrl+C, V, X and Z, which reach
// an edit as characters, do nothing), and its context menu is the window's
// Russian one in place of the system's.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace zmr::win32 {

// What a typed character becomes: the character the edit receives, or
// nothing to drop the keystroke.
using TypedFilter = std::function<std::optional<char32_t>(char32_t typed)>;

// Subclasses `edit` (a field, or a box's text part) for as long as it lives.
void TakeOverEditPart(HWND edit, TypedFilter filter);

}  // namespace zmr::win32
