// SPDX-License-Identifier: MIT
// The 80-bit arithmetic itself, whichever provides it: the x87's rounding,
// range, subnormals, signed zeros and conversions, which the MPFR arithmetic
// must copy exactly. Every expectation is a property of the x87 extended
// format, written as a hexadecimal literal (exact in x87 and in binary128).
#include "model/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace zmr {
namespace {

// Computes edge cases of Extended and compares each result with a value worked out beforehand.
// Operands are mostly built from hexadecimal long double literals, so that ties and limits are hit
// to the bit. Most results are read back as text through Hex, and the last test pins that text
// itself. The tests share only these limits of the format and Hex, and run in any order.
constexpr long double kMinSubnormal = 0x1p-16445L;
constexpr long double kMinNormal = 0x1p-16382L;
constexpr long double kMax = 0x1.fffffffffffffffep16383L;

// Comparing text shows what == cannot: -0 equals +0, and a NaN differs from itself. The leading
// hex digit holds the top four of the 64 bits, so a normal number starts with 8 to f and 1 reads
// 0x8p-3. A smaller leading digit with the exponent p-16385 marks a subnormal.
std::string Hex(const Extended& x) { return ExtendedHex(x); }

TEST(Extended, RoundsToNearestTiesToEven) {
  const Extended one = 1;
  // From 1 up to 2 the last of the 64 bits weighs 2^-63, so adding 2^-64 below lands exactly
  // halfway between two neighbours.
  const Extended ulp = Extended(0x1p-63L);
  EXPECT_EQ("0x8p-3", Hex(one + Extended(0x1p-64L))) << "half an ulp on an even significand stays";
  EXPECT_EQ("0x8.000000000000002p-3", Hex((one + ulp) + Extended(0x1p-64L)))
      << "half an ulp on an odd significand goes up to even";
  EXPECT_EQ("0x8.000000000000001p-3", Hex(one + Extended(0x1.8p-64L))) << "more than half goes up";
  // The hex digits of 2/3 repeat a for ever; what is cut off is more than half a unit, so the last
  // digit goes up to b. In 1/10 the last c becomes d for the same reason.
  EXPECT_EQ("0xa.aaaaaaaaaaaaaabp-4", Hex(Extended(2) / Extended(3)));
  EXPECT_EQ("0xc.ccccccccccccccdp-7", Hex(Extended(1) / Extended(10)));
}

// MPFR has no subnormals of its own: without mpfr_subnormalize these keep
// 64 bits where the x87 keeps fewer, or round twice.
TEST(Extended, GradualUnderflowLikeTheX87) {
  // The last hex digit of a p-16385 text counts units of 2^-16445. A third of the smallest normal
  // is 2^63 / 3 of them, 0x2aaaaaaaaaaaaaaa and two thirds, hence the final b.
  const struct {
    Extended value;
    const char* hex;
    const char* why;
  } cases[] = {
      {Extended(kMinNormal) / Extended(2), "0x4p-16385", "half the smallest normal is a subnormal"},
      {Extended(kMinNormal) / Extended(3), "0x2.aaaaaaaaaaaaaabp-16385",
       "a subnormal keeps only the bits above 2^-16445"},
      {Extended(kMinSubnormal) * Extended(0.5), "0x0p+0",
       "half the smallest subnormal: a tie, to even zero"},
      {Extended(kMinSubnormal) * Extended(1.5), "0x0.000000000000002p-16385",
       "one and a half: a tie, to even 2"},
      {Extended(kMinSubnormal) * Extended(0x1.0000000000001p-1), "0x0.000000000000001p-16385",
       "just above half rounds up to the smallest"},
      // (2^62 - 1) 2^-16445 (1 + 2^-63) lies just above its subnormal, by less
      // than half a unit; rounded first to 64 bits it would be a tie, and then
      // round to the even 2^-16383. The ternary value passed to
      // mpfr_subnormalize is what prevents that.
      {Extended(0x3fffffffffffffffp-16445L) * Extended(0x8000000000000001p-63L),
       "0x3.fffffffffffffffp-16385", "rounded once at the subnormal's own exponent, not twice"},
      {Extended(kMinNormal) - Extended(kMinSubnormal), "0x7.fffffffffffffffp-16385",
       "the largest subnormal"},
      {Extended(-kMinSubnormal) / Extended(4), "-0x0p+0", "an underflow keeps its sign"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.hex, Hex(c.value));
  }
}

TEST(Extended, OverflowGivesInfinity) {
  EXPECT_EQ("0xf.fffffffffffffffp+16380", Hex(Extended(kMax)));
  EXPECT_EQ("inf", Hex(Extended(kMax) * Extended(2)));
  EXPECT_EQ("-inf", Hex(Extended(kMax) * Extended(-2)));
  // The largest value has the exponent 16383, so its last bit weighs 2^(16383 - 63) = 2^16320.
  // That makes 2^16318 a quarter of a unit and 2^16319 exactly half.
  EXPECT_EQ("0xf.fffffffffffffffp+16380", Hex(Extended(kMax) + Extended(0x1p16318L)))
      << "a quarter of an ulp more still rounds down to the largest";
  EXPECT_EQ("inf", Hex(Extended(kMax) + Extended(0x1p16319L)))
      << "half an ulp more is a tie that rounds to the even 2^16384: overflow";
  EXPECT_FALSE(IsFinite(Extended(kMax) * Extended(2)));
  EXPECT_TRUE(IsFinite(Extended(kMax)));
}

TEST(Extended, SignedZeros) {
  const Extended zero = 0;
  // The integer 0 carries no sign, so the negative zero has to come from the unary minus.
  const Extended negativeZero = -zero;
  EXPECT_EQ("-0x0p+0", Hex(negativeZero));
  EXPECT_EQ("0x0p+0", Hex(negativeZero + zero)) << "-0 + +0 is +0";
  EXPECT_EQ("-0x0p+0", Hex(negativeZero + negativeZero));
  EXPECT_EQ("0x0p+0", Hex(Extended(1) - Extended(1))) << "an exact zero difference is +0";
  EXPECT_EQ("-0x0p+0", Hex(zero / Extended(-1.85)));
  EXPECT_EQ("-0x0p+0", Hex(negativeZero * Extended(5)));
  EXPECT_TRUE(negativeZero == zero);
  EXPECT_EQ(0.0, ToDouble(negativeZero));
  // The comparison with 0.0 passes for either zero; only the sign bit shows that the conversion
  // kept the minus.
  EXPECT_TRUE(std::signbit(ToDouble(negativeZero)));
}

TEST(Extended, NaNAndInfinities) {
  const Extended inf = Extended(std::numeric_limits<double>::infinity());
  const Extended nan = inf - inf;
  EXPECT_EQ("-nan", Hex(nan)) << "every NaN reads as the x87's default NaN";
  // The two NaNs come from different sources, an invalid subtraction and a library constant, and
  // must still give the same bits.
  EXPECT_TRUE(BitsOf(nan) == BitsOf(Extended(std::numeric_limits<long double>::quiet_NaN())));
  EXPECT_FALSE(nan == nan);
  EXPECT_FALSE(IsFinite(nan));
  EXPECT_EQ("inf", Hex(Extended(1) / Extended(0)));
  EXPECT_EQ("-inf", Hex(Extended(-1) / Extended(0)));
  EXPECT_EQ("-nan", Hex(Extended(0) / Extended(0)));
  EXPECT_TRUE(std::isnan(ToDouble(nan)));
}

// Doubles, integers and literals enter exactly.
TEST(Extended, ConversionsInAreExact) {
  EXPECT_EQ("0xf.fffffffffffffffp+60", Hex(Extended(std::uint64_t{0xffffffffffffffff})));
  EXPECT_EQ("-0x8p+28", Hex(Extended(std::numeric_limits<std::int32_t>::min())));
  EXPECT_EQ("0x8p-1077", Hex(Extended(0x1p-1074)))
      << "the smallest subnormal double is normal here";
  // A double brings only 53 bits, so the digits stop early and the rest are zero; the conversion
  // must not extend the 3s to the full 64 bits.
  EXPECT_EQ("0x9.333333333333p-1", Hex(Extended(4.6))) << "the double nearest 4.6, exactly";
  EXPECT_EQ("0x0.000000000000001p-16385", Hex(Extended(kMinSubnormal)));
  // The L suffix matters: without it the literal would be rounded to a double first and lose its
  // last bits.
  EXPECT_EQ("0xe.d70a3d70a3d70a4p-2", Hex(Extended(0xe.d70a3d70a3d70a4p-2L)));
}

// The rating's last step: one rounding to a double, ties to even, with the
// double's own subnormals and overflow.
TEST(Extended, ToDoubleRoundsOnceToNearestEven) {
  // Near 1 a double's last bit weighs 2^-52. The first row is 1 + 2^-53, half a unit, and goes
  // down to the even 1; the second is one and a half units and goes up to two.
  const struct {
    long double value;
    double expected;
    const char* why;
  } cases[] = {
      {0x1.00000000000008p0L, 1.0, "a tie on an even double stays"},
      {0x1.00000000000018p0L, 0x1.0000000000002p0, "a tie on an odd double goes up"},
      {0x1.0000000000000802p0L, 0x1.0000000000001p0, "just above the tie"},
      {0x1.fffffffffffff7fep1023L, 0x1.fffffffffffffp1023,
       "just below the tie: the largest double"},
      {0x1.fffffffffffff8p1023L, std::numeric_limits<double>::infinity(),
       "the tie above it: overflow"},
      {0x1p-1075L, 0.0, "half the smallest subnormal: a tie, to even zero"},
      {0x1.8p-1075L, 0x1p-1074, "three quarters: up to the smallest"},
      {0x1.8p-1074L, 0x1p-1073, "one and a half subnormal units: a tie, to even 2"},
      {0x1.0000000000000002p-1060L, 0x1p-1060, "a subnormal double, rounded once"},
      {-0x1p-1080L, -0.0, "an underflow keeps its sign"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const double r = ToDouble(Extended(c.value));
    EXPECT_EQ(c.expected, r) << std::hexfloat << r;
    // Needed for the last row, where -0.0 and 0.0 compare equal.
    EXPECT_EQ(std::signbit(c.expected), std::signbit(r));
  }
}

TEST(Extended, RoundToWholeTiesToEven) {
  const struct {
    long double value;
    // Unsigned because of the row 2^63 - 1/2: it ties between the odd 2^63 - 1 and the even 2^63,
    // which a signed 64-bit integer cannot hold.
    std::uint64_t whole;
  } cases[] = {{0.5L, 0},
               {1.5L, 2},
               {2.5L, 2},
               {2.5000000000000000002L, 3},
               {0x1.fffffffffffffffcp62L, 0x7fffffffffffffff},
               {0x1.fffffffffffffffep62L, 0x8000000000000000},
               {1.6e18L, 1600000000000000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(Extended(c.value)));
    EXPECT_EQ(c.whole, ToUint64(RoundToWhole(Extended(c.value))));
  }
}

TEST(Extended, HexAndDecimalText) {
  EXPECT_EQ("0x8p-3", Hex(Extended(1)));
  EXPECT_EQ("-0xc.8p+3", Hex(Extended(-100)));
  // The nearest 64-bit value to a tenth lies about 1.36e-21 above it, which shows as the final 1
  // at 21 significant digits.
  EXPECT_EQ("0.100000000000000000001", ExtendedDecimal(Extended(1) / Extended(10), 21));
  EXPECT_EQ("1.18973149535723176502e+4932", ExtendedDecimal(Extended(kMax), 21));
  EXPECT_EQ("3.64519953188247460253e-4951", ExtendedDecimal(Extended(kMinSubnormal), 21));
  const Extended inf = Extended(kMax) * Extended(2);
  EXPECT_EQ("inf", ExtendedDecimal(inf, 21));
  EXPECT_EQ("-inf", ExtendedDecimal(-inf, 21));
  EXPECT_EQ("-nan", ExtendedDecimal(inf - inf, 21)) << "the x87's default NaN, as glibc prints it";
  EXPECT_EQ("-0", ExtendedDecimal(-Extended(0), 21));
}

}  // namespace
}  // namespace zmr
