// SPDX-License-Identifier: MIT
#include "model/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zmr {
namespace {

using namespace std::string_literals;

// Each text is read both ways: the strict reader behind the companion's
// quoting and separator check, and the lenient one behind the locale's mark.
// The two agree on valid UTF-8 and part on everything else.
TEST(Utf8, FirstCharacterStrictAndLenient) {
  // A strict result of {0, 0} means the text was refused or empty, while NUL gives {0, 1}, so only
  // the length tells the two apart.
  const struct {
    // A std::string, because the NUL row needs its length kept: "\0"s holds one byte, where the
    // plain literal "\0" would convert to an empty text and repeat the first row.
    std::string text;
    Utf8Character strict;
    // In these rows the count is the first byte plus the continuation bytes right behind it,
    // whatever the lead byte promised: D0 BF BF gives 3, though the strict reader stops after the
    // valid pair D0 BF.
    std::size_t lenient;
    const char* why;
  } cases[] = {
      {"", {0, 0}, 0, "an empty text has no character"},
      {"a", {U'a', 1}, 1, "ASCII"},
      {"\0"s, {0, 1}, 1, "NUL is a character like any other"},
      {"\x7F", {0x7F, 1}, 1, "the last one-byte code"},
      {"ab", {U'a', 1}, 1, "only the first character"},
      {"\xC2\x80", {0x80, 2}, 2, "the first two-byte code"},
      {"фрегат", {0x0444, 2}, 2, "Cyrillic"},
      {"\u066B5", {0x066B, 2}, 2, "a decimal mark outside ASCII, then a digit"},
      {"\xDF\xBF", {0x07FF, 2}, 2, "the last two-byte code"},
      {"\xE0\xA0\x80", {0x0800, 3}, 3, "the first three-byte code"},
      {"\xED\x9F\xBF", {0xD7FF, 3}, 3, "just below the surrogates"},
      {"\xEE\x80\x80", {0xE000, 3}, 3, "just above the surrogates"},
      {"\xEF\xBF\xBF", {0xFFFF, 3}, 3, "U+FFFF is valid UTF-8"},
      {"\xF0\x90\x80\x80", {0x10000, 4}, 4, "the first four-byte code"},
      {"\xF0\x9F\x9A\xA2", {0x1F6A2, 4}, 4, "a ship"},
      {"\xF4\x8F\xBF\xBF", {0x10FFFF, 4}, 4, "the last code"},
      {"\x80", {0, 0}, 1, "a lone continuation byte"},
      {"\x80\x80", {0, 0}, 2, "continuation bytes: the lenient reader takes them all"},
      {"\xFF", {0, 0}, 1, "a byte never in UTF-8"},
      {"\xF5\x80\x80\x80", {0, 0}, 4, "a lead byte beyond F4"},
      {"\xD0", {0, 0}, 1, "a lead byte cut off at the end"},
      {"\xD0"s + "a", {0, 0}, 1, "a lead byte without its continuation"},
      {"\xE0\xA0", {0, 0}, 2, "a three-byte form cut off"},
      {"\xF0\x9F\x9A", {0, 0}, 3, "a four-byte form cut off"},
      {"\xE2\x82"
       "a",
       {0, 0},
       2,
       "a three-byte form whose last byte is ASCII"},
      {"\xC0\xAF", {0, 0}, 2, "an overlong '/'"},
      {"\xC1\xBF", {0, 0}, 2, "C1 starts only overlong forms"},
      {"\xE0\x9F\xBF", {0, 0}, 3, "an overlong three-byte form"},
      {"\xF0\x8F\xBF\xBF", {0, 0}, 4, "an overlong four-byte form"},
      {"\xED\xA0\x80", {0, 0}, 3, "the first surrogate, U+D800"},
      {"\xED\xBF\xBF", {0, 0}, 3, "the last surrogate, U+DFFF"},
      {"\xF4\x90\x80\x80", {0, 0}, 4, "U+110000, above the last code"},
      {"\xD0\xBF\xBF", {0x043F, 2}, 3, "a stray continuation byte after a character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Utf8Character got = FirstUtf8Character(c.text);
    // Code and length are compared apart, so a failure shows which half is wrong.
    EXPECT_EQ(c.strict.code, got.code);
    EXPECT_EQ(c.strict.length, got.length);
    EXPECT_EQ(c.lenient, LenientUtf8Length(c.text));
  }
}

// The way back, from code to bytes. For 0x066B the low six bits 0x2B become AB and the remaining
// 0x19 becomes D9, the two bytes of that row.
TEST(Utf8, Encode) {
  const struct {
    char32_t code;
    // Empty only for codes above 0x10FFFF. A surrogate still gets its three bytes, so a caller
    // cannot take a non-empty result as proof of valid UTF-8.
    std::string bytes;
    const char* why;
  } cases[] = {
      {U'\0', "\0"s, "NUL is one byte"},
      {U',', ",", "ASCII"},
      {0x7F, "\x7F", "the last one-byte code"},
      {0x80, "\xC2\x80", "the first two-byte code"},
      {0x066B, "\u066B", "a decimal mark outside ASCII"},
      {0x07FF, "\xDF\xBF", "the last two-byte code"},
      {0x0800, "\xE0\xA0\x80", "the first three-byte code"},
      {0xD800, "\xED\xA0\x80", "a surrogate by its bits: bytes no valid text holds"},
      {0xFFFF, "\xEF\xBF\xBF", "the last three-byte code"},
      {0x10000, "\xF0\x90\x80\x80", "the first four-byte code"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF", "the last code"},
      {0x110000, "", "beyond the last code: nothing"},
      {0xFFFFFFFF, "", "far beyond it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.bytes, EncodeUtf8(c.code));
  }
}

// Every code there is, written and read back: what the tables above sample.
TEST(Utf8, EveryCodeReadsBackAsWritten) {
  // The bound is inclusive, so U+10FFFF itself is tried; char32_t holds larger values, so the loop
  // ends without wrapping.
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    const std::string bytes = EncodeUtf8(code);
    // These 2048 codes are written but must not read back: the strict reader has to refuse the
    // bytes that EncodeUtf8 gives for them.
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const Utf8Character read = FirstUtf8Character(bytes);
    const Utf8Character expected = surrogate ? Utf8Character{} : Utf8Character{code, bytes.size()};
    // The lenient length is checked for surrogates too: it must span all three bytes even where
    // the strict reader refuses them.
    if (read != expected || LenientUtf8Length(bytes) != bytes.size()) {
      // The cast makes the code print as a number, since char32_t is a character type.
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned long>(code) << " gives "
                    << bytes.size() << " bytes, read back as U+"
                    << static_cast<unsigned long>(read.code) << " of " << std::dec << read.length;
      // Stops at the first bad code, as one mistake could otherwise report over a million
      // failures.
      return;
    }
  }
}

}  // namespace
}  // namespace zmr
