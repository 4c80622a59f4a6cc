// SPDX-License-Identifier: MIT
// The native arithmetic gives the pinned values whatever x87 control word
// its caller left, and gives the caller's word back.
#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "model/extended.h"
#include "model/format_rating.h"
#include "model/rating.h"
#include "model/text_to_number.h"
#include "tests/model/pinned_tables.h"

namespace zmr {
namespace {

using pinned::Kind;
const auto& kPinnedRatings = pinned::kRatings;
const auto& kPinnedConversions = pinned::kConversions;
using Pinned = pinned::Rating;
using PinnedConversion = pinned::Conversion;

std::string Hex(long double x) { return ExtendedHex(x); }

// The words a caller may leave: each changes the pinned values when the
// model computes under it. Bits 8-9 are the precision, 10-11 the rounding,
// 0-5 the exception masks; bit 6 always reads as 1.
struct CallerWord {
  std::uint16_t word;
  const char* why;
};
constexpr CallerWord kCallerWords[] = {
    {0x027F, "53-bit precision, as the Microsoft x64 convention starts a thread"},
    {0x007F, "24-bit precision"},
    {0x0F7F, "rounding toward zero"},
    {0x0B7F, "rounding up"},
    {0x077F, "rounding down"},
    {0x1372, "53-bit precision with invalid, zero divide and overflow unmasked"},
};

class X87ControlWordTest : public ::testing::Test {
 protected:
  void TearDown() override { WriteX87ControlWord(kModelX87ControlWord); }

  // Sets the caller's word and makes sure the processor computes under it,
  // so that a word that never took cannot pass: 1 + 2^-60 needs 61 bits, and
  // 1 +- 2^-70 round away from 1 only when rounding is directed.
  static void Use(const CallerWord& c) {
    // The flags an earlier case left would trap once unmasked.
    std::feclearexcept(FE_ALL_EXCEPT);
    WriteX87ControlWord(c.word);
    ASSERT_EQ(c.word, ReadX87ControlWord());
    volatile long double one = 1;
    volatile long double sixty = 0x1p-60L;
    volatile long double seventy = 0x1p-70L;
    const long double wide = one + sixty;
    const long double above = one + seventy;
    const long double below = one - seventy;
    EXPECT_EQ((c.word & 0x0300) == 0x0300, wide == 1 + 0x1p-60L)
        << "the precision does not follow the word";
    EXPECT_EQ((c.word & 0x0C00) != 0, above != 1 || below != 1)
        << "the rounding does not follow the word";
  }
};

TEST_F(X87ControlWordTest, RatingsAreThePinnedOnesAndTheCallersWordComesBack) {
  for (const CallerWord& w : kCallerWords) {
    SCOPED_TRACE(w.why);
    Use(w);
    for (const Pinned& c : kPinnedRatings) {
      SCOPED_TRACE(c.why);
      ClassCoefficients coefficients;
      LookUpClass(c.texts.shipClass, coefficients);
      const RatingInputs inputs =
          Transform(c.texts, [](const char* text) { return std::string_view(text); });
      RatingTrace trace;
      const RatingOutcome outcome = Rate(inputs, coefficients, ",", &trace);
      EXPECT_EQ(w.word, ReadX87ControlWord()) << "the caller's word is not given back";
      ASSERT_EQ(c.known, trace.known);
      for (int i = 0; i < RatingTrace::kTerms && i < c.known; ++i) {
        const auto t = static_cast<std::size_t>(i);
        EXPECT_EQ(Hex(c.terms[t]), Hex(trace.terms[t])) << "t" << i + 1;
      }
      if (c.known > RatingTrace::kTerms) {
        EXPECT_EQ(Hex(c.S), Hex(trace.S)) << "S";
      }
      if (c.known > RatingTrace::kTerms + 1) {
        EXPECT_EQ(Hex(c.R80), Hex(trace.R80)) << "R80";
      }
      if (c.known > RatingTrace::kTerms + 2) {
        EXPECT_EQ(c.R, trace.R) << std::hexfloat << trace.R;
      }
      if (const auto* label = std::get_if<RatingLabel>(&outcome)) {
        EXPECT_EQ(c.text, label->text);
      } else if (const auto* failure = std::get_if<RatingFailure>(&outcome)) {
        EXPECT_EQ(c.text, failure->message);
      }
    }
  }
}

TEST_F(X87ControlWordTest, ConversionsAreThePinnedOnes) {
  for (const CallerWord& w : kCallerWords) {
    SCOPED_TRACE(w.why);
    Use(w);
    for (const PinnedConversion& c : kPinnedConversions) {
      SCOPED_TRACE(c.why);
      const std::optional<Extended> value = TextToNumber(c.text, c.separator);
      EXPECT_EQ(w.word, ReadX87ControlWord());
      ASSERT_EQ(c.converts, value.has_value());
      if (value) {
        EXPECT_EQ(Hex(c.value), Hex(*value));
      }
    }
  }
}

// The label's first rounding works in 80 bits: these are cases of
// format_rating_test.cpp that come out otherwise at fewer bits or with
// another rounding.
TEST_F(X87ControlWordTest, LabelsRoundAsAt64Bits) {
  const struct {
    double rating;
    const char* label;
  } cases[] = {
      {0.185, "0.19"},          {1.115, "1.11"},  {0.285, "0.28"},
      {99.995, "100.00"},       {9.999, "10.00"}, {1e30, "1000000000000000020000000000000.00"},
      {122.60187924, "122.60"},
  };
  for (const CallerWord& w : kCallerWords) {
    SCOPED_TRACE(w.why);
    Use(w);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      EXPECT_EQ(c.label, FormatRating(c.rating));
      EXPECT_EQ(w.word, ReadX87ControlWord());
    }
  }
}

// A caller that unmasks exceptions: the model's own flags (an overflow, and
// the precision flag of nearly every operation) must not trap at the
// caller's next x87 instruction, and the model itself must not trap either.
TEST_F(X87ControlWordTest, TheModelsFlagsDoNotTrapInTheCaller) {
  const CallerWord unmasking[] = {
      kCallerWords[5],
      {0x0360, "64-bit precision, nearest, every exception unmasked"},
  };
  const struct {
    RatingInputs inputs;
    const char* outcome;
  } cases[] = {
      {{"Фрегат", "3000", "14,5", "35,2", "0,45", "2000", "150", "450", "24"}, "122.60"},
      {{"Мановар", "1E4000", "0", "0", "0", "0", "187", "0", "42"}, "EOverflow"},
      {{"Frigate", "3000", "14,5", "35,2", "0,45", "2000", "150", "450", "24"}, "EZeroDivide"},
  };
  for (const CallerWord& w : unmasking) {
    SCOPED_TRACE(w.why);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.outcome);
      Use(w);
      ClassCoefficients coefficients;
      LookUpClass(c.inputs.shipClass, coefficients);
      const RatingOutcome outcome = Rate(c.inputs, coefficients, ",");
      volatile long double one = 1;
      volatile long double two = 2;
      const long double sum = one + two;  // exact: raises nothing of its own
      EXPECT_EQ(3, sum);
      EXPECT_EQ(w.word, ReadX87ControlWord());
      if (const auto* label = std::get_if<RatingLabel>(&outcome)) {
        EXPECT_EQ(c.outcome, label->text);
      } else {
        EXPECT_EQ(c.outcome, std::get<RatingFailure>(outcome).name());
      }
    }
  }
}

}  // namespace
}  // namespace zmr
