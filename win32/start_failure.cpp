// SPDX-License-Identifier: MIT
#include "win32/start_failure.h"

#include <windows.h>

#include "form/application_title.h"
#include "platform/wide_text.h"

namespace zmr::win32 {
namespace {

// The system's words for `error`, in the user's language, without the line
// end FormatMessageW puts after them.
std::string SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  // Windows allocates the buffer and writes its address into `text`, hence the cast. Inserts such
  // as %1 stay as they are, as there are no arguments for them. On failure the length is 0 and the
  // message comes out empty.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text != nullptr ? text : L"", length);
  if (text != nullptr) LocalFree(text);
  // The full stop goes too, because Described continues the sentence with the error number.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.')) {
    message.pop_back();
  }
  return Utf8(message);
}

std::string Described(const std::string& step, DWORD error) {
  std::string text = step + ": ";
  const std::string reason = SystemMessage(error);
  // Step "CreateWindowExW" with error 5 gives "CreateWindowExW: Access is denied (5)" on an
  // English system, or "CreateWindowExW: (5)" when there are no words for it.
  if (!reason.empty()) text += reason + " ";
  return text + "(" + std::to_string(error) + ")";
}

}  // namespace

StartFailure::StartFailure(const std::string& step, unsigned long error)
    : std::runtime_error(Described(step, error)) {}

std::string StartFailureText(const std::exception& failure) {
  return std::string("Окно калькулятора не открылось.\n") + failure.what();
}

int ReportStartFailure(const std::exception& failure) {
  // Has no owner, as there is no calculator window to own it.
  MessageBoxW(nullptr, Wide(StartFailureText(failure)).c_str(), Wide(kApplicationTitle).c_str(),
              MB_OK | MB_ICONERROR);
  return 1;
}

}  // namespace zmr::win32
