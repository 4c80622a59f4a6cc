// SPDX-License-Identifier: MIT
// The application icon MAINICON, built into the program.
#pragma once

#include <QIcon>

namespace zmr::qt {

// The 32x32 icon (and its larger drawing where there is one); a null icon
// when the program was built without it.
QIcon ApplicationIcon();

}  // namespace zmr::qt
