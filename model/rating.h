// The rating of a ship from the texts of the window's inputs.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "extended.h"
#include "ship_class_table.h"

namespace zmr {

// The class box text that means "no class chosen".
inline constexpr std::string_view kClassPlaceholder = "Тип корабля";
// The one message of the computation, shown in the message window.
inline constexpr std::string_view kNoClassMessage = "Не вбран тип корабля";

// The texts exactly as the inputs hold them.
struct RatingInputs {
  std::string_view shipClass;           // ComboBox1
  std::array<std::string_view, 7> edits;  // Edit1 .. Edit7, by control name
  std::string_view calibre;             // ComboBox2
};

struct RatingIncomplete {};  // a value input is empty: nothing to do
struct RatingNoClass {};     // all filled, but the class box shows the placeholder
struct RatingLabel {         // the text for the result label
  std::string text;
};
using RatingOutcome = std::variant<RatingIncomplete, RatingNoClass, RatingLabel>;

// Runs the whole computation. The fourth outcome is an error, thrown as one of
// EConvertError, EZeroDivide, EInvalidOp or EOverflow (see rating_errors.h).
RatingOutcome Rate(const RatingInputs& inputs, const ClassCoefficients& current,
                   std::string_view separator);

// The rating itself, steps from the converted values on; exposed for tests and
// benchmarks. Throws EZeroDivide, EInvalidOp or EOverflow.
double RateValues(const std::array<Extended, 7>& x, double calibreFactor,
                  const ClassCoefficients& current);

}  // namespace zmr
