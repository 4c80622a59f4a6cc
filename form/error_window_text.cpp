// SPDX-License-Identifier: MIT
#include "form/error_window_text.h"

namespace zmr {

std::string ErrorWindowText(std::string_view message) {
  std::string text(message);
  // Looking at the last byte is enough: a character outside ASCII ends in a
  // UTF-8 continuation byte (0x80 or more), and its code is above '.' too.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace zmr
