// SPDX-License-Identifier: MIT
// The user's decimal separator on Windows: the decimal symbol of the user's
// regional format, with the user's own change to it, if any (Settings,
// Region, "Decimal symbol"), as GetLocaleInfoEx gives it in UTF-16.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/decimal_separator.h"
#include "platform/wide_text.h"

namespace zmr {

std::optional<std::string> UserDecimalSeparator() {
  // The symbol may be up to three characters; the first is the mark, as a
  // surrogate pair if it lies beyond the BMP.
  wchar_t symbol[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) == 0 ||
      symbol[0] == 0) {
    return std::nullopt;
  }
  const std::size_t units = IS_HIGH_SURROGATE(symbol[0]) && IS_LOW_SURROGATE(symbol[1]) ? 2 : 1;
  return Utf8(std::wstring_view(symbol, units));
}

}  // namespace zmr
