// SPDX-License-Identifier: MIT
// The desktop's own colours that the window uses, and its fixed ones.
#pragma once

#include <QColor>

namespace zmr {

// Greyed-out text: the background of an input without the focus. The
// desktop's colour for disabled text, read afresh on each call.
QColor GreyTextColour();

inline const QColor kWhite{255, 255, 255};  // the focused input
inline const QColor kNavy{0, 0, 128};       // the rating

}  // namespace zmr
