// SPDX-License-Identifier: MIT
// zmr-calculate.exe: the calculator window on Windows.
#include <windows.h>

#include "platform/decimal_separator.h"
#include "win32/calculator_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*arguments*/, int /*show*/) {
  zmr::win32::CalculatorWindow window(instance, [] { return zmr::UserDecimalSeparator(); });
  return window.Run();
}
