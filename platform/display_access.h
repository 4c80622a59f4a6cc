// SPDX-License-Identifier: MIT
// Whether the window can be shown at all, decided before Qt starts: Qt ends
// the process with an abort when its platform cannot connect.
#pragma once

#include <string>

namespace zmr {

// What the start-up environment holds; null for an unset variable.
struct DisplayEnvironment {
  const char* qpaPlatform = nullptr;     // QT_QPA_PLATFORM
  const char* display = nullptr;         // DISPLAY
  const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
};

struct DisplayPlan {
  // Run through X11 (XWayland) although a Wayland session is there: Wayland
  // lets a program neither place its window nor keep it on top.
  bool useXcb = false;
  // An X display must answer before Qt is started.
  bool probeX = false;
  // Not empty: the window cannot be shown; the sentence says why.
  std::string problem;
};

DisplayPlan PlanDisplay(const DisplayEnvironment& environment);

// Connects to the X display named by DISPLAY and disconnects. Empty when it
// answered, otherwise a sentence for the user.
std::string ProbeXDisplay();

}  // namespace zmr
