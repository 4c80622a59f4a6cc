// SPDX-License-Identifier: MIT
// A window's whole text, in the UTF-16 of Windows' wide APIs.
#pragma once

#include <windows.h>

#include <string>

#include "platform/wide_text.h"

namespace zmr::win32 {

std::wstring WindowText(HWND window);

}  // namespace zmr::win32
