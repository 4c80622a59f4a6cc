// SPDX-License-Identifier: MIT
// Any line: exactly one output line of one of the six kinds, valid UTF-8
// with no control character but tab.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "companion/rating_line.h"
#include "tests/support/label_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return -1;  // the reader splits lines first
  const zmr::RatedLine rated = zmr::RateBatchLine(line, ",");
  const std::string_view out = rated.text;
  // Nothing left to escape; and, checked apart from that code, no control
  // byte but tab.
  if (zmr::PrintableText(out) != out) std::abort();
  for (const char c : out) {
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) std::abort();
  }
  switch (rated.kind) {
    case zmr::LineKind::Rating:
      if (out.substr(0, 7) != "rating\t" || !zmr::testing::IsLabelText(out.substr(7))) std::abort();
      break;
    case zmr::LineKind::Incomplete:
      if (out != "incomplete") std::abort();
      break;
    case zmr::LineKind::Message:
      if (out != "message\tНе вбран тип корабля") std::abort();
      break;
    case zmr::LineKind::Error:
      if (out.substr(0, 6) != "error\t") std::abort();
      break;
    case zmr::LineKind::Invalid:
      if (out.substr(0, 37) != "invalid\texpected 9 tab-separated fiel") std::abort();
      break;
    case zmr::LineKind::Blank:
      if (!out.empty() || !line.empty()) std::abort();
      break;
  }
  return 0;
}
