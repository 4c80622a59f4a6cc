// SPDX-License-Identifier: MIT
#include "platform/display_access.h"

#include <gtest/gtest.h>

namespace zmr {
namespace {

// Runs PlanDisplay over a table of environments and checks the three decisions in the returned
// plan: force X11, probe the X server, report a problem. Each environment is handed over as a
// struct, so the test sets no process variables and opens no window.
TEST(PlanDisplay, DecidesBeforeQtCanAbort) {
  struct Case {
    // The values stand in the order QT_QPA_PLATFORM, DISPLAY, Wayland display; nullptr is an unset
    // variable, kept apart from an empty one.
    DisplayEnvironment environment;
    bool useXcb;
    bool probeX;
    bool problem;
    const char* why;
  } const cases[] = {
      {{nullptr, ":0", nullptr}, false, true, false, "an X session: check it answers"},
      {{nullptr, ":0", "wayland-0"},
       true,
       true,
       false,
       "a Wayland session with XWayland: through X11, which can place the window and keep it on "
       "top"},
      {{nullptr, nullptr, "wayland-0"}, false, false, true, "Wayland without XWayland"},
      {{nullptr, nullptr, nullptr}, false, false, true, "no display at all, e.g. over ssh"},
      {{nullptr, "", nullptr}, false, false, true, "an empty DISPLAY is none"},
      {{"offscreen", nullptr, nullptr},
       false,
       false,
       false,
       "a platform chosen by hand needs no display"},
      {{"xcb", ":1", "wayland-0"},
       false,
       true,
       false,
       "X11 chosen by hand is checked but not forced again"},
      {{"", ":0", "wayland-0"}, true, true, false, "an empty QT_QPA_PLATFORM counts as unset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const DisplayPlan plan = PlanDisplay(c.environment);
    EXPECT_EQ(c.useXcb, plan.useXcb);
    EXPECT_EQ(c.probeX, plan.probeX);
    // Only the presence of a problem is checked, so its wording may change.
    EXPECT_EQ(c.problem, !plan.problem.empty()) << plan.problem;
  }
}

}  // namespace
}  // namespace zmr
