// SPDX-License-Identifier: MIT
// Random sessions from a seed, the same on every machine (the engine's
// output is fixed by the C++ standard; no distribution of the library is
// used). Each is valid as it is written: the generator takes every step on
// a PersonView, so an `ok` comes exactly when a window is open, and a
// `choose` names an item the box has. A paste carries only text that the
// page's filters would leave as it is (session.h).
#pragma once

#include <cstdint>

#include "tests/support/session.h"

namespace zmr::testing {

Session RandomSession(std::uint64_t seed);

// The session as a file holds it: a comment naming the seed, then one step
// a line.
std::string SessionFileText(const Session& session, std::string_view comment);

}  // namespace zmr::testing
