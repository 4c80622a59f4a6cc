// SPDX-License-Identifier: MIT
// UTF-8, as the form speaks, to and from the UTF-16 of Windows' wide APIs.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace zmr::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// A window's whole text.
std::wstring WindowText(HWND window);

}  // namespace zmr::win32
