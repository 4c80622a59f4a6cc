// SPDX-License-Identifier: MIT
// The three worked examples of the rating, as a user types them with ","
// as the decimal separator: one table for every test that needs them.
#pragma once

#include <array>
#include <string_view>

#include "model/ship_inputs.h"

namespace zmr::testing {

struct WorkedExample {
  RatingInputs texts;
  std::string_view label;  // what the result label shows
  double rating;           // R, the 80-bit rating rounded to a double
  std::string_view why;
};

// R to the last bit, as tools/rating-oracle works it out step by step.
inline constexpr std::array<WorkedExample, 3> kWorkedExamples = {{
    {{"Фрегат", "3000", "14,5", "35,2", "0,45", "2000", "150", "450", "24"},
     "122.60",
     0x1.ea6852d3e53fbp+6,
     "t6 exactly 2, t8 about 92, calibre 24"},
    {{"Баркас", "800", "13,2", "50,5", "0,6", "300", "40", "60", "12"},
     "40.27",
     0x1.422f9324da8f3p+5,
     "the smallest class, calibre 12"},
    {{"Мановар", "12000", "11,7", "22,1", "0,3", "5000", "800", "999", "42"},
     "194.83",
     0x1.85a7d47475d33p+7,
     "every field at full length, t6 negative, calibre 42 gives D = 4.6"},
}};

}  // namespace zmr::testing
