// SPDX-License-Identifier: MIT
// zmr-calculate.exe: the calculator window on Windows.
#include <windows.h>

#include <exception>

#include "platform/decimal_separator.h"
#include "win32/calculator_window.h"
#include "win32/start_failure.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*arguments*/, int /*show*/) {
  try {
    zmr::win32::CalculatorWindow window(instance, [] { return zmr::UserDecimalSeparator(); });
    return window.Run();
  } catch (const std::exception& failure) {
    // The window never opened (its errors afterwards are shown by the form).
    return zmr::win32::ReportStartFailure(failure);
  }
}
