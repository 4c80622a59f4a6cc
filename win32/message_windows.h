// SPDX-License-Identifier: MIT
// The two modal windows the calculator shows: a plain message and an error.
// An interface, so that tests can record what would be shown instead of
// waiting for a person to press OK; the window shows message boxes
// (message_box_windows.h) unless it is given another.
#pragma once

#include <windows.h>

#include <string_view>

namespace zmr::win32 {

class MessageWindows {
 public:
  virtual ~MessageWindows() = default;

  // The message window, owned by `owner`, which stays disabled while it is
  // open: the application title, no icon, `text` (UTF-8) and one OK button
  // that Enter and Escape press too. Returns once it is closed.
  virtual void ShowMessage(HWND owner, std::string_view text) = 0;

  // The error window: as the message window, with the error icon. `text` is
  // exactly what it shows, made by the form of the error's message.
  virtual void ShowError(HWND owner, std::string_view text) = 0;
};

}  // namespace zmr::win32
