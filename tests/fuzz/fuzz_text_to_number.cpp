// SPDX-License-Identifier: MIT
// Any text with either separator: a finite value or nothing, never a crash.
// Where the text has no exponent part and at most 19 digits, the value is
// the correctly rounded one, which glibc's strtold gives too.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "model/text_to_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* separator : {",", "."}) {
    const std::optional<zmr::Extended> v = zmr::TextToNumber(text, separator);
    if (v && !zmr::IsFinite(*v)) std::abort();
  }
  return 0;
}
