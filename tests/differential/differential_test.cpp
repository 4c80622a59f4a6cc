// The native x87 arithmetic and the MPFR arithmetic on the same inputs,
// compared bit for bit: every converted value, every term, S, R80, R, the
// label and the outcome. The seeds are fixed, so a run is repeatable.
//
// Each test below runs its share of the 1,000,000 rating cases a CI run
// covers. ZMR_EXHAUSTIVE=1 multiplies every count by 100 for a long run by
// hand; ZMR_DIFFERENTIAL_SCALE=N by N.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/differential/probe.h"

namespace zmr {
namespace {

using differential::Probe;
using differential::ProbeCase;

// The seven number fields, in the window's order, and which take a decimal.
const struct {
  std::string RatingTexts::*text;
  bool decimal;
} kFields[] = {
    {&RatingTexts::hull, false},           {&RatingTexts::speed, true},
    {&RatingTexts::manoeuvrability, true}, {&RatingTexts::closeHauled, true},
    {&RatingTexts::hold, false},           {&RatingTexts::crew1, false},
    {&RatingTexts::crew2, false},
};
constexpr std::uint64_t kFieldCount = std::size(kFields);

std::uint64_t Scale() {
  if (const char* n = std::getenv("ZMR_DIFFERENTIAL_SCALE")) return std::strtoull(n, nullptr, 10);
  const char* exhaustive = std::getenv("ZMR_EXHAUSTIVE");
  return exhaustive != nullptr && std::string(exhaustive) == "1" ? 100 : 1;
}

// The class box texts a run meets: every class, the placeholder, and texts
// that name no class (the coefficients then stay zero).
const char* const kClassTexts[] = {"Мановар",   "Бэттлшип", "Линкор",      "Варшип",  "Фрегат",
                                   "Т Галлеон", "Корвет",   "Пинас",       "Галлеон", "Бриг",
                                   "Флейт",     "Шхуна",    "Каравелла",   "Люггер",  "Шлюп",
                                   "Барк",      "Баркас",   "Тип корабля", "Фрега",   ""};

class Cases {
 public:
  explicit Cases(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }

  std::string Digits(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + Below(10));
    return s;
  }

  std::string ShipClass() {
    // Mostly real classes; now and then the placeholder or an unknown text.
    if (OneIn(50)) return kClassTexts[17 + Below(3)];
    return kClassTexts[Below(17)];
  }

  std::string Calibre() {
    static const char* const kListed[] = {"12", "16", "24", "32", "42"};
    if (OneIn(20)) return Typed(false);
    return kListed[Below(5)];
  }

  // A field as the keystroke filters let a user type it: up to five
  // characters, digits, and in the decimal fields at most one ",".
  std::string Typed(bool decimal) {
    const int length = 1 + static_cast<int>(Below(5));
    std::string s = Digits(length);
    if (decimal && !OneIn(4)) s.insert(Below(s.size() + 1), ",");
    if (s.size() > 5) s.pop_back();
    return s;
  }

  // One of the seven fields of a case, at random.
  std::string& AnyField(ProbeCase& c) { return c.texts.*kFields[Below(kFieldCount)].text; }

  ProbeCase TypedCase() {
    ProbeCase c;
    c.texts.shipClass = ShipClass();
    for (const auto& field : kFields) c.texts.*field.text = Typed(field.decimal);
    c.texts.calibre = Calibre();
    if (OneIn(200)) AnyField(c).clear();  // still being typed
    return c;
  }

  // Pasted: blanks around, a sign, an exponent, another separator, a stray
  // character.
  std::string Pasted() {
    std::string s;
    if (OneIn(3)) s += std::string(Below(3), ' ');
    if (OneIn(3)) s += OneIn(2) ? '-' : '+';
    std::string number = Digits(static_cast<int>(Below(8)));
    if (!OneIn(3)) number.insert(Below(number.size() + 1), OneIn(10) ? "." : ",");
    s += number;
    if (OneIn(2)) {
      s += OneIn(2) ? 'E' : 'e';
      if (!OneIn(3)) s += OneIn(2) ? '-' : '+';
      s += Digits(static_cast<int>(Below(5)));
    }
    if (OneIn(3)) s += std::string(Below(3), ' ');
    if (OneIn(40)) s.insert(Below(s.size() + 1), 1, "x\t ,E-"[Below(6)]);
    return s;
  }

  // A typed case with about half its fields, and one calibre in
  // calibreOneIn, replaced by texts from make.
  template <typename Make>
  ProbeCase Mixed(Make make, std::uint64_t calibreOneIn) {
    ProbeCase c = TypedCase();
    for (const auto& field : kFields) {
      if (OneIn(2)) c.texts.*field.text = make();
    }
    if (OneIn(calibreOneIn)) c.texts.calibre = make();
    return c;
  }

