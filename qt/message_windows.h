// SPDX-License-Identifier: MIT
// The two modal windows the calculator shows: a plain message and an error.
// An interface, so that tests can record what would be shown instead of
// waiting for a person to press OK.
#pragma once

#include <QString>

namespace zmr::qt {

class MessageWindows {
 public:
  virtual ~MessageWindows() = default;

  // The message window: the application title, no icon, the text and one OK
  // button that Enter and Escape press too. Returns once it is closed.
  virtual void ShowMessage(const QString& text) = 0;

  // The error window: the application title, the error icon, one OK button
  // and `text`, which the form has made of the error's message.
  virtual void ShowError(const QString& text) = 0;
};

}  // namespace zmr::qt
