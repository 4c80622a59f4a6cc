// Any text with either separator: a finite value or EConvertError naming the
// whole text, nothing else.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rating_errors.h"
#include "text_to_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* separator : {",", "."}) {
    try {
      const zmr::Extended v = zmr::TextToNumber(text, separator);
      if (!std::isfinite(v)) std::abort();
    } catch (const zmr::EConvertError& e) {
      if (e.message() != "'" + text + "' is not a valid floating point value") std::abort();
    }
  }
  return 0;
}
