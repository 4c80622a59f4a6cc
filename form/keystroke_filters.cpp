// SPDX-License-Identifier: MIT
#include "keystroke_filters.h"

#include <string>

namespace zmr {
namespace {

// Only the ten ASCII digits: Arabic-Indic or full-width digits would not
// convert to a number.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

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
    // search is a character search.
    if (currentText.find(Utf8(separator)) != std::string_view::npos) return std::nullopt;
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
  if (separator.empty()) return U',';
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(separator[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || separator.size() < length) return U'\uFFFD';  // not UTF-8
  if (length == 1) return lead;
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return U'\uFFFD';
    c = (c << 6) | (byte(i) & 0x3F);
  }
  return c;
}

}  // namespace zmr
