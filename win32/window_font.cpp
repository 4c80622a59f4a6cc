// SPDX-License-Identifier: MIT
#include "win32/window_font.h"

#include <map>
#include <utility>

namespace zmr::win32 {
namespace {

// The window was laid out for a classic narrow sans: a digit 0.556 em
// wide, so that "88888" fits a 48-pixel field at 13 pixels. Windows' own
// font mapper would replace a missing Arial with a wider face.
bool IsInstalled(const wchar_t* family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM answer) -> int {
        *reinterpret_cast<bool*>(answer) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

const wchar_t* Family() {
  static const wchar_t* const family = IsInstalled(L"Arial") ? L"Arial" : L"Liberation Sans";
  return family;
}

}  // namespace

HFONT WindowFont(int pixelHeight, bool bold) {
  static std::map<std::pair<int, bool>, HFONT> fonts;
  HFONT& font = fonts[{pixelHeight, bold}];
  if (font == nullptr) {
    LOGFONTW description{};
    description.lfHeight = -pixelHeight;  // the characters' height, not the cell's
    description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = DEFAULT_QUALITY;
    wcsncpy(description.lfFaceName, Family(), LF_FACESIZE - 1);
    font = CreateFontIndirectW(&description);
  }
  return font;
}

}  // namespace zmr::win32
