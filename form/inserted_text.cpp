// SPDX-License-Identifier: MIT
#include "form/inserted_text.h"

#include <algorithm>

#include "form/keystroke_filters.h"
#include "model/utf8.h"

namespace zmr {
namespace {

// Cuts a text inserted in one piece down to what the input would have taken from typing.
// FilterInsertedText works out the free room, keeps the first line, then feeds it character by
// character to the filter in the input's row. Malformed UTF-8 is stepped over a byte at a time, so
// each loop ends on any bytes.
bool IsLineEnd(char32_t c) {
  switch (c) {
    case U'\n':
    case U'\r':
    case U'\v':
    case U'\f':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
      return true;
    default:
      return false;
  }
}

// Code points, each malformed byte counted as one.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    const std::size_t length = LenientUtf8Length(text);
    text.remove_prefix(length);
    ++count;
  }
  return count;
}

}  // namespace

std::string_view FirstLine(std::string_view text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const Utf8Character c = FirstUtf8Character(rest);
    if (c.length != 0 && IsLineEnd(c.code)) return text.substr(0, text.size() - rest.size());
    rest.remove_prefix(c.length == 0 ? 1 : c.length);
  }
  return text;
}

std::string FilterInsertedText(Input input, std::string_view before, std::size_t replaced,
                               std::string_view inserted, std::string_view separator) {
  const InputRow& row = RowOf(input);
  const std::size_t length = CharacterCount(before);
  // Capped at the length, as the unsigned subtraction would otherwise wrap round to a huge count.
  const std::size_t kept = length - std::min(replaced, length);
  const std::size_t limit = static_cast<std::size_t>(row.maxLength);
  // Hull "123" with nothing replaced keeps 3 of 5 and leaves room for 2. A text already over the
  // limit leaves 0, and npos stands for no limit.
  std::size_t room = row.maxLength > 0 ? (kept < limit ? limit - kept : 0) : std::string::npos;
  inserted = FirstLine(inserted);
  const char32_t mark = DecimalMarkOf(separator);
  // Starts with the selection still in it and grows with each character taken, so "1.2.3" put into
  // an empty speed gives "1,23".
  std::string seen(before);
  std::string taken;
  while (!inserted.empty() && room > 0) {
    const Utf8Character c = FirstUtf8Character(inserted);
    // A byte that starts no character is skipped alone.
    inserted.remove_prefix(c.length == 0 ? 1 : c.length);
    if (c.length == 0) continue;
    const std::optional<char32_t> passed = row.filter(c.code, seen, mark);
    // Backspace passes the filters but inserts nothing.
    if (!passed || *passed == kBackspace) continue;
    const std::string bytes = EncodeUtf8(*passed);
    seen += bytes;
    taken += bytes;
    // Only characters taken use up room; dropped spaces and letters do not.
    --room;
  }
  return taken;
}

}  // namespace zmr
