// SPDX-License-Identifier: MIT
// The decimal separator of the user's number format (LC_NUMERIC), read the
// same way by the calculator window and by zmr-rating. No Qt, no display.
#pragma once

#include <optional>
#include <string>

namespace zmr {

// The one character, as UTF-8, that the user's LC_NUMERIC locale uses as its
// decimal mark: "," for ru_RU.UTF-8, "." for C and en_US.UTF-8, "\u066B"
// (ARABIC DECIMAL SEPARATOR) for ps_AF in any codeset that has it. Reads the
// locale afresh on every call (from LC_ALL, LC_NUMERIC and LANG, as the C
// library does) without touching the process's own locale. Nothing when it
// cannot tell (a locale that is not installed, a regional format Windows
// does not give): the caller's default applies, the form's
// kDefaultDecimalSeparator.
std::optional<std::string> UserDecimalSeparator();

}  // namespace zmr
