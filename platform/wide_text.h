// SPDX-License-Identifier: MIT
// UTF-8, as the programs speak inside, to and from the UTF-16 of Windows'
// wide APIs (zmr::wide_text, Windows only).
#pragma once

#include <string>
#include <string_view>

namespace zmr {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace zmr