  ProbeCase PastedCase() {
    ProbeCase c = Mixed([this] { return Pasted(); }, 4);
    if (OneIn(20)) c.separator = ".";
    return c;
  }

  // 20 to 40 digits, where the whole number rounds at each step.
  std::string LongDigits() {
    std::string s = Digits(20 + static_cast<int>(Below(21)));
    if (!OneIn(3)) s.insert(Below(s.size() + 1), ",");
    if (OneIn(3)) s += "E" + std::to_string(static_cast<int>(Below(80)) - 40);
    return s;
  }

  ProbeCase LongDigitsCase() {
    return Mixed([this] { return LongDigits(); }, 8);
  }

  // Near the top and bottom of the 80-bit range, and where R80 leaves the
  // double's range.
  std::string Extreme() {
    std::string mantissa = Digits(1 + static_cast<int>(Below(20)));
    mantissa.insert(1, ",");
    int exponent = 0;
    switch (Below(4)) {
      case 0:
        exponent = 4925 + static_cast<int>(Below(10));
        break;  // overflow
      case 1:
        exponent = -4960 + static_cast<int>(Below(40));
        break;  // subnormals
      case 2:
        exponent = 300 + static_cast<int>(Below(15));
        break;  // a double's top
      default:
        exponent = -330 + static_cast<int>(Below(30));
        break;  // a double's bottom
    }
    return (OneIn(4) ? "-" : "") + mantissa + "E" + std::to_string(exponent);
  }

  ProbeCase ExtremeCase() {
    ProbeCase c = TypedCase();
    const int fields = 1 + static_cast<int>(Below(3));
    for (int i = 0; i < fields; ++i) AnyField(c) = Extreme();
    if (OneIn(10)) c.texts.calibre = Extreme();
    return c;
  }

  // A hull chosen so that the rating lands within a few units of the 17th
  // decimal place of a hundredth's midpoint, x.xx5: where the label's two
  // roundings decide.
  ProbeCase BoundaryCase() {
    ProbeCase c = TypedCase();
    c.texts.shipClass = kClassTexts[Below(17)];
    c.texts.hull = "0";
    const ProbeCase zeroHull = c;
    const Probe rest = native::RunProbe(zeroHull);
    if (rest.known < 12) return c;
    const double restRating = std::bit_cast<double>(rest.R);
    const double target =
        std::floor(restRating * 100 + static_cast<double>(Below(2000))) / 100 + 0.005;
    // R is linear in the hull: R = restRating + hull * 3.71 / (115.5 * 9 * divisor).
    const Probe oneHull = [&] {
      ProbeCase h = zeroHull;
      h.texts.hull = "1000";
      return native::RunProbe(h);
    }();
    const double perHull = (std::bit_cast<double>(oneHull.R) - restRating) / 1000;
    const double hull = (target - restRating) / perHull;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(Below(19)), hull);
    c.texts.hull = text;
    for (char& ch : c.texts.hull) {
      if (ch == '.') ch = ',';
    }
    return c;
  }

 private:
  std::mt19937_64 random_;
};

// How often each outcome came up, so that a generator that has drifted into
// testing nothing shows: outcome as RatingOutcome's alternatives (incomplete,
// no class, label, failure), failures by RatingErrorKind.
struct Tally {
  std::uint64_t cases = 0;
  std::uint64_t outcomes[4] = {};
  std::uint64_t errors[4] = {};    // EConvertError, EOverflow, EInvalidOp, EZeroDivide
  std::uint64_t nearMidpoint = 0;  // ratings within 1e-9 hundredths of x.xx5
  double Share(std::uint64_t n) const {
    return static_cast<double>(n) / static_cast<double>(cases);
  }
  double Labels() const { return Share(outcomes[2]); }
};

// Compares one case; reports it whole on a difference.
bool Same(const ProbeCase& c, Tally& tally) {
  const Probe native = native::RunProbe(c);
  const Probe soft = soft::RunProbe(c);
  ++tally.cases;
  ++tally.outcomes[native.outcome];
  if (native.errorKind >= 0) ++tally.errors[native.errorKind];
  if (native.known == 12) {
    const double hundredths = std::fabs(std::bit_cast<double>(native.R)) * 100;
    if (std::fabs(hundredths - std::floor(hundredths) - 0.5) < 1e-9) ++tally.nearMidpoint;
  }
  if (native == soft) return true;
  std::string texts =
      "class \"" + c.texts.shipClass + "\", separator \"" + c.separator + "\", fields";
  for (const auto& field : kFields) texts += " \"" + c.texts.*field.text + "\"";
  texts += ", calibre \"" + c.texts.calibre + "\"";
  ADD_FAILURE() << "the arithmetics differ on " << texts << "\n"
                << native::ExplainProbe(c) << soft::ExplainProbe(c);
  return false;
}

