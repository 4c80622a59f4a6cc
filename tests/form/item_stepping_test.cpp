// SPDX-License-Identifier: MIT
#include "form/item_stepping.h"

#include <gtest/gtest.h>

#include <optional>

namespace zmr {
namespace {

constexpr std::optional<std::size_t> kNone = std::nullopt;

TEST(SteppedItem, StepsOneItemAndNeverWraps) {
  const struct {
    std::optional<std::size_t> current;
    int step;
    std::size_t count;
    std::optional<std::size_t> expected;
    const char* why;
  } cases[] = {
      {2, +1, 5, 3, "down one"},
      {2, -1, 5, 1, "up one"},
      {0, -1, 5, kNone, "above the first: nothing, no wrap to the last"},
      {4, +1, 5, kNone, "below the last: nothing, no wrap to the first"},
      {kNone, +1, 17, 0, "from the class placeholder down to the first class"},
      {kNone, -1, 17, kNone, "from the placeholder up: nothing"},
      {kNone, +1, 0, kNone, "an empty list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.expected, SteppedItem(c.current, c.step, c.count));
  }
}

TEST(MovedHighlight, MovesWithinTheListAndStopsAtItsEnds) {
  const struct {
    std::optional<std::size_t> current;
    int step;
    std::size_t count;
    std::size_t expected;
    const char* why;
  } cases[] = {
      {2, +1, 5, 3, "down one"},
      {0, -1, 5, 0, "held at the first"},
      {4, +1, 5, 4, "held at the last"},
      {kNone, +1, 17, 0, "none highlighted: the first"},
      {kNone, -1, 17, 0, "none highlighted, up: the first too"},
      {10, kListPageStep, 17, 16, "a page down held at the last"},
      {kNone, kListPageStep, 17, 6, "a page from above the first"},
      {9, -kListPageStep, 17, 2, "a page up"},
  };
  EXPECT_EQ(7, kListPageStep) << "eight rows show, one stays in sight";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.expected, MovedHighlight(c.current, c.step, c.count));
  }
}

}  // namespace
}  // namespace zmr
