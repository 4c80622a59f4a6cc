/*
 * Calls the three keystroke filters directly, without a window, and checks what becomes of each
 * typed character. A filter returns the character to pass on, which need not be the one typed, or
 * nullopt to drop it. The digit filter judges the character alone, the decimal filter also needs
 * the field's present text, and the third drops whatever it gets. The first two are driven by
 * tables of Judged rows, whose reason is printed when a row fails.
 */
#include "keystroke_filters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zmr {
namespace {

// Ctrl with a letter types the letter's place in the alphabet: C is the 3rd letter, V the 22nd.
constexpr char32_t kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kCtrlZ = 26, kEnter = 13, kEscape = 27;

struct Judged {
  char32_t typed;
  std::string currentText;  // read by the decimal filter only
  // Holds the character that arrives, so a full stop turned into a comma has U',' here; nullopt
  // means dropped.
  std::optional<char32_t> passed;
  const char* why;
};

TEST(DigitsOnlyFilter, PassesBackspaceAndAsciiDigitsOnly) {
  const Judged cases[] = {
      {U'0', "", U'0', "lowest digit"},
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
    EXPECT_EQ(c.passed, DigitsOnlyFilter(c.typed));
  }
}

TEST(DecimalFilter, OneCommaAndFullStopsBecomeCommas) {
  const Judged cases[] = {
      {U'.', "", U',', "a full stop is typed as the comma"},
      {U'.', "1", U',', "also after digits"},
      {U',', "", U',', "a comma into an empty field"},
      {U',', "15", U',', "a comma after digits"},
      {U',', "1,5", std::nullopt, "a second comma"},
      {U'.', "1,5", std::nullopt, "a full stop counts as the second comma"},
      {U',', ",", std::nullopt, "the field is just a comma"},
      {U',', "2,5", std::nullopt,
       "the whole text counts, a selection the comma would replace included"},
      {U'7', "2,5", U'7', "digits pass whatever the text"},
      {kBackspace, "2,5", kBackspace, "Backspace can delete the comma"},
      {kBackspace, "", kBackspace, "Backspace into an empty field"},
      {U',', "12.", U',', "only a comma blocks a comma; a pasted full stop does not"},
      {U'-', "", std::nullopt, "no sign"},
      {U'e', "1", std::nullopt, "no exponent letter"},
      {U'٫', "", std::nullopt, "another script's decimal mark is no comma"},
      {kCtrlV, "", std::nullopt, "Ctrl+V"},
      {kEnter, "", std::nullopt, "Enter"},
  };
  for (const Judged& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.passed, DecimalFilter(c.typed, c.currentText));
  }
}

TEST(DecimalFilter, CommaInsideCyrillicTextIsFound) {
  // A pasted text can hold letters outside ASCII before the comma.
  EXPECT_EQ(std::nullopt, DecimalFilter(U',', "ая,"));
  // The counterpart to the line above: in UTF-8 the two letters take four bytes, none of which
  // equals a comma, so the comma passes.
  EXPECT_EQ(U',', DecimalFilter(U',', "ая"));
}

TEST(DiscardAllFilter, NothingReachesABox) {
  // Includes a digit, a comma and Backspace, which the other filters can let through.
  for (char32_t typed : {U'1', U'a', U'Т', U' ', U',', kBackspace, kCtrlV, kCtrlC, kEnter, kEscape}) {
    // Traced as a number, because control characters would not be readable and C++20 streams
    // refuse a char32_t.
    SCOPED_TRACE(static_cast<unsigned>(typed));
    EXPECT_EQ(std::nullopt, DiscardAllFilter(typed));
  }
}

}  // namespace
}  // namespace zmr
