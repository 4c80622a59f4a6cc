// SPDX-License-Identifier: MIT
#include "form/whole_factor.h"

#include <gtest/gtest.h>

namespace zmr {
namespace {

// Checks WholeFactor against a table of dpi values over 96 and two small ratios: 143 / 96 is about
// 1.49 and gives 1, 144 / 96 is exactly 1.5 and gives 2, and a dpi of 0 still gives 1.
TEST(WholeFactor, TheScaleRoundedToTheNearerWholeAHalfUpAtLeastOne) {
  const struct {
    int dpi;
    int factor;
    const char* why;
  } cases[] = {
      {96, 1, "100 %"},
      {120, 1, "125 %: below the half"},
      {143, 1, "just below 150 %"},
      {144, 2, "150 %: a half rounds up"},
      {192, 2, "200 %"},
      {239, 2, "just below 250 %"},
      {240, 3, "250 %"},
      {288, 3, "300 %"},
      {72, 1, "75 %: never below 1"},
      {0, 1, "no density told"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.factor, WholeFactor(c.dpi, 96));
  }
  EXPECT_EQ(2, WholeFactor(3, 2)) << "a device pixel ratio of 1.5";
  EXPECT_EQ(1, WholeFactor(5, 4)) << "a device pixel ratio of 1.25";
}

}  // namespace
}  // namespace zmr
