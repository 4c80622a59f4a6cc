// SPDX-License-Identifier: MIT
// The one table of what a person types into an input and what the input
// then shows (typed_and_shown.tsv beside this file), for every view's
// tests: each case as the session a person takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form/input_table.h"
#include "tests/support/session.h"

namespace zmr::testing {

struct TypedAndShown {
  Input input = Input::Hull;
  // UTF-8, escapes resolved.
  std::string separator;
  std::string before;  // typed, then the input left and entered again by the keyboard
  std::string typed;
  std::string shown;
  std::string why;
};

// The cases of the table's text. Throws SessionError naming the line.
std::vector<TypedAndShown> ReadTypedAndShown(std::string_view tsv);
// The cases of tests/support/typed_and_shown.tsv. Throws SessionError.
std::vector<TypedAndShown> TypedAndShownCases();

// The session that enters the case: its separator, a click into the input,
// `before` typed and the input entered again by Tab and Shift+Tab, then
// `typed`. Its last state shows `shown` in the input.
Session SessionOf(const TypedAndShown& c);

}  // namespace zmr::testing
