// The fonts of the window's controls, sized in pixels, never scaled.
#pragma once

#include <QFont>

namespace zmr {

// A sans-serif font whose characters are `pixelHeight` pixels high: the
// classic "MS Sans Serif" where it exists, DejaVu Sans otherwise.
QFont WindowFont(int pixelHeight, bool bold);

}  // namespace zmr
