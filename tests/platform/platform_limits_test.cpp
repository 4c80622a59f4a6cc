// SPDX-License-Identifier: MIT
#include "platform/platform_limits.h"

#include <gtest/gtest.h>

namespace zmr {
namespace {

// Checks that PlatformLimits returns a notice for Wayland platform names and an empty string for
// the others. A notice must also be a single line that names the losses and the remedy.
TEST(PlatformLimits, SaidForEveryWaylandPlatformOnly) {
  struct Case {
    const char* platform;
    // The "wayland-egl" row rules out a plain comparison with "wayland".
    bool limited;
    const char* why;
  } const cases[] = {
      {"xcb", false, "X11, also through XWayland: placed and kept on top"},
      {"wayland", true, "QT_QPA_PLATFORM=wayland"},
      {"wayland-egl", true, "Qt's Wayland platform by another buffer integration"},
      {"offscreen", false, "no desktop to be placed on"},
      {"", false, "no platform name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string limits = PlatformLimits(c.platform);
    EXPECT_EQ(c.limited, !limits.empty()) << limits;
    if (c.limited) {
      // One line after "zmr-calculate: ", naming what is lost and the way out.
      EXPECT_EQ(std::string::npos, limits.find('\n'));
      // The phrases are searched for one by one, so the sentence around them may be reworded.
      EXPECT_NE(std::string::npos, limits.find("place"));
      EXPECT_NE(std::string::npos, limits.find("on top"));
      EXPECT_NE(std::string::npos, limits.find("QT_QPA_PLATFORM=xcb"));
    }
  }
}

}  // namespace
}  // namespace zmr
