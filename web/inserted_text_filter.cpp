// SPDX-License-Identifier: MIT
#include "web/inserted_text_filter.h"

#include "form/keystroke_filters.h"
#include "model/utf8.h"

namespace zmr {

// Replays inserted text through the input's keystroke filter one character at a time and returns
// the characters that passed, leaving the insertion itself to the caller.
std::string FilterInsertedText(Input input, std::string_view before, std::string_view inserted,
                               std::string_view separator) {
  const std::size_t lineEnd = inserted.find_first_of("\r\n");
  if (lineEnd != std::string_view::npos) inserted = inserted.substr(0, lineEnd);
  const KeystrokeFilter filter = RowOf(input).filter;
  const char32_t mark = DecimalMarkOf(separator);
  // Grows with each accepted character, so a second mark within the same insertion is caught: with
  // a comma separator, "4.5,2" into an empty decimal field gives "4,52".
  std::string seen(before);
  std::string taken;
  while (!inserted.empty()) {
    const Utf8Character c = FirstUtf8Character(inserted);
    // A byte that starts no character is skipped alone.
    const std::size_t length = c.length == 0 ? 1 : c.length;
    inserted.remove_prefix(length);
    if (c.length == 0) continue;
    const std::optional<char32_t> passed = filter(c.code, seen, mark);
    // Backspace passes the filters but inserts nothing.
    if (!passed || *passed == kBackspace) continue;
    // Encodes what the filter returned, which may differ from the character read.
    const std::string bytes = EncodeUtf8(*passed);
    seen += bytes;
    taken += bytes;
  }
  return taken;
}

}  // namespace zmr
