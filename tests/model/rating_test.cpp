// SPDX-License-Identifier: MIT
#include "model/rating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <variant>

#include "model/format_rating.h"
#include "model/text_to_number.h"
#include "tests/model/nearest_extended.h"
#include "tests/model/pinned_tables.h"
#include "tests/support/worked_examples.h"

namespace zmr {
namespace {

using Texts = RatingTexts;

ClassCoefficients CoefficientsOf(const std::string& name) {
  ClassCoefficients c;
  LookUpClass(name, c);
  return c;
}

// What the window would show: the label text, "<incomplete>", "<message>",
// or "<EName> message" for an error.
std::string LabelOf(const RatingInputs& t, const ClassCoefficients& c, std::string_view sep = ",") {
  const RatingOutcome outcome = Rate(t, c, sep);
  if (const auto* label = std::get_if<RatingLabel>(&outcome)) return label->text;
  if (const auto* failure = std::get_if<RatingFailure>(&outcome)) {
    return "<" + std::string(failure->name()) + "> " + failure->message;
  }
  return std::holds_alternative<RatingNoClass>(outcome) ? "<message>" : "<incomplete>";
}
std::string LabelOf(const Texts& t, const ClassCoefficients& c, std::string_view sep = ",") {
  return LabelOf(ViewsOf(t), c, sep);
}

// The rating R of converted values, or NaN where the run fails.
double RatingOf(const FieldValues& x, double d, const ClassCoefficients& c) {
  RatingTrace trace;
  if (RateValues(x, d, c, trace)) return std::nan("");
  return trace.R;
}

const Texts kFrigate{"Фрегат", "3000", "14,5", "35,2", "0,45", "2000", "150", "450", "24"};

TEST(Rating, WorkedExamples) {
  for (const testing::WorkedExample& e : testing::kWorkedExamples) {
    SCOPED_TRACE(e.why);
    const RatingInputs& texts = e.texts;
    const ClassCoefficients coefficients = CoefficientsOf(std::string(texts.shipClass));
    EXPECT_EQ(e.label, LabelOf(texts, coefficients));
    // To the last bit: a constant widened from a double, or a term rounded to
    // 64 bits early, moves it.
    const auto value = [](std::string_view text) { return TextToNumber(text, ",").value(); };
    const FieldValues x{value(texts.hull),        value(texts.speed), value(texts.manoeuvrability),
                        value(texts.closeHauled), value(texts.hold),  value(texts.crew1),
                        value(texts.crew2)};
    const double d = texts.calibre == "42"   ? 4.6
                     : texts.calibre == "24" ? coefficients.CaliberFactor24
                                             : coefficients.CaliberFactor12;
    EXPECT_EQ(e.rating, RatingOf(x, d, coefficients));
  }
}

// Compared bit for bit, and shown as glibc's %La shows an x87 value.
void ExpectBits(Extended expected, Extended actual, const char* what) {
  EXPECT_EQ(ExtendedHex(expected), ExtendedHex(actual)) << what;
  EXPECT_TRUE(BitsOf(expected) == BitsOf(actual)) << what;
}

using pinned::Kind;

Kind KindOf(const RatingOutcome& outcome) {
  if (std::holds_alternative<RatingLabel>(outcome)) return Kind::Label;
  if (std::holds_alternative<RatingIncomplete>(outcome)) return Kind::Incomplete;
  if (std::holds_alternative<RatingNoClass>(outcome)) return Kind::NoClass;
  switch (std::get<RatingFailure>(outcome).kind) {
    case RatingErrorKind::EConvertError:
      return Kind::EConvertError;
    case RatingErrorKind::EOverflow:
      return Kind::EOverflow;
    case RatingErrorKind::EInvalidOp:
      return Kind::EInvalidOp;
    case RatingErrorKind::EZeroDivide:
      return Kind::EZeroDivide;
  }
  return Kind::Label;
}

// Every case tools/rating-oracle pins.
using Pinned = pinned::Rating;
const auto& kPinned = pinned::kRatings;

// The run of a pinned case, from a fresh trace. The class box's text is
// looked up as the window would: an unknown text leaves every coefficient 0.
struct PinnedRun {
  RatingOutcome outcome;
  RatingTrace trace;
};

PinnedRun RunPinned(const Pinned& c) {
  ClassCoefficients coefficients;
  LookUpClass(c.texts.shipClass, coefficients);
  const RatingInputs inputs =
      Transform(c.texts, [](const char* text) { return std::string_view(text); });
  PinnedRun run;
  run.outcome = Rate(inputs, coefficients, ",", &run.trace);
  return run;
}

const Pinned& PinnedCase(std::string_view why) {
  for (const Pinned& c : kPinned) {
    if (why == c.why) return c;
  }
  ADD_FAILURE() << "no pinned case \"" << why << '"';
  return kPinned[0];
}

// Every term, S, R80 and R to the last bit, over the five coefficient groups,
// all five calibres, each failure in its order, and the conversion's edges.
TEST(PinnedRating, EveryValueAsTheExactSimulationGivesIt) {
  for (const Pinned& c : kPinned) {
    SCOPED_TRACE(c.why);
    const PinnedRun run = RunPinned(c);
    ASSERT_EQ(c.kind, KindOf(run.outcome));
    if (const auto* label = std::get_if<RatingLabel>(&run.outcome)) {
      EXPECT_EQ(c.text, label->text);
    } else if (const auto* failure = std::get_if<RatingFailure>(&run.outcome)) {
      EXPECT_EQ(c.text, failure->message);
    }
    ASSERT_EQ(c.known, run.trace.known);
    const char* names[] = {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9"};
    for (int i = 0; i < RatingTrace::kTerms && i < c.known; ++i) {
      ExpectBits(c.terms[static_cast<std::size_t>(i)], run.trace.terms[static_cast<std::size_t>(i)],
                 names[i]);
    }
    if (c.known > RatingTrace::kTerms) ExpectBits(c.S, run.trace.S, "S");
    if (c.known > RatingTrace::kTerms + 1) ExpectBits(c.R80, run.trace.R80, "R80");
    if (c.known > RatingTrace::kTerms + 2) {
      EXPECT_EQ(std::signbit(c.R), std::signbit(run.trace.R));
      EXPECT_EQ(c.R, run.trace.R) << std::hexfloat << run.trace.R;
    }
  }
}

// The regressions below each guard one fault that let the final double pass:
// they look at the 80-bit values, where the fault shows.

// The worked example's terms, S and R80 all carry bits below a double's 53:
// computed in double (or with the first term cut to 53 bits) they differ.
TEST(PinnedRating, TermsAreNotComputedInDoubleNorRoundedToDoubleEarly) {
  const Pinned& c = PinnedCase("worked example, Мановар group (divisor 0.7), calibre 24");
  const PinnedRun run = RunPinned(c);
  ASSERT_EQ(RatingTrace::kAll, run.trace.known);
  ExpectBits(c.terms[0], run.trace.terms[0], "t1");
  EXPECT_NE(c.terms[0], static_cast<long double>(static_cast<double>(c.terms[0])))
      << "t1 needs more than 53 bits, or the test could not tell";
  ExpectBits(c.S, run.trace.S, "S");
  ExpectBits(c.R80, run.trace.R80, "R80");
}

// Each decimal constant of the terms surfaces alone when its field holds the
// divisor of its term: x / 115.5 = 1, so t1 is the constant 3.71 itself.
TEST(PinnedRating, ConstantsAreNearest80BitValuesNotWidenedDoubles) {
  const struct {
    std::string_view RatingInputs::*field;
    const char* text;  // the divisor of its term
    std::size_t term;
    const char* decimal;
    long double constant;  // its nearest 80-bit value (tools/rating-oracle)
  } cases[] = {
      {&RatingInputs::hull, "115,5", 0, "3.71", 0xe.d70a3d70a3d70a4p-2L},
      {&RatingInputs::hold, "76,5", 1, "0.92", 0xe.b851eb851eb851fp-4L},
      {&RatingInputs::speed, "0,1782", 2, "1.7", 0xd.99999999999999ap-3L},
      {&RatingInputs::manoeuvrability, "0,77", 3, "1.17", 0x9.5c28f5c28f5c28fp-3L},
      {&RatingInputs::closeHauled, "0,11", 4, "0.31", 0x9.eb851eb851eb852p-5L},
      {&RatingInputs::crew2, "9,33", 6, "1.12", 0x8.f5c28f5c28f5c29p-3L},
  };
  const ClassCoefficients none;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decimal);
    ExpectBits(NearestExtended(c.decimal), Extended(c.constant),
               "a correctly rounding reading agrees");
    EXPECT_NE(c.constant, static_cast<long double>(std::strtod(c.decimal, nullptr)))
        << "a widened double would look the same";
    // Every other term zero: t6 is zero with the crew at 187.
    RatingInputs inputs{"Фрегат!", "0", "0", "0", "0", "0", "187", "0", "42"};
    inputs.*c.field = c.text;
    RatingTrace trace;
    Rate(inputs, none, ",", &trace);
    ASSERT_GE(trace.known, RatingTrace::kTerms);
    ExpectBits(c.constant, trace.terms[c.term], "the term");
  }
}

// All twelve, against a correctly rounding reading of each decimal.
TEST(PinnedRating, EveryDecimalConstantIsItsNearest80BitValue) {
  for (const DecimalConstant& c : RatingDecimalConstants()) {
    SCOPED_TRACE(c.decimal);
    ExpectBits(NearestExtended(c.decimal), c.value, "the constant");
    EXPECT_FALSE(BitsOf(Extended(std::strtod(c.decimal, nullptr))) == BitsOf(c.value))
        << "a widened double would look the same";
  }
}

// Added t1 first: from t9 down, this sum ends one unit higher.
TEST(PinnedRating, TermsAreAddedFromT1ToT9) {
  const Pinned& c = PinnedCase("taken from t9 down to t1 the sum would differ in its last bit");
  const PinnedRun run = RunPinned(c);
  ExpectBits(c.S, run.trace.S, "S");
  Extended reversed = run.trace.terms[8];
  for (int i = 7; i >= 0; --i) reversed = reversed + run.trace.terms[static_cast<std::size_t>(i)];
  EXPECT_FALSE(BitsOf(reversed) == BitsOf(run.trace.S)) << "the order shows in this case";
}

// Without the sum's own range test, the zero class divisor would answer
// first: EZeroDivide instead of EOverflow.
TEST(PinnedRating, AnOverflowingTermWithNoClassIsAnOverflowNotADivisionByZero) {
  const PinnedRun run =
      RunPinned(PinnedCase("no class and a term overflows: the overflow comes first"));
  ASSERT_EQ(Kind::EOverflow, KindOf(run.outcome));
  EXPECT_EQ(RatingTrace::kTerms + 1, run.trace.known);
  EXPECT_FALSE(IsFinite(run.trace.S));
}

// A trace handed in twice tells only what the second run reached.
TEST(PinnedRating, AReusedTraceForgetsTheEarlierRun) {
  RatingTrace trace;
  ClassCoefficients frigate = CoefficientsOf("Фрегат");
  Rate(ViewsOf(kFrigate), frigate, ",", &trace);
  ASSERT_EQ(RatingTrace::kAll, trace.known);
  Texts bad = kFrigate;
  bad.hull = "x";
  Rate(ViewsOf(bad), frigate, ",", &trace);
  EXPECT_EQ(0, trace.known);
}

TEST(Rating, NothingWhileAnyValueIsEmpty) {
  const ClassCoefficients frigate = CoefficientsOf("Фрегат");
  const struct {
    std::string Texts::*field;
    const char* name;
  } values[] = {{&Texts::hull, "hull"},
                {&Texts::speed, "speed"},
                {&Texts::manoeuvrability, "manoeuvrability"},
                {&Texts::closeHauled, "close-hauled"},
                {&Texts::hold, "hold"},
                {&Texts::crew1, "crew left"},
                {&Texts::crew2, "crew right"},
                {&Texts::calibre, "calibre"}};
  for (const auto& value : values) {
    Texts t = kFrigate;
    t.*value.field = "";
    SCOPED_TRACE(value.name);
    EXPECT_EQ("<incomplete>", LabelOf(t, frigate));
    t.shipClass = std::string(kClassPlaceholder);
    EXPECT_EQ("<incomplete>", LabelOf(t, frigate)) << "no message before all are filled";
  }
  Texts blank = kFrigate;
  blank.hull = " ";
  EXPECT_EQ("<EConvertError> ' ' is not a valid floating point value", LabelOf(blank, frigate))
      << "a blank is not empty";
}

TEST(Rating, ThePlaceholderGivesTheMessageBeforeAnyConversion) {
  Texts t = kFrigate;
  t.shipClass = std::string(kClassPlaceholder);
  t.hull = "abc";
  t.calibre = "xyz";
  EXPECT_EQ("<message>", LabelOf(t, CoefficientsOf("Фрегат")));
}

TEST(Rating, CalibreChoosesItsFactor) {
  // Hull alone carries the rating; the calibre term is 75 * D.
  const ClassCoefficients barkas = CoefficientsOf("Баркас");
  const auto labelFor = [&](const char* calibre, std::string_view sep = ",") {
    Texts t{"Баркас", "0", "0", "0", "0", "0", "187", "0", calibre};
    return LabelOf(t, barkas, sep);
  };
  const auto labelForFactor = [&](double d) {
    const FieldValues x{.hull = 0,
                        .speed = 0,
                        .manoeuvrability = 0,
                        .closeHauled = 0,
                        .hold = 0,
                        .crew1 = 187,
                        .crew2 = 0};
    return FormatRating(RatingOf(x, d, barkas));
  };
  const struct {
    const char* calibre;
    double factor;
    const char* why;
  } cases[] = {
      {"12", 2.95, "CaliberFactor12"},
      {"16", 3.45, "CaliberFactor16"},
      {"24", 3.95, "CaliberFactor24"},
      {"32", 4.0, "CaliberFactor32"},
      {"42", 4.6, "42 has no factor of its own"},
      {"12,0", 2.95, "twelve written another way"},
      {" 12", 2.95, "a leading blank"},
      {"1,2E1", 2.95, "twelve with an exponent"},
      {"13", 4.6, "any other calibre"},
      {"-12", 4.6, "minus twelve is not twelve"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(labelForFactor(c.factor), labelFor(c.calibre));
  }
  EXPECT_NE(labelForFactor(2.95), labelForFactor(4.6));
}

TEST(Rating, TheFirstTextThatFailsNamesTheError) {
  const ClassCoefficients frigate = CoefficientsOf("Фрегат");
  const struct {
    Texts texts;
    const char* shown;
    const char* why;
  } cases[] = {
      // Each wrong text is its term's letter: a hull, b hold, c speed, d
      // manoeuvrability, e close-hauled, f and g crew, h calibre.
      {{"Фрегат", "a", "c", "d", "e", "b", "f", "g", "h"},
       "<EConvertError> 'h' is not a valid floating point value",
       "the calibre box is converted first"},
      {{"Фрегат", "a", "c", "d", "e", "b", "f", "g", "24"},
       "<EConvertError> 'a' is not a valid floating point value",
       "then the hull"},
      {{"Фрегат", "1", "c", "d", "e", "b", "f", "g", "24"},
       "<EConvertError> 'b' is not a valid floating point value",
       "then the hold, below the speed in the window but before it"},
      {{"Фрегат", "1", "3", "4", "5", "2", "6", "g", "24"},
       "<EConvertError> 'g' is not a valid floating point value",
       "the right crew number last"},
      {{"Фрегат", "3000", "14.5", "35,2", "0,45", "2000", "150", "450", "24"},
       "<EConvertError> '14.5' is not a valid floating point value",
       "a full stop where the separator is a comma"},
      {{"Фрегат", " ", "14", "35", "0", "2000", "150", "450", "24"},
       "<EConvertError> ' ' is not a valid floating point value",
       "the blank shows between the apostrophes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.shown, LabelOf(c.texts, frigate));
  }
}

TEST(Rating, SeparatorDecidesWhatConverts) {
  const ClassCoefficients frigate = CoefficientsOf("Фрегат");
  Texts dotted = kFrigate;
  dotted.speed = "14.5";
  dotted.manoeuvrability = "35.2";
  dotted.closeHauled = "0.45";
  EXPECT_EQ("122.60", LabelOf(dotted, frigate, "."));
  EXPECT_EQ("<EConvertError> '14,5' is not a valid floating point value",
            LabelOf(kFrigate, frigate, "."));
}

TEST(Rating, ArithmeticErrors) {
  const ClassCoefficients none;  // no class recognised yet: all zero
  const struct {
    Texts texts;
    ClassCoefficients coefficients;
    const char* shown;
    const char* why;
  } cases[] = {
      {{"Фрегат!", "0", "0", "0", "0", "0", "187", "0", "12"},
       none,
       "<EInvalidOp> Invalid floating point operation",
       "zero divisor and a zero sum: 0 / 0"},
      {{"Фрегат!", "0", "0", "0", "0", "0", "187", "0", "42"},
       none,
       "<EZeroDivide> Floating point division by zero",
       "zero divisor, sum 345"},
      {{"Фрегат", "1E4000", "0", "0", "0", "0", "187", "0", "42"},
       CoefficientsOf("Фрегат"),
       "<EOverflow> Floating point overflow",
       "fine in 80 bits, too large for 64"},
      {{"Фрегат", "0", "9E4931", "0", "0", "0", "187", "0", "42"},
       CoefficientsOf("Фрегат"),
       "<EOverflow> Floating point overflow",
       "a term overflows 80 bits"},
      {{"Фрегат", "1E4931", "-9E4931", "0", "0", "0", "187", "0", "42"},
       CoefficientsOf("Фрегат"),
       "<EOverflow> Floating point overflow",
       "an overflowing term in a sum that would be NaN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.shown, LabelOf(c.texts, c.coefficients));
  }
}

TEST(Rating, PastedSignsAndExponents) {
  const ClassCoefficients frigate = CoefficientsOf("Фрегат");
  const struct {
    Texts texts;
    const char* label;
    const char* why;
  } cases[] = {
      {{"Фрегат", "-13604,86", "0", "0", "0", "0", "187", "0", "42"},
       "-0.00",
       "a negative rating that rounds to zero keeps its sign"},
      {{"Фрегат", "1E300", "0", "0", "0", "0", "187", "0", "42"}, " 5.1E+0297", "exponent form"},
      {{"Фрегат", "-2000", "14", "35", "0", "2000", "150", "450", "24"},
       "96.10",
       "a negative hull"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.label, LabelOf(c.texts, frigate));
  }
}

TEST(Rating, AnUnknownClassTextRatesWithTheCoefficientsItIsGiven) {
  Texts t = kFrigate;
  t.shipClass = "Фрега";  // a letter deleted after the frigate was chosen
  EXPECT_EQ("122.60", LabelOf(t, CoefficientsOf("Фрегат")));
}

}  // namespace
}  // namespace zmr
