// SPDX-License-Identifier: MIT
// One arithmetic's side of the differential test; built once on each.
#include <bit>
#include <cstdio>
#include <variant>

#include "model/extended.h"
#include "model/format_rating.h"
#include "model/rating.h"
#include "model/text_to_number.h"
// After the model's headers: they open the inline namespace first.
#include "tests/differential/probe.h"

namespace zmr {
inline namespace ZMR_ARITHMETIC {
namespace {

// Repacks the model's bits into a struct that names no model type, so a caller that includes no
// model header can compare the results of both builds.
differential::Bits80 Bits(const Extended& x) {
  const ExtendedBits b = BitsOf(x);
  return {b.significand, b.signAndExponent};
}

ClassCoefficients CoefficientsFor(std::string_view text) {
  ClassCoefficients c;  // as the window starts: all zero
  LookUpClass(text, c);
  return c;
}

}  // namespace

// An empty optional marks a text that does not convert, which keeps it distinct from a text whose
// value is zero.
std::optional<differential::Bits80> ConvertProbe(std::string_view text,
                                                 std::string_view separator) {
  const std::optional<Extended> value = TextToNumber(text, separator);
  if (!value) return std::nullopt;
  return Bits(*value);
}

std::string FormatProbe(double rating) { return FormatRating(rating); }

std::string DecimalProbe(std::string_view text, std::string_view separator) {
  const std::optional<Extended> value = TextToNumber(text, separator);
  return value ? ExtendedDecimal(*value, 21) : std::string();
}

differential::Probe RunProbe(const differential::ProbeCase& c) {
  differential::Probe p;
  // Each text is converted here apart from Rate, so a conversion that differs still shows when
  // Rate stops before it has a rating.
  p.converted =
      Transform(c.texts, [&](const std::string& text) { return ConvertProbe(text, c.separator); });

  RatingTrace trace;
  const RatingOutcome outcome =
      Rate(ViewsOf(c.texts), CoefficientsFor(c.texts.shipClass), c.separator, &trace);
  // The test counts outcomes by this index (0 incomplete, 1 no class, 2 label, 3 failure), so
  // reordering the variant's alternatives would shift its tallies. The first two leave text empty
  // and errorKind at -1.
  p.outcome = static_cast<int>(outcome.index());
  if (const auto* label = std::get_if<RatingLabel>(&outcome)) p.text = label->text;
  if (const auto* failure = std::get_if<RatingFailure>(&outcome)) {
    p.text = failure->message;
    p.errorKind = static_cast<int>(failure->kind);
  }
  p.known = trace.known;
  // Values past trace.known stay zero in the Probe, so two runs that stopped at the same point
  // compare equal there. Probe::terms holds nine entries, which kTerms must not exceed.
  for (int i = 0; i < RatingTrace::kTerms && i < trace.known; ++i) {
    p.terms[static_cast<std::size_t>(i)] = Bits(trace.terms[static_cast<std::size_t>(i)]);
  }
  // The totals follow the nine terms in order: known is 10 once S is there, 11 with R80 and 12
  // with R.
  if (trace.known > RatingTrace::kTerms) p.S = Bits(trace.S);
  if (trace.known > RatingTrace::kTerms + 1) p.R80 = Bits(trace.R80);
  // Kept as bits because comparing doubles would take -0.0 for 0.0 and find a NaN unequal to
  // itself.
  if (trace.known > RatingTrace::kTerms + 2) p.R = std::bit_cast<std::uint64_t>(trace.R);
  return p;
}

// Works the case out again from its texts, since a Probe holds only bits and not the Extended
// values that ExtendedHex prints.
std::string ExplainProbe(const differential::ProbeCase& c) {
  std::string text = std::string(kArithmeticName) + ":\n";
  auto line = [&](const std::string& name, const std::string& value) {
    text += "  " + name + " " + value + "\n";
  };
  const struct {
    const char* name;
    std::string RatingTexts::*text;
  } values[] = {{"hull", &RatingTexts::hull},
                {"speed", &RatingTexts::speed},
                {"manoeuvrability", &RatingTexts::manoeuvrability},
                {"close-hauled", &RatingTexts::closeHauled},
                {"hold", &RatingTexts::hold},
                {"crew1", &RatingTexts::crew1},
                {"crew2", &RatingTexts::crew2},
                {"calibre", &RatingTexts::calibre}};
  for (const auto& value : values) {
    const std::optional<Extended> v = TextToNumber(c.texts.*value.text, c.separator);
    line(value.name, v ? ExtendedHex(*v) : "(does not convert)");
  }
  RatingTrace trace;
  const RatingOutcome outcome =
      Rate(ViewsOf(c.texts), CoefficientsFor(c.texts.shipClass), c.separator, &trace);
  for (int i = 0; i < RatingTrace::kTerms && i < trace.known; ++i) {
    // Terms are numbered from 1 in the output, so terms[0] prints as t1.
    line("t" + std::to_string(i + 1), ExtendedHex(trace.terms[static_cast<std::size_t>(i)]));
  }
  if (trace.known > RatingTrace::kTerms) line("S", ExtendedHex(trace.S));
  if (trace.known > RatingTrace::kTerms + 1) line("R80", ExtendedHex(trace.R80));
  if (trace.known > RatingTrace::kTerms + 2) {
    char r[64];
    // %a writes the double exactly in hex, so two ratings one unit apart in the last place still
    // print differently.
    std::snprintf(r, sizeof r, "%a", trace.R);
    line("R", r);
  }
  if (const auto* label = std::get_if<RatingLabel>(&outcome)) line("label", label->text);
  if (const auto* failure = std::get_if<RatingFailure>(&outcome)) {
    line(std::string(failure->name()), failure->message);
  }
  return text;
}

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
