// SPDX-License-Identifier: MIT
#include "win32/message_box_windows.h"

#include "form/application_title.h"
#include "win32/window_text.h"

namespace zmr::win32 {
namespace {

void Show(HWND owner, std::string_view text, UINT icon) {
  // OK is the default and the cancel button, so Enter and Escape close it.
  MessageBoxW(owner, Wide(text).c_str(), Wide(kApplicationTitle).c_str(), MB_OK | icon);
}

}  // namespace

void MessageBoxWindows::ShowMessage(HWND owner, std::string_view text) { Show(owner, text, 0); }

void MessageBoxWindows::ShowError(HWND owner, std::string_view text) {
  Show(owner, text, MB_ICONERROR);
}

}  // namespace zmr::win32
