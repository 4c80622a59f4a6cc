// SPDX-License-Identifier: MIT
// The program's own window classes: each registered once, with its first
// window, and checked.
#pragma once

#include <windows.h>

#include "win32/start_failure.h"

namespace zmr::win32 {

// Registers `description`'s class unless this program already has; throws
// StartFailure where Windows refuses it.
void RegisterWindowClassOnce(const WNDCLASSEXW& description);

}  // namespace zmr::win32
