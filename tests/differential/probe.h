// SPDX-License-Identifier: MIT
// What one arithmetic made of a case, as plain bits, so that a program that
// links both builds of the model can hold the two side by side. probe.cpp is
// compiled once per arithmetic; its functions land in zmr::native and
// zmr::soft, the inline namespaces of the two model libraries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/ship_inputs.h"

namespace zmr::differential {

// An 80-bit value as the x87 stores it (the model's BitsOf).
struct Bits80 {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  friend bool operator==(const Bits80&, const Bits80&) = default;
};

struct ProbeCase {
  RatingTexts texts;
  std::string separator = ",";
};

struct Probe {
  // Each text converted on its own; nothing where it does not convert (the
  // class box's text, as a rule).
  ShipInputs<std::optional<Bits80>> converted;
  int outcome = 0;     // index of the RatingOutcome alternative
  int errorKind = -1;  // RatingErrorKind of a failure
  std::string text;    // the label, the failure's message, or empty
  int known = 0;       // as RatingTrace::known; only those values are filled
  std::array<Bits80, 9> terms{};
  Bits80 S, R80;
  std::uint64_t R = 0;  // the double's bits
  friend bool operator==(const Probe&, const Probe&) = default;
};

}  // namespace zmr::differential

#define ZMR_DIFFERENTIAL_PROBES                                                     \
  differential::Probe RunProbe(const differential::ProbeCase& c);                   \
  std::optional<differential::Bits80> ConvertProbe(std::string_view text,           \
                                                   std::string_view separator);     \
  std::string FormatProbe(double rating);                                           \
  /* ExtendedDecimal (21 digits) of the text's value, or empty */                   \
  std::string DecimalProbe(std::string_view text, std::string_view separator);      \
  /* every converted value, term, S, R80 and R of the case, one per line, in hex */ \
  std::string ExplainProbe(const differential::ProbeCase& c);

#ifdef ZMR_ARITHMETIC
// Inside one build (probe.cpp, after the model's headers): its own namespace,
// which an inline namespace must be reopened as.
namespace zmr {
inline namespace ZMR_ARITHMETIC {
ZMR_DIFFERENTIAL_PROBES
}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
#else
// In the test, which sees no model header: both, by name.
namespace zmr::native {
ZMR_DIFFERENTIAL_PROBES
}  // namespace zmr::native
namespace zmr::soft {
ZMR_DIFFERENTIAL_PROBES
}  // namespace zmr::soft
#endif
