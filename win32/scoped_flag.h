// SPDX-License-Identifier: MIT
// A flag raised for the length of a scope and lowered at its end, also when
// the scope is left by an exception. The window's "the program is setting
// a text" flag, left raised, would ignore every edit of the user after it.
#pragma once

namespace zmr::win32 {

class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~ScopedFlag() { flag_ = false; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace zmr::win32