template <typename Make>
Tally Compare(std::uint64_t seed, std::uint64_t count, Make make) {
  Cases cases(seed);
  Tally tally;
  int failures = 0;
  for (std::uint64_t i = 0; i < count * Scale() && failures < 10; ++i) {
    if (!Same(make(cases), tally)) ++failures;
  }
  return tally;
}

// 1,000,000 rating cases in all.
TEST(Differential, FieldsAsTyped) {
  const Tally t = Compare(1, 400000, [](Cases& c) { return c.TypedCase(); });
  EXPECT_GT(t.Labels(), 0.9);
  EXPECT_GT(t.outcomes[0], 0u) << "incomplete";
  EXPECT_GT(t.outcomes[1], 0u) << "no class";
  EXPECT_GT(t.errors[2] + t.errors[3], 0u) << "no class recognised";
}
TEST(Differential, PastedSignsBlanksAndExponents) {
  const Tally t = Compare(2, 250000, [](Cases& c) { return c.PastedCase(); });
  EXPECT_GT(t.Labels(), 0.2);
  EXPECT_GT(t.Share(t.errors[0]), 0.2) << "texts that do not convert";
}
TEST(Differential, TwentyAndMoreDigits) {
  const Tally t = Compare(3, 100000, [](Cases& c) { return c.LongDigitsCase(); });
  EXPECT_GT(t.Labels(), 0.5);
}
TEST(Differential, NearOverflowAndUnderflow) {
  const Tally t = Compare(4, 100000, [](Cases& c) { return c.ExtremeCase(); });
  EXPECT_GT(t.Labels(), 0.2);
  EXPECT_GT(t.Share(t.errors[0]), 0.05) << "beyond the 80-bit range";
  EXPECT_GT(t.Share(t.errors[1]), 0.05) << "overflows";
}
TEST(Differential, RatingsOnTheLabelsRoundingBoundaries) {
  const Tally t = Compare(5, 150000, [](Cases& c) { return c.BoundaryCase(); });
  EXPECT_GT(t.Labels(), 0.9);
  EXPECT_GT(t.Share(t.nearMidpoint), 0.5);
}

TEST(Differential, TextToNumberAlone) {
  Cases cases(6);
  int failures = 0;
  for (std::uint64_t i = 0; i < 1000000 * Scale() && failures < 10; ++i) {
    std::string text;
    switch (cases.Below(4)) {
      case 0:
        text = cases.Typed(true);
        break;
      case 1:
        text = cases.Pasted();
        break;
      case 2:
        text = cases.LongDigits();
        break;
      default:
        text = cases.Extreme();
        break;
    }
    const auto native = native::ConvertProbe(text, ",");
    const auto soft = soft::ConvertProbe(text, ",");
    // The decimal text --explain prints, from glibc's printf and from MPFR's;
    // for one text in eight, as printing 21 digits of 1e4900 is slow.
    const bool decimals = i % 8 == 0;
    const std::string nativeDecimal = decimals ? native::DecimalProbe(text, ",") : "";
    const std::string softDecimal = decimals ? soft::DecimalProbe(text, ",") : "";
    if (native != soft || nativeDecimal != softDecimal) {
      ++failures;
      ProbeCase c;
      c.texts.hull = text;
      ADD_FAILURE() << "\"" << text << "\" converts differently: " << nativeDecimal << " against "
                    << softDecimal << "\n"
                    << native::ExplainProbe(c) << soft::ExplainProbe(c);
    }
  }
}

TEST(Differential, FormatRatingAlone) {
  Cases cases(7);
  int failures = 0;
  for (std::uint64_t i = 0; i < 1000000 * Scale() && failures < 10; ++i) {
    double v = 0;
    switch (cases.Below(3)) {
      case 0:  // any double at all
        v = std::bit_cast<double>(cases.Below(UINT64_MAX));
        if (!std::isfinite(v)) continue;
        break;
      case 1:  // a hundredth's midpoint, a few units either side
        v = std::nextafter(static_cast<double>(cases.Below(10000000)) / 100 + 0.005,
                           cases.OneIn(2) ? 0.0 : 1e300);
        for (std::uint64_t steps = cases.Below(4); steps > 0; --steps) v = std::nextafter(v, 1e300);
        break;
      default:  // ordinary ratings and large ones
        v = std::ldexp(static_cast<double>(cases.Below(1ull << 53)),
                       static_cast<int>(cases.Below(180)) - 60);
        break;
    }
    if (cases.OneIn(4)) v = -v;
    const std::string native = native::FormatProbe(v);
    const std::string soft = soft::FormatProbe(v);
    if (native != soft) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << v << ": " << native << " against " << soft;
    }
  }
}

}  // namespace
}  // namespace zmr
