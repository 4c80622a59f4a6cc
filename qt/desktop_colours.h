// SPDX-License-Identifier: MIT
// The desktop's own colours that the window uses, and the form's fixed
// ones as Qt colours.
#pragma once

#include <QColor>
#include <QPalette>

#include "form/window_layout.h"

namespace zmr::qt {

// Greyed-out text: the background of an input without the focus. The
// desktop's colour for disabled text, read afresh on each call.
QColor GreyTextColour();

// One of the desktop's colours the form names, from the palette given.
QColor QColorOf(const QPalette& palette, DesktopColour colour);

// One of the form's fixed colours.
inline QColor QColorOf(const Colour& colour) { return {colour.red, colour.green, colour.blue}; }

}  // namespace zmr::qt
