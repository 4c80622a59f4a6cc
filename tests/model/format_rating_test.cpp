// SPDX-License-Identifier: MIT
#include "model/format_rating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace zmr {
namespace {

// Pins the exact text FormatRating gives for a double, by two routes. Tables of hand-picked values
// go through one shared loop and cover ties, carries, signs, zero filling and the exponent form. A
// seeded random sweep then compares against snprintf, leaving out values near a tie, where the two
// may rightly differ.
struct Formats {
  double rating;
  const char* label;
  const char* why;
};

void ExpectLabels(const Formats* begin, const Formats* end) {
  for (const Formats* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->why);
    // A mismatch does not stop the loop, so one run reports each failing row with its reason.
    EXPECT_EQ(c->label, FormatRating(c->rating)) << c->rating;
  }
}

// Two roundings in a row decide these labels: 0.185 is stored as 0.18499...978, becomes
// 0.18500000000000000 at 17 places, and only then goes half up to 0.19. Rounding the stored value
// once would give 0.18.
TEST(FormatRating, HalfUpAfterRoundingTo17Places) {
  const Formats cases[] = {
      {0.125, "0.13", "exact tie rounds up, not to even"},
      {2.675, "2.67", "stored 1.8e-16 below 2.675: the first rounding keeps ...4999"},
      {0.185, "0.19", "stored 2.2e-18 below: the first rounding lands on ...185 exactly"},
      {1.005, "1.00", "stored 1.1e-16 below"},
      {1.115, "1.11", "stored 8.9e-18 below: from 1 on, 17 - k places are 18 digits, ...4999"},
      {0.285, "0.28", "stored 2.4e-17 below: still ...2849999... at 17 places"},
      {1234.565, "1234.57", "stored above"},
      {122.60187924, "122.60", "an ordinary rating"},
      {0.0, "0.00", "zero"},
      {0.004999, "0.00", "rounds to zero"},
      {0.005, "0.01", "the smallest that shows a hundredth"},
      {7.0, "7.00", "a whole number"},
  };
  ExpectLabels(std::begin(cases), std::end(cases));
}

TEST(FormatRating, Carrying) {
  const Formats cases[] = {
      {9.995, "9.99", "stored below 9.995: no carry"},
      {99.995, "100.00", "stored above: the carry adds an integer digit"},
      {9.999, "10.00", "carry through both decimals into the integer"},
      {999999.996, "1000000.00", "carry across six nines"},
  };
  ExpectLabels(std::begin(cases), std::end(cases));
}

// The sign follows the value before rounding, so -0.001 keeps its minus while -0.0, which does not
// compare below zero, has none.
TEST(FormatRating, Negatives) {
  const Formats cases[] = {
      {-2.5, "-2.50", "minus sign, no blank"},
      {-0.001, "-0.00", "a negative that rounds to zero keeps its sign"},
      {-0.0, "0.00", "negative zero is not negative"},
      {-99.995, "-100.00", "half up on the magnitude"},
  };
  ExpectLabels(std::begin(cases), std::end(cases));
}

TEST(FormatRating, BeyondSeventeenDigitsZerosFill) {
  const Formats cases[] = {
      {9007199254740992.0, "9007199254740992.00", "k = 15: N ends at the second decimal"},
      {10000000000000002.0, "10000000000000002.00", "k = 16: one zero fills"},
      {1e30, "1000000000000000020000000000000.00",
       "19 digits of N (exactly ...19884...), then zeros"},
      {std::nextafter(0x1p120, 0.0), "1329227995784915725000000000000000000.00",
       "just below 2^120: 37 integer digits, the last 18 of them zeros"},
  };
  ExpectLabels(std::begin(cases), std::end(cases));
}

// With the value just below 2^120 in the previous test, the first row fixes the switch of form
// from both sides.
TEST(FormatRating, ExponentFormFrom2To120) {
  const Formats cases[] = {
      {0x1p120, " 1.3E+0036", "the first value in exponent form"},
      {5.1e37, " 5.1E+0037", "blank for a positive rating"},
      {-5.1e37, "-5.1E+0037", "minus for a negative one"},
      {9.95e40, " 1.0E+0041", "stored above 9.95e40: half up with a carry into the exponent"},
      {1.25e300, " 1.3E+0300", "half up on the third digit of the exact value"},
      {1.7976931348623157e308, " 1.8E+0308", "the largest double"},
  };
  ExpectLabels(std::begin(cases), std::end(cases));
}

// Away from a tie at the third decimal, half up and the usual correctly
// rounded formatting agree; glibc's printf is the independent oracle there.
TEST(FormatRating, AgreesWithPrintfAwayFromTies) {
  std::mt19937_64 random(1215);
  // Magnitudes run from 0.001 to about 3.2e14, well inside the fixed-point form that %.2f can
  // match.
  std::uniform_real_distribution<double> exponent(-3, 14.5);
  int compared = 0;
  for (int i = 0; i < 50000; ++i) {
    const double v = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1);
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.40f", std::fabs(v));
    const std::string digits = exact;
    // Skips the point and two decimals, so the tail starts at the digit that decides the rounding:
    // 0.125 gives 5000..., an exact tie that printf takes to even, 0.12, and FormatRating to 0.13.
    const std::string tail = digits.substr(digits.find('.') + 3, 17);
    // Skip anything within reach of the first rounding: ...4999.. or ...5000..
    if (tail.rfind("4999", 0) == 0 || tail.rfind("5000", 0) == 0) continue;
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.2f", v);
    ASSERT_EQ(expected, FormatRating(v)) << exact;
    ++compared;
  }
  // Fails if the skip drops 1000 or more values, which would leave the comparison hollow.
  EXPECT_GT(compared, 49000);
}

}  // namespace
}  // namespace zmr
