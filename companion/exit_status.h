// SPDX-License-Identifier: MIT
// zmr-rating's exit statuses, which a script tells apart.
#pragma once

namespace zmr {

inline constexpr int kEveryCaseRated = 0;
// A case gave another outcome, or a batch line held no case.
inline constexpr int kSomeCaseNotRated = 1;
// A usage error, a FILE that cannot be read, output that cannot be written.
inline constexpr int kCannotGoOn = 2;

}  // namespace zmr
