// SPDX-License-Identifier: MIT
#include "model/text_to_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "model/rating_failure.h"
#include "tests/model/nearest_extended.h"
#include "tests/model/pinned_tables.h"

namespace zmr {
namespace {

struct Converts {
  std::string text;
  const char* separator;
  Extended expected;
  const char* why;
};

TEST(TextToNumber, AcceptedTexts) {
  const Converts cases[] = {
      {"14,5", ",", 14.5L, "a typed decimal"},
      {"0,45", ",", 0.45L, "the nearest 80-bit value, not a widened double"},
      {"0.45", ".", 0.45L, "the separator is the caller's"},
      {"  12", ",", 12, "leading blanks skipped"},
      {"12  ", ",", 12, "trailing blanks skipped"},
      {"+5", ",", 5, "plus sign"},
      {"-5", ",", -5, "minus sign"},
      {",", ",", 0, "a lone separator is zero"},
      {"5,", ",", 5, "separator last"},
      {",5", ",", 0.5L, "separator first"},
      {"-,5", ",", -0.5L, "sign before a leading separator"},
      {"00012", ",", 12, "leading zeros"},
      {"1E3", ",", 1000, "exponent"},
      {"1e-2", ",", 0.01L, "small e and negative exponent"},
      {"2,5E1", ",", 25, "fraction and exponent together"},
      {"1E", ",", 1, "E without digits is exponent 0"},
      {"1E+", ",", 1, "E and sign without digits"},
      {"1E-", ",", 1, "E and minus without digits"},
      {"1E0500", ",", 1e500L, "leading zeros of the exponent do not reach 500"},
      {"12,0", ",", 12, "twelve written another way"},
      {"1٫5", "٫", 1.5L, "a separator outside ASCII"},
      {"99999", ",", 99999, "the longest a field can hold"},
  };
  for (const Converts& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.expected, TextToNumber(c.text, c.separator)) << '"' << c.text << '"';
  }
}

TEST(TextToNumber, RejectedTextsNameTheWholeText) {
  const struct {
    std::string text;
    const char* separator;
    const char* why;
  } cases[] = {
      {"", ",", "empty"},
      {" ", ",", "blanks only"},
      {"\t5", ",", "a tab is not a blank"},
      {"5\t", ",", "nor after the number"},
      {"1.5", ",", "a full stop where the separator is a comma"},
      {"1,5", ".", "a comma where the separator is a full stop"},
      {"1,2,3", ",", "two separators"},
      {"1 000", ",", "no thousands separator"},
      {"-", ",", "a sign alone"},
      {"+-5", ",", "two signs"},
      {"- 5", ",", "a blank after the sign"},
      {"E5", ",", "exponent without a number"},
      {"1E 5", ",", "a blank inside the exponent"},
      {"1E5001", ",", "the exponent stops at 500, leaving a digit"},
      {"2E4932", ",", "beyond the 80-bit range (about 1.19e4932)"},
      {"-1E4933", ",", "beyond it on the negative side"},
      {"0x10", ",", "no hexadecimal"},
      {"inf", ",", "no infinity"},
      {"nan", ",", "no NaN"},
      {"12abc", ",", "letters after digits"},
      {"١٢", ",", "digits of another script"},
      {std::string(5000, '9'), ",", "so many digits that the whole number overflows"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(TextToNumber(c.text, c.separator).has_value()) << '"' << c.text << "\" converted";
    const RatingFailure failure = ConversionFailure(c.text);
    EXPECT_EQ("'" + c.text + "' is not a valid floating point value", failure.message);
    EXPECT_EQ("EConvertError", failure.name());
  }
}

// Up to 19 digits without an exponent the result is the correctly rounded
// value; a correctly rounding reading (NearestExtended) is the independent oracle.
TEST(TextToNumber, ShortDecimalsRoundCorrectly) {
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 19);
    std::string text;
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    const auto point = static_cast<std::size_t>(random() % (text.size() + 1));
    // Built by concatenation: GCC 12 at -O3 misreads insert() here as an
    // overlapping copy (-Wrestrict, GCC bug 105329).
    const std::string withComma = text.substr(0, point) + ',' + text.substr(point);
    const std::string withPoint = text.substr(0, point) + '.' + text.substr(point);
    SCOPED_TRACE(withComma);
    const Extended oracle = NearestExtended(withPoint.c_str());
    ASSERT_EQ(oracle, TextToNumber(withComma, ","));
  }
}

