// SPDX-License-Identifier: MIT
// The Qt window taking a session's steps (tests/support/session.h) as a
// person takes them, through Qt's event delivery: keys through the shortcut
// override and the key press, mouse clicks where a person clicks, the
// clipboard and Shift+Insert, the wheel over the input, the box's list
// opened by its arrow and its row clicked. What the window shows is read
// from the widgets: their texts and backgrounds, the rating, the focused
// input, the message window. Needs a QApplication.
#pragma once

#include <string>

#include "tests/support/session.h"

namespace zmr::testing {

// The blocks of the session in a freshly opened window: what
// qt_session_replay prints after "session <name>". Throws SessionError.
std::string ReplayedStates(const Session& session);
// What the window shows after the session's last step. Throws SessionError.
ShownState ReplayedLastState(const Session& session);

}  // namespace zmr::testing
