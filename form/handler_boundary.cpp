// SPDX-License-Identifier: MIT
#include "form/handler_boundary.h"

#include <cstdio>
#include <exception>
#include <string>

#include "form/calculator_view.h"
#include "form/error_window_text.h"

namespace zmr {

bool RunHandler(CalculatorView& view, const std::function<void()>& handler) noexcept {
  std::string message;
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message = "Unknown error";
  }
  // Shown outside the catch blocks: the error window runs an event loop of
  // its own, and handlers that run in it may throw again.
  try {
    view.ShowError(ErrorWindowText(message));
  } catch (...) {
    std::fprintf(stderr, "An error could not be shown: %s\n", message.c_str());
  }
  return false;
}

}  // namespace zmr
