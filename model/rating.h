// SPDX-License-Identifier: MIT
// The rating of a ship from the texts of the window's inputs.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "model/extended.h"
#include "model/rating_failure.h"
#include "model/ship_class_table.h"
#include "model/ship_inputs.h"

namespace zmr {
inline namespace ZMR_ARITHMETIC {

// The class box text that means "no class chosen".
inline constexpr std::string_view kClassPlaceholder = "Тип корабля";
// The one message of the computation, shown in the message window.
inline constexpr std::string_view kNoClassMessage = "Не вбран тип корабля";

struct RatingIncomplete {};  // a value input is empty: nothing to do
struct RatingNoClass {};     // all filled, but the class box shows the placeholder
struct RatingLabel {         // the text for the result label
  std::string text;
};
using RatingOutcome = std::variant<RatingIncomplete, RatingNoClass, RatingLabel, RatingFailure>;

// Every value the arithmetic produced, in the order it produced them:
// t1 .. t9 (terms numbered as the inputs: t1 hull, t2 hold, t3 speed,
// t4 manoeuvrability, t5 close-hauled, t6 and t7 crew, t8 class, t9 calibre),
// the sum S, the 80-bit rating R80 and the rating R rounded to a double.
struct RatingTrace {
  static constexpr int kTerms = 9;
  static constexpr int kAll = kTerms + 3;

  std::array<Extended, kTerms> terms{};
  Extended S{};
  Extended R80{};
  double R = 0;
  // How many of t1 .. t9, S, R80, R the run reached: 0 (it stopped before the
  // terms), 9, 10, 11 or 12.
  int known = 0;
};

// The decimal constants of the terms (3.71, 0.92, ... 1.12) as the
// computation holds them, each with its decimal text: each must be the
// nearest 80-bit value of its decimal, which the tests check.
struct DecimalConstant {
  const char* decimal;
  Extended value;
};
const std::array<DecimalConstant, 12>& RatingDecimalConstants();

// The seven number fields converted, in the window's order.
struct FieldValues {
  Extended hull;
  Extended speed;
  Extended manoeuvrability;
  Extended closeHauled;
  Extended hold;
  Extended crew1;
  Extended crew2;
};

// Runs the whole computation. With a trace, fills it as far as the run gets.
// The texts are checked and converted in a fixed order, which decides the
// error a user sees when several texts are wrong: emptiness first, then the
// class box against the placeholder, then the calibre, then the fields in
// the order of their terms (hull, hold, speed, manoeuvrability, close-hauled,
// crew left, crew right); the first text that does not convert is the error.
RatingOutcome Rate(const RatingInputs& inputs, const ClassCoefficients& current,
                   std::string_view separator, RatingTrace* trace = nullptr);

// The arithmetic from the converted values on, with D the calibre
// coefficient. Fills the trace; gives the failure, if any.
std::optional<RatingFailure> RateValues(const FieldValues& x, double calibreFactor,
                                        const ClassCoefficients& current, RatingTrace& trace);

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
