// SPDX-License-Identifier: MIT
#include "win32/whole_factor.h"

namespace zmr::win32 {
namespace {

constexpr wchar_t kProperty[] = L"ZmrWholeFactor";

}  // namespace

void KeepWholeFactor(HWND window, int factor) {
  // The handle is the number itself, not an object, so removing the property frees nothing.
  SetPropW(window, kProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(factor)));
}

void ForgetWholeFactor(HWND window) { RemovePropW(window, kProperty); }

int WholeFactorOf(HWND window) {
  const auto factor = static_cast<int>(
      reinterpret_cast<INT_PTR>(GetPropW(GetAncestor(window, GA_ROOT), kProperty)));
  // A missing property reads as null, so 0, which becomes 1 here.
  return factor < 1 ? 1 : factor;
}

}  // namespace zmr::win32