// Beyond 19 digits and with large powers the value follows the prescribed
// steps, not correct rounding. Expected values come from an exact rational
// simulation of each 80-bit step.
TEST(TextToNumber, LongTextsFollowTheStepsNotCorrectRounding) {
  const struct {
    const char* text;
    Extended expected;
    Extended correctlyRounded;
    const char* why;
  } cases[] = {
      {"123456789012345678901234567890", 0x1.8ee90ff6c373e0ecp96L, 0x1.8ee90ff6c373e0eep96L,
       "value * 10 + digit rounds at each step beyond 19 digits"},
      {"1E600", 0x1.1d672e2852fdf64ep1993L, 0x1.1d672e2852fdf65p1993L,
       "10^600 is 10^24 * 10^64 * 10^512, three roundings"},
      {"1E-600", 0x1.cb40954c56aa7d36p-1994L, 0x1.cb40954c56aa7d34p-1994L,
       "division by the same three powers"},
      {"1E4000", 0x1.a3750647fcab18c4p13287L, 0x1.a3750647fcab18c2p13287L,
       "the largest third power, 10^3584"},
      {"1E-33", 0x1.4c4e977ba1f5bac4p-110L, 0x1.4c4e977ba1f5bac4p-110L,
       "10^1 then 10^32, here without a difference"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.expected, TextToNumber(c.text, ","));
    if (c.expected != c.correctlyRounded) {
      EXPECT_NE(c.correctlyRounded, TextToNumber(c.text, ","));
    }
  }
}

// Texts at the edges of the conversion, each value worked out by
// tools/rating-oracle in exact rationals, step by step as the conversion goes.
TEST(TextToNumber, PinnedValuesAsTheExactSimulationGivesThem) {
  for (const pinned::Conversion& c : pinned::kConversions) {
    SCOPED_TRACE(c.why);
    const std::optional<Extended> value = TextToNumber(c.text, c.separator);
    ASSERT_EQ(c.converts, value.has_value()) << '"' << c.text << '"';
    if (value) {
      EXPECT_EQ(ExtendedHex(Extended(c.value)), ExtendedHex(*value));
      EXPECT_TRUE(BitsOf(Extended(c.value)) == BitsOf(*value));
    }
  }
}

// Read on past 500, "1E-5000" would be 10^-5000, which quietly underflows to
// zero and converts; "1E5001" would overflow. Both fail because the digit
// after the 500 is left over.
TEST(TextToNumber, ExponentDigitsStopOnceTheyReach500) {
  const struct {
    const char* text;
    bool converts;
    const char* why;
  } cases[] = {
      {"1E-5000", false, "the last 0 is left over"},
      {"1E-500", true, "the stop is after the digit that reaches 500"},
      {"1E-4999", true, "4999 is read whole: 10^-4999 underflows quietly to zero"},
      {"0E-50000", false, "500 then 00 left over"},
      {"1E-0000000499", true, "leading zeros never reach 500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.converts, TextToNumber(c.text, ",").has_value()) << c.text;
  }
}

// The scaling's tables: each entry is the nearest 80-bit value of its power
// of ten, checked against a correctly rounding reading of "1eN".
Extended NearestPowerOfTen(int n) { return NearestExtended(("1e" + std::to_string(n)).c_str()); }

TEST(PowersOfTen, EveryEntryIsTheNearest80BitValue) {
  for (int n = 0; n < 32; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ExtendedHex(NearestPowerOfTen(n)), ExtendedHex(PowerOfTenLow(n)));
  }
  for (int j = 0; j < 16; ++j) {
    SCOPED_TRACE(32 * j);
    EXPECT_EQ(ExtendedHex(NearestPowerOfTen(32 * j)), ExtendedHex(PowerOfTenMid(j)));
  }
  for (int m = 0; m <= kMaxHighPowerStep; ++m) {
    SCOPED_TRACE(512 * m);
    EXPECT_EQ(ExtendedHex(NearestPowerOfTen(512 * m)), ExtendedHex(PowerOfTenHigh(m)));
  }
}

TEST(TextToNumber, ThousandsOfFractionDigitsNeitherCrashNorHang) {
  // 10^-6001 needs a third power beyond the 80-bit range: it is divided in
  // steps and the value underflows quietly to zero.
  EXPECT_EQ(0, TextToNumber("0," + std::string(6000, '0') + "1", ","));
  // 10^4900 with 5500 fraction digits: 10^-600, reached only if the division
  // by 10^5120 is done in steps rather than by an infinite power.
  const Extended v =
      TextToNumber("0," + std::string(599, '0') + "1" + std::string(4900, '0'), ",").value();
  EXPECT_NEAR(1.0, ToDouble(v * TextToNumber("1E600", ",").value()), 1e-15);
}

TEST(TextToNumber, TheTopOfTheRangeStillConverts) {
  EXPECT_GT(TextToNumber("1E4932", ","), 9.99e4931L);
  EXPECT_GT(TextToNumber("1,1E4932", ","), 1.09e4932L);
}

}  // namespace
}  // namespace zmr
