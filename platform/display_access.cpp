// SPDX-License-Identifier: MIT
#include "platform/display_access.h"

#include <cstdlib>
#include <string_view>

#include <xcb/xcb.h>

namespace zmr {
namespace {

// An empty variable counts as unset, so DISPLAY="" is handled like no DISPLAY at all.
bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

// Decides from the variables alone, connecting to nothing; a platform chosen by hand wins over the
// DISPLAY check.
DisplayPlan PlanDisplay(const DisplayEnvironment& environment) {
  DisplayPlan plan;
  if (IsSet(environment.qpaPlatform)) {
    // A platform chosen by hand (offscreen, vnc, ...) is the user's business;
    // only X11 can be checked beforehand.
    plan.probeX = std::string_view(environment.qpaPlatform).starts_with("xcb");
    return plan;
  }
  if (!IsSet(environment.display)) {
    plan.problem =
        IsSet(environment.waylandDisplay)
            ? "This Wayland session offers no X11 display (DISPLAY is not set), "
              "and the calculator needs X11 (XWayland) to place its window and keep it on top."
            : "No graphical display is available (DISPLAY is not set): start the calculator "
              "from a desktop session.";
    return plan;
  }
  // With DISPLAY and WAYLAND_DISPLAY both set this is true; with DISPLAY alone it stays false, yet
  // X is still probed.
  plan.useXcb = IsSet(environment.waylandDisplay);
  plan.probeX = true;
  return plan;
}

std::string ProbeXDisplay() {
  const char* name = std::getenv("DISPLAY");
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // xcb_connect returns a connection object even on failure, so the error is read from it, and
  // before xcb_disconnect frees it.
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  if (error == 0) return {};
  const std::string shown = IsSet(name) ? name : "";
  // Reached when QT_QPA_PLATFORM is "xcb" and DISPLAY is unset: PlanDisplay then asks for the
  // probe without looking at DISPLAY.
  if (shown.empty()) {
    return "No graphical display is available (DISPLAY is not set): start the calculator "
           "from a desktop session.";
  }
  return "The display \"" + shown +
         "\" cannot be reached: it is not running, "
         "or this user may not open windows on it.";
}

}  // namespace zmr
