// SPDX-License-Identifier: MIT
// What a result label may look like, for tests that throw random input at
// the rating.
#pragma once

#include <string_view>

namespace zmr::testing {

// "122.60", "-0.00", "0.05": an optional minus, digits without a leading
// zero (a lone "0" allowed), a full stop and exactly two digits.
inline bool IsFixedForm(std::string_view s) {
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  const std::size_t point = s.find('.');
  if (point == std::string_view::npos || point == 0 || s.size() != point + 3) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i == point) continue;
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return !(s[0] == '0' && point > 1);
}

// " 5.1E+0037" or "-5.1E+0037": ten characters.
inline bool IsExponentForm(std::string_view s) {
  auto digit = [&](std::size_t i) { return s[i] >= '0' && s[i] <= '9'; };
  return s.size() == 10 && (s[0] == ' ' || s[0] == '-') && digit(1) && s[1] != '0' && s[2] == '.' &&
         digit(3) && s[4] == 'E' && s[5] == '+' && digit(6) && digit(7) && digit(8) && digit(9);
}

inline bool IsLabelText(std::string_view s) { return IsFixedForm(s) || IsExponentForm(s); }

}  // namespace zmr::testing
