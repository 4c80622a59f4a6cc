// SPDX-License-Identifier: MIT
#include "win32/window_font.h"

#include <map>
#include <string>
#include <utility>

#include "platform/wide_text.h"
#include "win32/device_context.h"
#include "win32/gdi_object.h"

namespace zmr::win32 {
namespace {

// The window was laid out for a classic narrow sans: a digit 0.556 em
// wide, so that "88888" fits a 48-pixel field at 13 pixels. Windows' own
// font mapper would replace a missing Arial with a wider face.
bool IsInstalled(const std::wstring& family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  const WindowDc screen(nullptr);
  EnumFontFamiliesExW(
      screen.get(), &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM answer) -> int {
        *reinterpret_cast<bool*>(answer) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

const std::wstring& Family() {
  static const std::wstring family = [] {
    for (const std::string_view name : kFontFamilies) {
      if (IsInstalled(Wide(name))) return Wide(name);
    }
    return Wide(kFontFamilies.back());
  }();
  return family;
}

}  // namespace

HFONT WindowFont(FontSpec wanted, int factor) {
  static std::map<std::pair<int, bool>, Font> fonts;
  const int pixelHeight = wanted.pixelHeight * factor;
  Font& font = fonts[{pixelHeight, wanted.bold}];
  if (!font) {
    LOGFONTW description{};
    description.lfHeight = -pixelHeight;  // the characters' height, not the cell's
    description.lfWeight = wanted.bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = DEFAULT_QUALITY;
    Family().copy(description.lfFaceName, LF_FACESIZE - 1);
    font.reset(CreateFontIndirectW(&description));
  }
  return font.get();
}

}  // namespace zmr::win32
