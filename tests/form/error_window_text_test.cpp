// SPDX-License-Identifier: MIT
#include "form/error_window_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zmr {
namespace {

TEST(ErrorWindowText, FullStopOnlyAfterACharacterAboveIt) {
  struct Case {
    std::string message;
    std::string shown;
    const char* why;
  } const cases[] = {
      {"Floating point overflow", "Floating point overflow.", "ends in a letter"},
      {"'12a' is not a valid floating point value", "'12a' is not a valid floating point value.",
       "the conversion error"},
      {"Done.", "Done.", "already ends in a full stop"},
      {"See 'x'", "See 'x'", "an apostrophe (39) is below the full stop (46)"},
      {"a-", "a-", "a hyphen (45) is just below"},
      {"a/", "a/.", "a slash (47) is just above"},
      {"code 7", "code 7.", "a digit is above"},
      {"Не вбран тип корабля", "Не вбран тип корабля.", "a Cyrillic letter is above"},
      {"", "", "an empty message stays empty"},
      {"ends with blank ", "ends with blank ", "a blank (32) is below"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.shown, ErrorWindowText(c.message));
  }
}

}  // namespace
}  // namespace zmr
