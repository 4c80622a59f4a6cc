// SPDX-License-Identifier: MIT
#include "form/keystroke_filters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zmr {
namespace {

constexpr char32_t kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kCtrlZ = 26;

struct Judged {
  char32_t typed;
  std::string currentText;  // read by the decimal filter only
  std::optional<char32_t> passed;
  const char* why;
};

TEST(DigitsOnlyFilter, PassesBackspaceAndAsciiDigitsOnly) {
  const Judged cases[] = {
      {U'0', "", U'0', "lowest digit"},
      {U'7', "1,5", U'7', "the field's text plays no part"},
      {U'9', "", U'9', "highest digit"},
      {kBackspace, "", kBackspace, "Backspace edits the field"},
      {U'/', "", std::nullopt, "the character before '0'"},
      {U':', "", std::nullopt, "the character after '9'"},
      {U'.', "", std::nullopt, "no decimal mark in a whole number"},
      {U',', "", std::nullopt, "no comma either"},
      {U'-', "", std::nullopt, "no sign"},
      {U' ', "", std::nullopt, "no blank"},
      {U'a', "", std::nullopt, "a Latin letter"},
      {U'б', "", std::nullopt, "a Cyrillic letter"},
      {U'٣', "", std::nullopt, "an Arabic-Indic digit would not convert"},
      {U'５', "", std::nullopt, "a full-width digit would not convert"},
      {kCtrlC, "", std::nullopt, "Ctrl+C must not copy"},
      {kCtrlV, "", std::nullopt, "Ctrl+V must not paste past the filter"},
      {kCtrlX, "", std::nullopt, "Ctrl+X must not cut"},
      {kCtrlZ, "", std::nullopt, "Ctrl+Z must not undo"},
      {kEnter, "", std::nullopt, "Enter"},
      {kEscape, "", std::nullopt, "Escape"},
  };
  for (const Judged& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.passed, DigitsOnlyFilter(c.typed, c.currentText, U','));
  }
}

struct JudgedDecimal {
  char32_t typed;
  std::string currentText;
  char32_t separator;  // the locale's decimal mark
  std::optional<char32_t> passed;
  const char* why;
};

TEST(DecimalFilter, FullStopAndCommaBothTypeTheLocalesMarkOnce) {
  const JudgedDecimal cases[] = {
      {U'.', "", U',', U',', "a full stop is typed as the comma of a comma locale"},
      {U'.', "1", U',', U',', "also after digits"},
      {U',', "", U',', U',', "a comma into an empty field"},
      {U',', "15", U',', U',', "a comma after digits"},
      {U',', "1,5", U',', std::nullopt, "a second comma"},
      {U'.', "1,5", U',', std::nullopt, "a full stop counts as the second comma"},
      {U',', ",", U',', std::nullopt, "the field is just a comma"},
      {U',', "2,5", U',', std::nullopt,
       "the whole text counts, a selection the comma would replace included"},
      {U',', "12.", U',', U',', "only the mark blocks a mark; a pasted full stop does not"},
      {U'.', "", U'.', U'.', "a full stop stays one where the mark is a full stop"},
      {U',', "14", U'.', U'.', "and a comma becomes one: 14.5 can be typed with either key"},
      {U'.', "14.5", U'.', std::nullopt, "one full stop at most"},
      {U',', "14.5", U'.', std::nullopt, "the comma counts as the second one"},
      {U'.', "1,5", U'.', U'.', "a pasted comma is no mark in a full-stop locale"},
      {U'.', "", U'\u066B', U'\u066B', "a mark outside ASCII (Pashto) is typed as itself"},
      {U'\u066B', "", U'\u066B', U'\u066B', "also when typed directly"},
      {U',', "1\u066B5", U'\u066B', std::nullopt, "and found in the text as UTF-8"},
      {U'7', "2,5", U',', U'7', "digits pass whatever the text"},
      {kBackspace, "2,5", U',', kBackspace, "Backspace can delete the comma"},
      {kBackspace, "", U',', kBackspace, "Backspace into an empty field"},
      {U'-', "", U',', std::nullopt, "no sign"},
      {U'e', "1", U',', std::nullopt, "no exponent letter"},
      {U'\u066B', "", U',', std::nullopt, "another script's decimal mark is no comma"},
      {kCtrlV, "", U',', std::nullopt, "Ctrl+V"},
      {kEnter, "", U'.', std::nullopt, "Enter"},
  };
  for (const JudgedDecimal& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.passed, DecimalFilter(c.typed, c.currentText, c.separator));
  }
}

TEST(DecimalFilter, CommaInsideCyrillicTextIsFound) {
  // A pasted text can hold letters outside ASCII before the comma.
  EXPECT_EQ(std::nullopt, DecimalFilter(U',', "ая,", U','));
  EXPECT_EQ(U',', DecimalFilter(U',', "ая", U','));
}

TEST(DiscardAllFilter, NothingReachesABox) {
  for (char32_t typed :
       {U'1', U'a', U'Т', U' ', U',', kBackspace, kCtrlV, kCtrlC, kEnter, kEscape}) {
    SCOPED_TRACE(static_cast<unsigned>(typed));
    EXPECT_EQ(std::nullopt, DiscardAllFilter(typed, "", U','));
  }
}

TEST(DecimalMarkOf, TheSeparatorsOneCharacter) {
  const struct {
    std::string_view separator;
    char32_t mark;
    const char* why;
  } cases[] = {
      {",", U',', "most Russian locales"},
      {".", U'.', "C.UTF-8 and English locales"},
      {"\u066B", U'\u066B', "the Arabic decimal separator, two bytes of UTF-8"},
      {"\u2396", U'\u2396', "three bytes"},
      {"", U',', "none at all: the comma the window was designed with"},
      {"\xFF", U'\uFFFD', "a byte that is no UTF-8"},
      {"\xD9", U'\uFFFD', "a character cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.mark, DecimalMarkOf(c.separator));
  }
}

}  // namespace
}  // namespace zmr
