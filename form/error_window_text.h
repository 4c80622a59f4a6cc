// SPDX-License-Identifier: MIT
// The text the error window shows for an error's message.
#pragma once

#include <string>
#include <string_view>

namespace zmr {

// The message with a full stop appended when it is not empty and its last
// character's code is above that of the full stop: "... value" gets one,
// "... value'" and "Done." do not. `message` is UTF-8.
std::string ErrorWindowText(std::string_view message);

}  // namespace zmr
