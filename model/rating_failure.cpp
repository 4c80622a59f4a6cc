// SPDX-License-Identifier: MIT
#include "model/rating_failure.h"

namespace zmr {
// Being inline, this namespace lets callers write zmr::ErrorName while its name still becomes part
// of the linker symbols.
inline namespace ZMR_ARITHMETIC {

std::string_view ErrorName(RatingErrorKind kind) {
  switch (kind) {
    case RatingErrorKind::EConvertError:
      return "EConvertError";
    case RatingErrorKind::EOverflow:
      return "EOverflow";
    case RatingErrorKind::EInvalidOp:
      return "EInvalidOp";
    case RatingErrorKind::EZeroDivide:
      return "EZeroDivide";
  }
  // Reached only by a value outside the four enumerators, such as one made by a cast.
  return "EUnknown";
}

RatingFailure ConversionFailure(std::string_view text) {
  std::string message;
  // The fixed text takes 38 bytes, the opening quote and 37 after the pasted text, so 40 spares
  // the appends a reallocation.
  message.reserve(text.size() + 40);
  message += '\'';
  // Appended by the view's length, so a NUL inside does not end the copy.
  message += text;
  message += "' is not a valid floating point value";
  return {RatingErrorKind::EConvertError, std::move(message)};
}

RatingFailure ArithmeticFailure(RatingErrorKind kind) {
  switch (kind) {
    case RatingErrorKind::EOverflow:
      return {kind, "Floating point overflow"};
    case RatingErrorKind::EInvalidOp:
      return {kind, "Invalid floating point operation"};
    case RatingErrorKind::EZeroDivide:
      return {kind, "Floating point division by zero"};
    // This message must quote the text, which only ConversionFailure receives, so the kind falls
    // through to the general wording.
    case RatingErrorKind::EConvertError:
      break;
  }
  return {kind, "Floating point error"};
}

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
