// SPDX-License-Identifier: MIT
// The message and error windows as Windows' own message boxes, titled
// "ZMR calculate".
#pragma once

#include "win32/message_windows.h"

namespace zmr::win32 {

class MessageBoxWindows final : public MessageWindows {
 public:
  void ShowMessage(HWND owner, std::string_view text) override;
  void ShowError(HWND owner, std::string_view text) override;
};

}  // namespace zmr::win32
