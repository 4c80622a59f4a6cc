// SPDX-License-Identifier: MIT
// What the page's script builds the window from, as one JSON text: the
// form's table of inputs (names, kinds, places, length limits, tab places,
// items, which keyboard a phone shows) and the window's other facts (its
// size, captions, the buttons, the rating, the slash, fonts and colours).
// The script writes none of these numbers itself.
#pragma once

#include <string>

namespace zmr {

std::string PageDescription();

}  // namespace zmr
