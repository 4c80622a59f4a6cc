// SPDX-License-Identifier: MIT
// zmr-calculate.exe: the calculator window on Windows.
#include <windows.h>

#include "calculator_window.h"
#include "decimal_separator.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*arguments*/, int /*show*/) {
  zmr::win32::CalculatorWindow window(instance, [] { return zmr::UserDecimalSeparator(); });
  return window.Run();
}
