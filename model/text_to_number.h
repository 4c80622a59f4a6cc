// Conversion of a field's text into an 80-bit value.
#pragma once

#include <string_view>

#include "extended.h"

namespace zmr {

// The decimal separator is one character, given as its UTF-8 bytes (the
// user's locale may use a non-ASCII mark).
//
// Accepted: blanks (code 32 only), an optional sign, digits with at most one
// separator, an optional exponent part "E"/"e" with optional sign, blanks.
// Throws EConvertError with the whole text for anything else, and for a value
// beyond the 80-bit range.
Extended TextToNumber(std::string_view text, std::string_view separator);

}  // namespace zmr
