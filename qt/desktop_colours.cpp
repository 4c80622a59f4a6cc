// SPDX-License-Identifier: MIT
#include "qt/desktop_colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace zmr::qt {
namespace {

// Where the desktop offers no colour scheme (a bare X server, openbox, the
// offscreen platform), Qt fills in a built-in light palette of its own. Its
// disabled text, RGB 190, is no desktop colour and too pale to read as grey
// next to white; it is recognised by its highlight and disabled-text pair.
bool IsQtBuiltInPalette(const QPalette& palette) {
  return palette.color(QPalette::Active, QPalette::Highlight) == QColor(48, 140, 198) &&
         palette.color(QPalette::Disabled, QPalette::Text) == QColor(190, 190, 190);
}

}  // namespace

QColor GreyTextColour() {
  const QPalette palette = QGuiApplication::palette();
  if (IsQtBuiltInPalette(palette)) return QColorOf(kClassicGreyText);
  return palette.color(QPalette::Disabled, QPalette::Text);
}

QColor QColorOf(const QPalette& palette, DesktopColour colour) {
  switch (colour) {
    case DesktopColour::GreyText:
      return GreyTextColour();
    case DesktopColour::WindowText:
      return palette.color(QPalette::Active, QPalette::WindowText);
    case DesktopColour::ButtonShadow:
      return palette.color(QPalette::Mid);
    case DesktopColour::ButtonHighlight:
      return palette.color(QPalette::Light);
  }
  return palette.color(QPalette::Active, QPalette::WindowText);
}

}  // namespace zmr::qt
