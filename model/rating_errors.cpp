/*
 * Builds the conversion error's message around the rejected text.
 */
#include "rating_errors.h"

namespace zmr {

// The text is quoted unchanged; an empty one shows as ''.
EConvertError::EConvertError(std::string_view text)
    : RatingError("'" + std::string(text) + "' is not a valid floating point value") {}

}  // namespace zmr
