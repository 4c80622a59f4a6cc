#include "keystroke_filters.h"

namespace zmr {
namespace {

// Only the ten ASCII digits: Arabic-Indic or full-width digits would not
// convert to a number.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

std::optional<char32_t> DigitsOnlyFilter(char32_t typed) {
  if (typed == kBackspace || IsDigit(typed)) return typed;
  return std::nullopt;
}

std::optional<char32_t> DecimalFilter(char32_t typed, std::string_view currentText) {
  if (typed == kBackspace) return typed;
  if (typed == U'.') typed = U',';
  // A comma is one byte in UTF-8 and never part of a longer sequence, so a
  // byte search is a character search.
  if (typed == U',') {
    if (currentText.find(',') != std::string_view::npos) return std::nullopt;
    return typed;
  }
  if (IsDigit(typed)) return typed;
  return std::nullopt;
}

std::optional<char32_t> DiscardAllFilter(char32_t /*typed*/) { return std::nullopt; }

}  // namespace zmr
