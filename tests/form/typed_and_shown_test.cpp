// SPDX-License-Identifier: MIT
// The keystroke filters, the length limits and the selection as a person
// meets them, from the one table every view's tests read.
#include "tests/support/typed_and_shown.h"

#include <gtest/gtest.h>

#include "tests/support/person_view.h"

namespace zmr::testing {
namespace {

TEST(TypedAndShown, EachInputShowsWhatTheTableSays) {
  const std::vector<TypedAndShown> cases = TypedAndShownCases();
  ASSERT_FALSE(cases.empty());
  for (const TypedAndShown& c : cases) {
    SCOPED_TRACE(c.why);
    const ShownState last = LastState(SessionOf(c));
    EXPECT_EQ(c.shown, last.texts[static_cast<std::size_t>(c.input)]);
    EXPECT_EQ(OpenWindow::Main, last.window) << "no case fills the window";
  }
}

TEST(TypedAndShown, TheTableIsReadAsWritten) {
  const std::vector<TypedAndShown> cases = ReadTypedAndShown(
      "# a comment\n"
      "input\tseparator\tbefore\ttyped\tshown\twhy\n"
      "Crew2\t\\u{066B}\t99\t1\\b\\s\t\twhy not\r\n");
  ASSERT_EQ(1u, cases.size());
  EXPECT_EQ(Input::Crew2, cases[0].input);
  EXPECT_EQ("\u066B", cases[0].separator);
  EXPECT_EQ("99", cases[0].before);
  EXPECT_EQ("1\b ", cases[0].typed);
  EXPECT_EQ("", cases[0].shown);
  EXPECT_EQ("why not", cases[0].why);
  EXPECT_THROW(ReadTypedAndShown("h\nHull\t,\t\t1\t1\n"), SessionError) << "five fields";
  EXPECT_THROW(ReadTypedAndShown("h\nEdit1\t,\t\t1\t1\tw\n"), SessionError) << "no such input";
}

}  // namespace
}  // namespace zmr::testing
