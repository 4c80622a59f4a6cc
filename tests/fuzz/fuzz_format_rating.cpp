// SPDX-License-Identifier: MIT
// Every finite double: a label in the fixed or the exponent form, and the
// form that its magnitude calls for.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "model/format_rating.h"
#include "tests/support/label_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size != sizeof(double)) return -1;
  double v;
  std::memcpy(&v, data, sizeof v);
  if (!std::isfinite(v)) return -1;
  const std::string label = zmr::FormatRating(v);
  const bool exponentForm = std::fabs(v) >= 0x1p120;
  if (exponentForm ? !zmr::testing::IsExponentForm(label) : !zmr::testing::IsFixedForm(label)) {
    std::abort();
  }
  if ((label[0] == '-') != (v < 0)) std::abort();
  return 0;
}
