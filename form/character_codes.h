// SPDX-License-Identifier: MIT
// The codes of the characters a keystroke types that the keystroke filters
// and the key translation name: the control codes of a classic desktop edit
// field, which Ctrl with a key types as well.
#pragma once

namespace zmr {

inline constexpr char32_t kBackspace = 8;        // Backspace, Ctrl+H
inline constexpr char32_t kLineFeed = 10;        // Ctrl+Enter
inline constexpr char32_t kEnter = 13;           // Enter, Ctrl+M
inline constexpr char32_t kEscape = 27;          // Escape, Ctrl+[
inline constexpr char32_t kFileSeparator = 28;   // Ctrl+Backslash (ASCII FS)
inline constexpr char32_t kGroupSeparator = 29;  // Ctrl+] (ASCII GS)
inline constexpr char32_t kDelete = 127;         // Ctrl+Backspace

}  // namespace zmr
