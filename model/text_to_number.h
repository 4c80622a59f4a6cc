// SPDX-License-Identifier: MIT
// Conversion of a field's text into an 80-bit value.
#pragma once

#include <optional>
#include <string_view>

#include "model/extended.h"

namespace zmr {
inline namespace ZMR_ARITHMETIC {

// Leading and trailing blanks (code 32 only), an optional sign, digits with at
// most one decimal separator, an optional exponent part, and nothing else. The
// separator is one character given as its UTF-8 bytes. With "," as separator:
//   "12"        -> 12              "  -3,5  " -> -3.5
//   ","         -> 0               "5,"       -> 5        ",5" -> 0.5
//   "1E"        -> 1 (an "E" without digits is exponent 0)
//   "1e+3"      -> 1000            "+,5E-1"   -> 0.05
//   "1E0005"    -> 100000          "1E5001"   -> fails: the exponent's digits stop
//                                                once it reaches 500, leaving "1"
//   "1E-5000"   -> fails for the same reason ("0" left over)
//   "1E-4999"   -> 0: read whole, 10^-4999 underflows quietly to zero
//   "1E4999"    -> fails: read whole, beyond the 80-bit range
//   "1E499"     -> 1e499           "2E4932"   -> fails: beyond the 80-bit range
//   "14.5"      -> fails ("." is not the separator)
//   ""  " "  "-"  "E5"  "\t1"  "1 000"  "0x10"  "inf"  -> fail
// Up to 19 digits without an exponent part the value is the decimal number
// correctly rounded to 80 bits. Gives nothing for a text that fails; the
// caller reports it with the text (ConversionFailure).
std::optional<Extended> TextToNumber(std::string_view text, std::string_view separator);

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
