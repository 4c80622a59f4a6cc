// SPDX-License-Identifier: MIT
// UTF-8 in one place: reading the first character of a text, strictly or
// leniently, and writing one character. Knows nothing of the arithmetic, so
// it is built once for both (zmr::utf8).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zmr {

// The first character of a text.
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;  // bytes; 0 when there is no valid character

  friend bool operator==(const Utf8Character&, const Utf8Character&) = default;
};

// The first character as a strict reader takes it: a lead byte C2..F4 with
// the continuation bytes it announces, and no overlong form, surrogate or
// code above U+10FFFF. Anything else gives {0, 0}:
//   "a"              -> {U+0061, 1}     "ф"  -> {U+0444, 2}
//   "\u066B"         -> {U+066B, 2}     "\xEF\xBF\xBF" -> {U+FFFF, 3}
//   "\xF0\x9F\x9A\xA2" -> {U+1F6A2, 4}
//   ""  "\x80"  "\xFF"  "\xD0" (cut off)  "\xC0\xAF" (overlong '/')
//   "\xED\xA0\x80" (U+D800)  "\xF4\x90\x80\x80" (U+110000)  -> {0, 0}
Utf8Character FirstUtf8Character(std::string_view text);

// How many bytes a lenient reader takes as the first character: the first
// byte, whatever it is, and every continuation byte (10xxxxxx) after it. The
// same as the strict length wherever the text is valid UTF-8; elsewhere it
// never refuses: "\xD0" -> 1, "\x80\x80" -> 2, "\xC0\xAF" -> 2, "" -> 0.
std::size_t LenientUtf8Length(std::string_view text);

// The UTF-8 bytes of one code point up to U+10FFFF. A surrogate is written
// by its bits like its neighbours (U+D800 -> ED A0 80): bytes the strict
// reader refuses and no valid text holds. Above U+10FFFF: empty.
std::string EncodeUtf8(char32_t code);

}  // namespace zmr
