// SPDX-License-Identifier: MIT
#include "win32/window_class.h"

#include <set>
#include <string>

#include "platform/wide_text.h"

namespace zmr::win32 {

void RegisterWindowClassOnce(const WNDCLASSEXW& description) {
  static std::set<std::wstring> registered;
  const std::wstring name = description.lpszClassName;
  if (registered.contains(name)) return;
  // A class of the same name that this program did not register (another
  // module's) is refused too: its windows would not be this program's.
  if (RegisterClassExW(&description) == 0) {
    const DWORD error = GetLastError();
    throw StartFailure("RegisterClassExW " + Utf8(name), error);
  }
  registered.insert(name);
}

}  // namespace zmr::win32
