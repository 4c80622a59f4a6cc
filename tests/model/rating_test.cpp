#include "rating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "format_rating.h"
#include "text_to_number.h"

namespace zmr {
namespace {

// The inputs as the window holds them: class box, Edit1 .. Edit7, calibre box.
// Mind the order: Edit2 is the hold, Edit3 the speed.
struct Texts {
  std::string shipClass, hull, hold, speed, manoeuvre, closeHauled, crew1, crew2, calibre;
  RatingInputs inputs() const {
    return {shipClass, {hull, hold, speed, manoeuvre, closeHauled, crew1, crew2}, calibre};
  }
};

ClassCoefficients CoefficientsOf(const std::string& name) {
  ClassCoefficients c;
  LookUpClass(name, c);
  return c;
}

// What the window would show: the label text, "<incomplete>", "<message>",
// or "<EName> message" for an error.
std::string LabelOf(const Texts& t, const ClassCoefficients& c, std::string_view sep = ",") {
  const RatingOutcome outcome = Rate(t.inputs(), c, sep);
  if (const auto* label = std::get_if<RatingLabel>(&outcome)) return label->text;
  if (const auto* failure = std::get_if<RatingFailure>(&outcome)) {
    return "<" + std::string(failure->name()) + "> " + failure->message;
  }
  return std::holds_alternative<RatingNoClass>(outcome) ? "<message>" : "<incomplete>";
}

// The rating R of converted values, or NaN where the run fails.
double RatingOf(const std::array<Extended, 7>& x, double d, const ClassCoefficients& c) {
  RatingTrace trace;
  if (RateValues(x, d, c, trace)) return std::nan("");
  return trace.R;
}

const Texts kFrigate{"Фрегат", "3000", "2000", "14,5", "35,2", "0,45", "150", "450", "24"};

TEST(Rating, WorkedExamples) {
  const struct {
    Texts texts;
    const char* label;
    double rating;  // from an exact rational simulation of every 80-bit step
  } cases[] = {
      {kFrigate, "122.60", 0x1.ea6852d3e53fbp+6},
      {{"Баркас", "800", "300", "13,2", "50,5", "0,6", "40", "60", "12"},
       "40.27",
       0x1.422f9324da8f3p+5},
      {{"Мановар", "12000", "5000", "11,7", "22,1", "0,3", "800", "999", "42"},
       "194.83",
       0x1.85a7d47475d33p+7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texts.shipClass);
    const ClassCoefficients coefficients = CoefficientsOf(c.texts.shipClass);
    EXPECT_EQ(c.label, LabelOf(c.texts, coefficients));
    // To the last bit: a constant widened from a double, or a term rounded to
    // 64 bits early, moves it.
    std::array<Extended, 7> x{};
    const auto& edits = c.texts.inputs().edits;
    for (std::size_t i = 0; i < 7; ++i) x[i] = TextToNumber(edits[i], ",").value();
    const double d = c.texts.calibre == "42"   ? 4.6
                     : c.texts.calibre == "24" ? coefficients.CaliberFactor24
                                               : coefficients.CaliberFactor12;
    EXPECT_EQ(c.rating, RatingOf(x, d, coefficients));
  }
}

TEST(Rating, NothingWhileAnyValueIsEmpty) {
  const ClassCoefficients frigate = CoefficientsOf("Фрегат");
  for (int field = 0; field < 8; ++field) {
    Texts t = kFrigate;
    std::string* value[] = {&t.hull,        &t.hold,  &t.speed, &t.manoeuvre,
                            &t.closeHauled, &t.crew1, &t.crew2, &t.calibre};
    *value[field] = "";
    SCOPED_TRACE(field);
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
    const std::array<Extended, 7> x{0, 0, 0, 0, 0, 187, 0};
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
      {{"Фрегат", "a", "b", "c", "d", "e", "f", "g", "h"},
       "<EConvertError> 'h' is not a valid floating point value",
       "the calibre box is converted first"},
      {{"Фрегат", "a", "b", "c", "d", "e", "f", "g", "24"},
       "<EConvertError> 'a' is not a valid floating point value",
       "then Edit1"},
      {{"Фрегат", "1", "b", "c", "d", "e", "f", "g", "24"},
       "<EConvertError> 'b' is not a valid floating point value",
       "then Edit2, the hold, before Edit3"},
      {{"Фрегат", "1", "2", "3", "4", "5", "6", "g", "24"},
       "<EConvertError> 'g' is not a valid floating point value",
       "Edit7 last"},
      {{"Фрегат", "3000", "2000", "14.5", "35,2", "0,45", "150", "450", "24"},
       "<EConvertError> '14.5' is not a valid floating point value",
       "a full stop where the separator is a comma"},
      {{"Фрегат", " ", "2000", "14", "35", "0", "150", "450", "24"},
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
  dotted.manoeuvre = "35.2";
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
      {{"Фрегат", "0", "0", "9E4931", "0", "0", "187", "0", "42"},
       CoefficientsOf("Фрегат"),
       "<EOverflow> Floating point overflow",
       "a term overflows 80 bits"},
      {{"Фрегат", "1E4931", "0", "-9E4931", "0", "0", "187", "0", "42"},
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
      {{"Фрегат", "-2000", "2000", "14", "35", "0", "150", "450", "24"},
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
