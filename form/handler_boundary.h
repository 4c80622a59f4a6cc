// SPDX-License-Identifier: MIT
// The one place where an error leaves an event handler: it is shown in the
// error window and the program goes on. No exception may unwind through a
// toolkit's event delivery.
#pragma once

#include <functional>

namespace zmr {

class CalculatorView;

// Runs `handler`; an exception it throws is shown in the view's error
// window with its message and the full stop rule (ErrorWindowText).
// Whatever the handler did before the error stays done. Returns whether the
// handler ran to its end.
bool RunHandler(CalculatorView& view, const std::function<void()>& handler) noexcept;

}  // namespace zmr
