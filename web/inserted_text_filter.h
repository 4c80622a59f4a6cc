// SPDX-License-Identifier: MIT
// Text that reaches an input in one piece in a browser (a paste, a phone
// keyboard's word, an IME's composition, autofill) goes through the input's
// keystroke filter a character at a time, as if typed: a page's user pastes
// "14.5" into the speed and gets "14,5", and a pasted letter never reaches a
// number field.
#pragma once

#include <string>
#include <string_view>

#include "form/input_table.h"

namespace zmr {

// What is left of `inserted` (UTF-8) once its first line is taken and each
// of its characters has passed `input`'s filter, each judged against the
// text before the insertion (`before`, the selection it replaces included)
// with the characters taken so far. `separator` is the decimal separator
// (UTF-8). The field's length limit is the caller's.
//   speed, "", "14.5"        -> "14,5" (separator ",")
//   speed, "1,5", "2,5"      -> "25"   (the field holds a comma already)
//   hull,  "", "3 000 т"     -> "3000"
//   hull,  "", "12\n34"      -> "12"   (the first line only)
//   the class box, "", "Бриг" -> ""    (nothing typed reaches a box)
std::string FilterInsertedText(Input input, std::string_view before, std::string_view inserted,
                               std::string_view separator);

}  // namespace zmr
