// SPDX-License-Identifier: MIT
// What the page's script builds the window from, as one JSON text: the
// form's table of inputs (names, kinds, places, length limits, items, which
// keyboard a phone shows) and the window's other facts (its size, captions,
// the buttons, the rating, the slash, fonts, colours and what a field and a
// box are made of), with the numbers that cross the bridge: how the focus
// came (FocusCause) and the character codes a key types. Neither the script
// nor tools/build-web, which writes the still window into index.html from
// it, writes one of these numbers itself.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "form/focus_entry.h"

namespace zmr {

// The focus causes by the names the script reports them with.
inline constexpr std::array<std::pair<FocusCause, std::string_view>, 4> kPageFocusCauses{{
    {FocusCause::Keyboard, "keyboard"},
    {FocusCause::Program, "program"},
    {FocusCause::Mouse, "pointer"},
    {FocusCause::ComingBack, "comingBack"},
}};

std::string PageDescription();

}  // namespace zmr
