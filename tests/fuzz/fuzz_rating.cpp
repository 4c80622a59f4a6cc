// SPDX-License-Identifier: MIT
// Nine random texts (split at NUL bytes), with and without a class
// recognised: exactly one of the four outcomes, a well-formed label, and a trace that
// is whole exactly when the run rated.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "model/rating.h"
#include "tests/support/label_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view texts[9];
  for (std::size_t i = 0; i < 9; ++i) {
    const std::size_t nul = rest.find('\0');
    texts[i] = rest.substr(0, nul);
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  }
  const zmr::RatingInputs inputs{texts[0], texts[1], texts[2], texts[3], texts[4],
                                 texts[5], texts[6], texts[7], texts[8]};
  zmr::ClassCoefficients zero;
  zmr::ClassCoefficients frigate;
  zmr::LookUpClass("Фрегат", frigate);
  for (const zmr::ClassCoefficients* current : {&zero, &frigate}) {
    for (std::string_view separator : {",", "."}) {
      zmr::RatingTrace trace;
      const zmr::RatingOutcome outcome = zmr::Rate(inputs, *current, separator, &trace);
      if (const auto* label = std::get_if<zmr::RatingLabel>(&outcome)) {
        if (!zmr::testing::IsLabelText(label->text)) std::abort();
        if (trace.known != zmr::RatingTrace::kAll) std::abort();
      } else if (std::holds_alternative<zmr::RatingFailure>(outcome)) {
        if (trace.known == zmr::RatingTrace::kAll) std::abort();
      }
    }
  }
  return 0;
}
