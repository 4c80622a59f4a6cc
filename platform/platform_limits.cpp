// SPDX-License-Identifier: MIT
#include "platform/platform_limits.h"

namespace zmr {

std::string PlatformLimits(std::string_view platformName) {
  // Qt's Wayland platforms are "wayland" and its variants by client buffer:
  // "wayland-egl", "wayland-brcm", ...
  if (!platformName.starts_with("wayland")) return {};
  return "Wayland lets no program place its window or keep it above the others, so the "
         "window can neither keep its place nor stay on top here; QT_QPA_PLATFORM=xcb runs "
         "it through X11 (XWayland), which keeps both.";
}

}  // namespace zmr
