// SPDX-License-Identifier: MIT
// The three keystroke filters of the window's inputs. Each judges one typed
// character on its own and returns the character the control receives, or
// nothing when the keystroke is dropped. All three take what a filter may
// look at (KeystrokeFilter, input_table.h); only the decimal filter looks.
#pragma once

#include <optional>
#include <string_view>

#include "form/character_codes.h"

namespace zmr {

// The hull, the hold and the crew: Backspace and the ASCII digits pass,
// nothing else.
std::optional<char32_t> DigitsOnlyFilter(char32_t typed, std::string_view currentText,
                                         char32_t separator);

// The speed, manoeuvrability and close-hauled ability: Backspace and digits
// pass; a full stop and a comma both type `separator`, the decimal mark the
// conversion reads (so "1.5" typed gives "1,5" in a comma locale and "1.5"
// in a full-stop one); the mark passes only while the field's whole current
// text (selection included, caret ignored) holds none. `currentText` is the
// field's UTF-8 text.
std::optional<char32_t> DecimalFilter(char32_t typed, std::string_view currentText,
                                      char32_t separator);

// The class and calibre boxes: nothing typed reaches a box, Backspace
// included.
std::optional<char32_t> DiscardAllFilter(char32_t typed, std::string_view currentText,
                                         char32_t separator);

// The character a decimal separator (UTF-8, one character) is typed as: its
// first character; the default's for an empty one.
char32_t DecimalMarkOf(std::string_view separator);

}  // namespace zmr
