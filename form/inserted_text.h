// SPDX-License-Identifier: MIT
// Text that reaches an input in one piece (a paste, a phone keyboard's
// word, an input method's composition, autofill): its first line only, as a
// one-line field takes it, and where a view filters it (the page does),
// each character through the input's keystroke filter as if typed, within
// the room the field's length limit leaves. A page's user pastes "14.5"
// into the speed and gets "14,5", and a pasted letter never reaches a
// number field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "form/input_table.h"

namespace zmr {

// The text up to its first line end (UTF-8). A line ends at CR, LF, VT, FF,
// NEL (U+0085), LS (U+2028) or PS (U+2029):
//   "12\n34" -> "12"   "7\r\n8" -> "7"   "12\u202834" -> "12"   "12" -> "12"
std::string_view FirstLine(std::string_view text);

// What is left of `inserted` (UTF-8) once its first line is taken, each of
// its characters has passed `input`'s filter and the whole is cut to the
// room the field's length limit leaves. Each character is judged against
// `before`, the input's whole text before the insertion with the selection
// it replaces, and the characters taken so far; `replaced` is how many
// characters (code points) of `before` the insertion replaces. `separator`
// is the decimal separator (UTF-8).
//   speed, "",    0, "14.5"    -> "14,5" (separator ",")
//   speed, "1,5", 0, "2,5"     -> "25"   (the field holds a comma already)
//   hull,  "",    0, "3 000 т" -> "3000"
//   hull,  "",    0, "12\n34"  -> "12"   (the first line only)
//   hull,  "123", 0, "4567"    -> "45"   (five characters at most)
//   hull,  "123", 3, "4567"    -> "4567" (the selection of all three goes)
//   the class box, "", 0, "Бриг" -> ""   (nothing typed reaches a box)
std::string FilterInsertedText(Input input, std::string_view before, std::size_t replaced,
                               std::string_view inserted, std::string_view separator);

}  // namespace zmr
