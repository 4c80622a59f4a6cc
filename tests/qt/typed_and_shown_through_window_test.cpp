// SPDX-License-Identifier: MIT
// The keystroke filters, the length limits and the selection through Qt's
// key events, from the one table every view's tests read. What only Qt's
// keys show (the caret inside a text, Ctrl and Alt combinations, Delete)
// is in keystrokes_through_window_test.cpp.
#include <gtest/gtest.h>

#include "tests/qt/session_replayer.h"
#include "tests/support/typed_and_shown.h"

namespace zmr::testing {
namespace {

TEST(TypedAndShownThroughWindow, EachInputShowsWhatTheTableSays) {
  const std::vector<TypedAndShown> cases = TypedAndShownCases();
  ASSERT_FALSE(cases.empty());
  for (const TypedAndShown& c : cases) {
    SCOPED_TRACE(c.why);
    const ShownState last = ReplayedLastState(SessionOf(c));
    EXPECT_EQ(c.shown, last.texts[static_cast<std::size_t>(c.input)]);
    EXPECT_EQ(c.input, last.focus);
  }
}

}  // namespace
}  // namespace zmr::testing
