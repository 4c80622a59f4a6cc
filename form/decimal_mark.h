// SPDX-License-Identifier: MIT
// The decimal separator the window uses where the platform tells none: the
// comma of the regional format the window was made for.
#pragma once

#include <string_view>

namespace zmr {

inline constexpr std::string_view kDefaultDecimalSeparator = ",";

}  // namespace zmr
