// SPDX-License-Identifier: MIT
// What the window gives up on the display platform Qt ended up on. Only X11
// lets a program place its window and keep it above the others; on Wayland,
// chosen by hand, the window still works but does neither.
#pragma once

#include <string>
#include <string_view>

namespace zmr {

// platformName is Qt's name for the platform it started ("xcb", "wayland",
// "wayland-egl", ...). Empty when the window keeps its place and stays on
// top there, otherwise one sentence for the user.
std::string PlatformLimits(std::string_view platformName);

}  // namespace zmr
