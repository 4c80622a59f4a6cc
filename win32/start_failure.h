// SPDX-License-Identifier: MIT
// What kept the window from opening: the Windows call that failed and the
// system's reason. The program then shows it in a message box and ends
// with status 1, rather than ending with nothing on the screen.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace zmr::win32 {

class StartFailure : public std::runtime_error {
 public:
  // `step`: the call and what it was for, "CreateWindowExW TForm1";
  // `error`: what GetLastError said right after it, before any other call
  // (a conversion of the step's text among them) could change it.
  StartFailure(const std::string& step, unsigned long error);
};

// The message box's text for `failure`.
std::string StartFailureText(const std::exception& failure);

// Shows StartFailureText in a message box titled as the window and returns
// the program's exit status, 1, once it is closed.
int ReportStartFailure(const std::exception& failure);

}  // namespace zmr::win32
