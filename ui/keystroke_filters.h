// SPDX-License-Identifier: MIT
// The three keystroke filters of the window's inputs. Each judges one typed
// character on its own and returns the character the control receives, or
// nothing when the keystroke is dropped.
#pragma once

#include <optional>
#include <string_view>

#include "character_codes.h"

namespace zmr {

// Edit1, Edit2, Edit6, Edit7: Backspace and the ASCII digits pass, nothing else.
std::optional<char32_t> DigitsOnlyFilter(char32_t typed);

// Edit3, Edit4, Edit5: Backspace and digits pass; a full stop and a comma
// both type `separator`, the decimal mark the conversion reads (so "1.5"
// typed gives "1,5" in a comma locale and "1.5" in a full-stop one); the
// mark passes only while the field's whole current text (selection
// included, caret ignored) holds none. `currentText` is the field's UTF-8
// text.
std::optional<char32_t> DecimalFilter(char32_t typed, std::string_view currentText,
                                      char32_t separator);

// ComboBox1, ComboBox2: nothing typed reaches a box, Backspace included.
std::optional<char32_t> DiscardAllFilter(char32_t typed);

}  // namespace zmr
