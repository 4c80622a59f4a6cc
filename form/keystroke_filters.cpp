// SPDX-License-Identifier: MIT
#include "form/keystroke_filters.h"

#include <string>

#include "form/decimal_mark.h"
#include "model/utf8.h"

namespace zmr {
namespace {

// Only the ten ASCII digits: Arabic-Indic or full-width digits would not
// convert to a number.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

std::optional<char32_t> DigitsOnlyFilter(char32_t typed, std::string_view /*currentText*/,
                                         char32_t /*separator*/) {
  if (typed == kBackspace || IsDigit(typed)) return typed;
  return std::nullopt;
}

std::optional<char32_t> DecimalFilter(char32_t typed, std::string_view currentText,
                                      char32_t separator) {
  if (typed == kBackspace) return typed;
  // Both keys a decimal mark is typed with give the one the conversion
  // reads: a comma alone would make "14,5" out of a typed 14.5 where the
  // mark is a full stop, and no decimal could be entered at all.
  if (typed == U'.' || typed == U',') typed = separator;
  if (typed == separator) {
    // A whole UTF-8 sequence is never part of a longer one, so a byte
    // search is a character search. A code above U+10FFFF has no bytes and
    // is in no text.
    const std::string mark = EncodeUtf8(separator);
    if (!mark.empty() && currentText.find(mark) != std::string_view::npos) return std::nullopt;
    return typed;
  }
  if (IsDigit(typed)) return typed;
  return std::nullopt;
}

std::optional<char32_t> DiscardAllFilter(char32_t /*typed*/, std::string_view /*currentText*/,
                                         char32_t /*separator*/) {
  return std::nullopt;
}

char32_t DecimalMarkOf(std::string_view separator) {
  if (separator.empty()) separator = kDefaultDecimalSeparator;
  const Utf8Character first = FirstUtf8Character(separator);
  return first.length == 0 ? U'\uFFFD' : first.code;  // not UTF-8
}

}  // namespace zmr
