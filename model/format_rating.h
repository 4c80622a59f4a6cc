// The result label's text for a rating.
#pragma once

#include <string>

namespace zmr {

// Two decimals, "." as the decimal mark whatever the locale, rounded half up
// after a first rounding to 17 significant places; from 2^120 on the
// ten-character exponent form " 5.1E+0037". A finite rating only: the
// computation never produces anything else (infinities and NaN give "INF",
// "-INF" and "NAN").
std::string FormatRating(double rating);

}  // namespace zmr
